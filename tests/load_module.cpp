// SPDX-License-Identifier: GPL-2.0-or-later
// Loads the built module as the host does and drives it through its whole lifecycle.
#include <dlfcn.h>

#include <algorithm>

#include <wx/toplevel.h>

#include "support/loaded_module_test.h"

namespace {

using ModuleTest = testing_support::LoadedModuleTest;
using testing_support::PumpEvents;
using testing_support::WaitFor;

} // namespace

// Looking up through the module's handle searches the module and the libraries it depends on, not
// the test program, so a null result shows that the module exports no such name itself.
TEST_F(ModuleTest, ExportsOnlyTheEntryPoints) {
    EXPECT_EQ(dlsym(handle, "_ZN9skarvo_pi4InitEv"), nullptr) << "plug-in internals stay hidden";
    EXPECT_EQ(dlsym(handle, "InsertPlugInTool"), nullptr) << "the services come from the host, not the module";
}

TEST_F(ModuleTest, LifecycleThroughTheHostInterface) {
    ServiceRecorder& host = Host();
    // In place before create, so that a request made as early as Init already finds the five
    // targets.
    host.hasTargets = true;
    host.targets.resize(5);

    orvenna_plugin* const plugin = create(nullptr);
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->Init(), 3868);
    EXPECT_EQ(plugin->GetAPIVersionMajor(), 1);
    EXPECT_EQ(plugin->GetAPIVersionMinor(), 8);
    EXPECT_EQ(plugin->GetCommonName(), "Skarvo");
    ASSERT_NE(plugin->GetPlugInBitmap(), nullptr);
    EXPECT_EQ(plugin->GetPlugInBitmap()->GetWidth(), 32);
    ASSERT_EQ(host.Tools().size(), 1u);
    ASSERT_NE(host.Tools()[0].bitmap, nullptr);
    EXPECT_TRUE(host.Tools()[0].bitmap->IsOk());

    wxString sentence = "!AIVDM,1,1,,B,13aGua?P00PHfERNFruh0?vN289E,0*35";
    for (int i = 0; i < 3; ++i)
        plugin->SetAISSentence(sentence);
    // The recorder is not cleared on the way, so the count covers everything since create, not the
    // three sentences alone.
    EXPECT_EQ(host.targetArrayRequests, 4);

    EXPECT_TRUE(plugin->DeInit());
    destroy(plugin);
    // destroy has to accept null, as a plain delete does.
    destroy(nullptr);
}

// A careless host: calls out of order, twice, or before Init. Under the sanitizer build a use after free, a leak
// or a load of an invalid enumeration value fails the binary.
TEST_F(ModuleTest, ACarelessHostLeavesNoWindowLeakOrCrash) {
    ServiceRecorder& host = Host();
    host.hasTargets = true;
    host.targets.resize(3);
    const auto windowGone = [](const wxWindow* window) {
        return std::find(wxTopLevelWindows.begin(), wxTopLevelWindows.end(), window) == wxTopLevelWindows.end();
    };

    // Fed before Init, and Init twice: one tool, and the list held after the first Init is freed.
    orvenna_plugin* const plugin = create(nullptr);
    ASSERT_NE(plugin, nullptr);
    wxString sentence = "!AIVDM,1,1,,B,13aGua?P00PHfERNFruh0?vN289E,0*35";
    plugin->SetAISSentence(sentence);
    PlugIn_Position_Fix fix = {};
    fix.lat = 53.2;
    fix.lon = 5.4;
    plugin->SetPositionFix(fix);
    plugin->Init();
    plugin->Init();
    ASSERT_EQ(host.Tools().size(), 1u) << "a second Init inserts a second tool";

    // A second Init with the window open closes it rather than orphaning it.
    plugin->OnToolbarToolCallback(host.Tools().at(0).id);
    wxDialog* const first = FindRadarWindow();
    ASSERT_NE(first, nullptr);
    plugin->Init();
    EXPECT_EQ(FindRadarWindow(), nullptr) << "the window open before the second Init stays open";
    EXPECT_TRUE(WaitFor([&] { return windowGone(first); }));
    ASSERT_EQ(host.Tools().size(), 1u);

    // DeInit then Init works as the first time.
    EXPECT_TRUE(plugin->DeInit());
    plugin->Init();
    ASSERT_EQ(host.Tools().size(), 1u);

    // Schemes outside the enumeration are taken as day.
    for (const int outside : {99, -1})
        plugin->SetColorScheme(static_cast<PI_ColorScheme>(outside));

    // Ended with its window open and painting, and no DeInit: the window goes with the plug-in.
    plugin->OnToolbarToolCallback(host.Tools().at(0).id);
    wxDialog* const open = FindRadarWindow();
    ASSERT_NE(open, nullptr);
    plugin->SetColorScheme(static_cast<PI_ColorScheme>(99));
    open->Refresh();
    PumpEvents();
    destroy(plugin);
    EXPECT_TRUE(windowGone(open)) << "the window outlives the plug-in object";
    PumpEvents();
}
