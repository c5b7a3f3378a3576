// SPDX-License-Identifier: GPL-2.0-or-later
// The plug-in object as the host drives it: start-up, identity, position fixes, AIS sentences, the target list,
// and the services it calls when no host answers them.
#include <cmath>
#include <limits>

#include <wx/intl.h>

#include "host/host_services.h"
#include "plugin/images/embedded_images.h"
#include "plugin/skarvo_pi.h"
#include "support/plugin_test.h"
#include "support/test_app.h"

using testing_support::PluginTest;

namespace {

// The empty braces zero every other field, so a record built here differs from another in its
// identity alone.
AisTargetSnapshot Target(int identity) {
    AisTargetSnapshot target{};
    target.identity = identity;
    return target;
}

} // namespace

// The target list is offered before Init runs because Init fetches it itself: m_targets must
// already hold the one record when the call returns, without any AIS sentence having come in. The
// window, by contrast, is not made yet.
TEST_F(PluginTest, InitRegistersCatalogueLoadsSettingsAndInsertsTheTool) {
    Host().hasTargets = true;
    Host().targets = {Target(1)};
    EXPECT_EQ(plugin->Init(), 3868);

    EXPECT_EQ(Host().catalogs, std::vector<wxString>{"orvenna-skarvo_pi"});
    EXPECT_EQ(plugin->m_config, &m_store.Config());
    EXPECT_EQ(plugin->m_chartWindow, testing_support::ParentFrame());
    ASSERT_NE(plugin->m_targets, nullptr);
    EXPECT_EQ(plugin->m_targets->GetCount(), 1u);
    EXPECT_EQ(plugin->m_radarFrame, nullptr);

    // The size is asserted, not just expected, because the next line indexes the first entry and
    // would read past the end of an empty vector.
    ASSERT_EQ(Host().insertCalls.size(), 1u);
    const InsertedTool& tool = Host().insertCalls[0];
    EXPECT_EQ(tool.label, "");
    EXPECT_EQ(tool.bitmap, ToolbarBitmap);
    EXPECT_EQ(tool.bitmapRollover, ToolbarBitmap);
    EXPECT_EQ(tool.kind, 0);
    EXPECT_EQ(tool.shortHelp, "Skarvo");
    EXPECT_EQ(tool.longHelp, "");
    EXPECT_EQ(tool.clientData, nullptr);
    EXPECT_EQ(tool.position, -1);
    EXPECT_EQ(tool.toolboxPanel, 0);
    EXPECT_EQ(tool.plugin, plugin);
    // The plug-in has to keep the id the host gave out, since RemovePlugInTool takes that id and
    // not the label.
    EXPECT_EQ(plugin->m_toolId, tool.id);

    // Nothing is written at start-up.
    EXPECT_FALSE(m_store.Config().Exists("/Settings/ShowRADARIcon"));
}

// The setting is written before Init because that is where it is read; a missing key, as in the
// test above, counts as shown.
TEST_F(PluginTest, InitWithTheIconHiddenInsertsNoTool) {
    m_store.Config().Write("/Settings/ShowRADARIcon", false);
    plugin->Init();
    EXPECT_TRUE(Host().insertCalls.empty());
}

TEST_F(PluginTest, InitWithoutConfigurationKeepsTheFreshValues) {
    // With no store to read, Init must still succeed with the same return value and leave the
    // members as constructed.
    Host().SetConfig(nullptr);
    EXPECT_EQ(plugin->Init(), 3868);
    EXPECT_EQ(plugin->m_frameX, 0);
    EXPECT_EQ(plugin->m_frameY, 0);
    EXPECT_EQ(plugin->m_frameWidth, 200);
    EXPECT_EQ(plugin->m_frameHeight, 200);
    EXPECT_EQ(plugin->m_rangeIndex, 4);
    EXPECT_TRUE(plugin->m_showIcon);
    EXPECT_TRUE(plugin->m_useAis);
    EXPECT_FALSE(plugin->m_northUp);
    // With nowhere to write, saving reports failure through its result instead of crashing on the
    // null store.
    EXPECT_FALSE(plugin->SaveConfig());
}

TEST_F(PluginTest, EveryMemberIsDefinedBeforeInit) {
    EXPECT_EQ(plugin->m_radarFrame, nullptr);
    EXPECT_EQ(plugin->m_targets, nullptr);
    EXPECT_EQ(plugin->m_config, nullptr);
    EXPECT_EQ(plugin->m_chartWindow, nullptr);
    // A NaN compares unequal even to itself, so this needs isnan; an equality check could not
    // pass.
    EXPECT_TRUE(std::isnan(plugin->m_ownCourse)) << "no course is known before the first fix";
    EXPECT_EQ(plugin->m_rangeIndex, 4);
    // Destroying an object the host never initialised frees nothing it does not own (checked by the sanitizer).
}

TEST_F(PluginTest, IdentityAndVersions) {
    EXPECT_EQ(plugin->GetAPIVersionMajor(), 1);
    EXPECT_EQ(plugin->GetAPIVersionMinor(), 8);
    EXPECT_EQ(plugin->GetPlugInVersionMajor(), 0);
    EXPECT_EQ(plugin->GetPlugInVersionMinor(), 92);
    EXPECT_EQ(plugin->GetToolbarToolCount(), 1);
    EXPECT_EQ(plugin->GetPlugInBitmap(), ManagerBitmap);
    // The texts below are the untranslated ones, which holds while no wxLocale is active. If one
    // were, the comparisons would depend on its catalogue, so the test stops here.
    ASSERT_EQ(wxGetLocale(), nullptr);
    EXPECT_EQ(plugin->GetCommonName(), "Skarvo");
    EXPECT_EQ(plugin->GetShortDescription(), "Skarvo PlugIn");
    EXPECT_EQ(plugin->GetLongDescription(), "Radar PlugIn for Orvenna\nShows AIS targets in a radar style view \n\n");
}

// The plug-in's version is the project's one version number, not a second copy of it.
TEST_F(PluginTest, ReportsTheProjectVersion) {
    // IdentityAndVersions spells these numbers out as 0 and 92, while this test follows the
    // macros. A change of version therefore has to touch those two literals too.
    EXPECT_EQ(plugin->GetPlugInVersionMajor(), SKARVO_PROJECT_VERSION_MAJOR);
    EXPECT_EQ(plugin->GetPlugInVersionMinor(), SKARVO_PROJECT_VERSION_MINOR);
}

// The hidden icon makes the first SetDefaults insert a tool and turn m_showIcon on. The second
// call finds it on and must insert nothing, so the count stays at 1 and the toolbar gets no
// duplicate.
TEST_F(PluginTest, SetDefaultsInsertsTheToolOnlyWhenHidden) {
    m_store.Config().Write("/Settings/ShowRADARIcon", false);
    plugin->Init();
    plugin->SetDefaults();
    EXPECT_TRUE(plugin->m_showIcon);
    ASSERT_EQ(Host().insertCalls.size(), 1u);
    EXPECT_EQ(Host().insertCalls[0].shortHelp, "Skarvo");
    EXPECT_EQ(plugin->m_toolId, Host().insertCalls[0].id);

    plugin->SetDefaults();
    EXPECT_EQ(Host().insertCalls.size(), 1u);
}

TEST_F(PluginTest, DeInitWithNoWindowOnlyReturnsTrue) {
    plugin->Init();
    // Init has already inserted a tool of its own, so DeInit is measured against this count and
    // not against zero.
    const auto inserted = Host().insertCalls.size();
    EXPECT_TRUE(plugin->DeInit());
    EXPECT_EQ(Host().insertCalls.size(), inserted);
    EXPECT_TRUE(Host().removeCalls.empty());
    EXPECT_TRUE(Host().refreshRequests.empty());
    // Without a window, closing writes no range to the store either.
    EXPECT_FALSE(m_store.Config().Exists("/Settings/RADARRange"));
}

// A host may pass a number outside the enumeration: it is taken as day.
TEST_F(PluginTest, AColourSchemeOutsideTheEnumerationIsTakenAsDay) {
    plugin->Init();
    plugin->SetColorScheme(PI_GLOBAL_COLOR_SCHEME_NIGHT);
    EXPECT_EQ(plugin->m_colorScheme, PI_GLOBAL_COLOR_SCHEME_NIGHT);
    for (const int outside : {99, -1, 4}) {
        SCOPED_TRACE(outside);
        // Night is set again before each value, so that the day scheme found afterwards comes from
        // the call under test and not from the previous round.
        plugin->SetColorScheme(PI_GLOBAL_COLOR_SCHEME_NIGHT);
        plugin->SetColorScheme(static_cast<PI_ColorScheme>(outside));
        EXPECT_EQ(plugin->m_colorScheme, PI_GLOBAL_COLOR_SCHEME_DAY);
    }
}

TEST_F(PluginTest, PositionFixStoresTheFourDoublesWhenAnyDiffers) {
    plugin->Init();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        double lat, lon, cog, sog;
        bool stores;
    };
    // The rows run in order on one plug-in, each compared with what the rows before it left
    // behind, so they cannot be reordered freely. Latitude 53.18 is new in the second row and
    // stores; the third row repeats it and does not. From the fourth row on, one more value
    // changes at a time.
    const Case cases[] = {
        {"all equal to the fresh values", 0, 0, 0, 0, false},
        {"latitude differs", 53.18, 0, 0, 0, true},
        {"same again", 53.18, 0, 0, 0, false},
        {"longitude differs", 53.18, 5.43, 0, 0, true},
        {"course differs", 53.18, 5.43, 271.5, 0, true},
        {"speed differs, which nothing draws", 53.18, 5.43, 271.5, 6.2, true},
        {"same again", 53.18, 5.43, 271.5, 6.2, false},
        {"a NaN never compares equal", 53.18, 5.43, 271.5, nan, true},
        {"the same NaN again still differs", 53.18, 5.43, 271.5, nan, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const double before = plugin->m_fixValue1;
        // The last three fields are the same in every row, so the outcome can depend on nothing
        // but the four values from the table.
        PlugIn_Position_Fix fix{c.lat, c.lon, c.cog, c.sog, 1.5, 0, 5};
        plugin->SetPositionFix(fix);
        if (c.stores) {
            EXPECT_EQ(plugin->m_fixValue0, c.lat);
            EXPECT_EQ(plugin->m_fixValue1, c.lon);
            EXPECT_EQ(plugin->m_ownCourse, c.cog);
            // For the two NaN rows the equality is false even when the value was stored, so both
            // sides being NaN is accepted as a match.
            EXPECT_TRUE(plugin->m_fixValue3 == c.sog || (std::isnan(c.sog) && std::isnan(plugin->m_fixValue3)));
        } else {
            EXPECT_EQ(plugin->m_fixValue1, before);
        }
    }
}

TEST_F(PluginTest, AisSentenceRefreshesTheListOnlyWithUseRevAvuzo) {
    Host().hasTargets = true;
    plugin->Init();
    wxString sentence = "!AIVDM,1,1,,A,13aGua?P00PHfERNFruh0?vN289E,0*35";

    // The count is taken after Init, which asks for the list too; what follows measures the
    // sentence alone.
    const int before = Host().targetArrayRequests;
    plugin->SetAISSentence(sentence);
    EXPECT_EQ(Host().targetArrayRequests, before + 1);

    // With m_useAis off the same sentence must cause no further request, so the count stays at one
    // above the starting value.
    plugin->m_useAis = false;
    plugin->SetAISSentence(sentence);
    EXPECT_EQ(Host().targetArrayRequests, before + 1);
}

TEST_F(PluginTest, RefreshTargetArrayReplacesTheOwnedList) {
    plugin->Init();
    EXPECT_EQ(plugin->m_targets, nullptr);
    EXPECT_EQ(plugin->RefreshTargetArray(), nullptr);

    Host().hasTargets = true;
    Host().targets = {Target(1), Target(2), Target(3)};
    // Several rounds make each call replace a list that an earlier one left, which is where a leak
    // or a double free would arise.
    for (int round = 0; round < 4; ++round) {
        AisTargetArray* const list = plugin->RefreshTargetArray();
        ASSERT_NE(list, nullptr);
        // The caller gets the very pointer the plug-in holds, not a copy. It must not delete it,
        // nor use it after the next refresh, which replaces the list.
        EXPECT_EQ(list, plugin->m_targets);
        ASSERT_EQ(list->GetCount(), 3u);
        // Index 2 is the third record, identity 3, so the host's order is kept.
        EXPECT_EQ(list->Item(2)->identity, 3);
    }
    // The host has none again: the old list is freed and nothing is held.
    Host().hasTargets = false;
    EXPECT_EQ(plugin->RefreshTargetArray(), nullptr);
    EXPECT_EQ(plugin->m_targets, nullptr);
    // Leaks of records or arrays show up in the sanitizer build.
}

// A plug-in that calls before any host implementation is installed, or after it went, meets an empty host: no
// tool, no list, no window, no store, no colour, and requests that change nothing.
TEST_F(PluginTest, WithoutAnInstalledHostTheServicesAnswerAsAnEmptyOne) {
    // Install hands back the provider it replaces, and that pointer is needed to put the recorder
    // back. The services' answers are gathered in locals meanwhile and judged once it is installed
    // again.
    ServiceProvider* const recorder = ServiceProvider::Install(nullptr);
    ASSERT_EQ(recorder, &Host());
    const int toolId = InsertPlugInTool("Skarvo", nullptr, nullptr, 0, "Skarvo", "", nullptr, -1, 0, plugin);
    RemovePlugInTool(toolId);
    AisTargetArray* const array = GetAISTargetArray();
    wxWindow* const canvasWindow = GetOrvennaCanvasWindow();
    wxConfigBase* const config = GetOrvennaConfigObject();
    // The colour starts with a recognisable value, so that a service writing to it despite
    // answering false would be noticed.
    wxColour colour(1, 2, 3);
    const bool known = GetGlobalColor("DILG1", &colour);
    AddLocaleCatalog("orvenna-skarvo_pi");
    DimeWindow(testing_support::ParentFrame());
    RequestRefresh(testing_support::ParentFrame());
    ServiceProvider::Install(recorder);

    EXPECT_EQ(toolId, -1);
    EXPECT_EQ(array, nullptr);
    EXPECT_EQ(canvasWindow, nullptr);
    EXPECT_EQ(config, nullptr);
    EXPECT_FALSE(known);
    EXPECT_EQ(colour, wxColour(1, 2, 3));
    // The recorder was out of place during the calls, so its lists must still be empty. Init is
    // not called in this test, as it would leave entries of its own here.
    EXPECT_TRUE(Host().insertCalls.empty() && Host().removeCalls.empty() && Host().catalogs.empty() &&
                Host().dimedWindows.empty() && Host().refreshRequests.empty() && Host().colourRequests.empty());
    EXPECT_EQ(Host().targetArrayRequests, 0);
}
