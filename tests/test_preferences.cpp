// SPDX-License-Identifier: GPL-2.0-or-later
// The preferences dialog run modally under Xvfb and closed through its own buttons and close box, and the
// plug-in's texts with and without the German catalogue.
#include <algorithm>
#include <functional>
#include <vector>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/statbox.h>
#include <wx/translation.h>

#include "plugin/images/embedded_images.h"
#include "plugin/skarvo_pi.h"
#include "scheme_colours.h"
#include "support/plugin_test.h"
#include "support/test_app.h"

using testing_support::ParentFrame;
using testing_support::PluginTest;

namespace {

// Acts once on the plug-in's dialog from inside its modal loop: the hook hears of every modal dialog before it
// runs, and the action is queued for the dialog's own loop.
class DialogDriver : public wxModalDialogHook {
public:
    // Registering makes wx call Enter for each modal dialog from here on, and the destructor ends
    // that. The driver must therefore be alive before the dialog is opened and stay alive until
    // its modal loop is over.
    DialogDriver(skarvo_pi& plugin, std::function<void(wxDialog&)> action)
        : m_plugin(plugin), m_action(std::move(action)) {
        Register();
    }
    // wx holds a registered hook by its address, and the call queued in Enter captures `this`, so
    // a driver has to stay the one object it was built as.
    DialogDriver(const DialogDriver&) = delete;
    DialogDriver& operator=(const DialogDriver&) = delete;
    ~DialogDriver() override { Unregister(); }

    bool Acted() const { return m_acted; }
    bool Stuck() const { return m_stuck; }

protected:
    // Returning wxID_NONE lets the dialog run as usual; any other value would become the result of
    // ShowModal without the dialog appearing. Nothing can be pressed yet at this point, so the
    // work is put off with CallAfter until the dialog's loop handles its pending events.
    int Enter(wxDialog* dialog) override {
        dialog->CallAfter([this, dialog] { Act(*dialog); });
        return wxID_NONE;
    }
    void Exit(wxDialog* /*dialog*/) override {}

private:
    void Act(wxDialog& dialog) {
        // The queued call may arrive after the dialog has already left its modal loop; then there
        // is nothing left to press or to end.
        if (!dialog.IsModal())
            return;
        // The dialog is recognised by the plug-in's own check box: its pointer is set while the
        // preferences are open, and its top-level window must be this very dialog. A message box
        // opened at the same time fails the second test.
        const bool preferences =
            m_plugin.m_prefShowIcon != nullptr && wxGetTopLevelParent(m_plugin.m_prefShowIcon) == &dialog;
        // A foreign dialog, or a second one after the action has run, is reported and cancelled at
        // once. Left open, it would block the test run, as nobody is there to answer it.
        if (!preferences || m_acted) {
            ADD_FAILURE() << "an unexpected modal dialog: \"" << dialog.GetTitle().utf8_str() << "\"";
            dialog.EndModal(wxID_CANCEL);
            return;
        }
        // Set before the action runs, so that a modal dialog opened by the action itself finds the
        // flag set and is reported as unexpected.
        m_acted = true;
        m_action(dialog);
        // Every ending here closes the dialog at once; one still modal now would wait for ever.
        if (dialog.IsModal()) {
            // Cancelling here lets ShowPreferencesDialog return, and the flag turns the missing
            // close into a failed expectation in Run instead of a hang.
            m_stuck = true;
            dialog.EndModal(wxID_CANCEL);
        }
    }

    skarvo_pi& m_plugin;
    std::function<void(wxDialog&)> m_action;
    bool m_acted = false;
    bool m_stuck = false;
};

// Presses a button of the dialog as a click would: the button's command event, handled by the dialog.
void Press(wxDialog& dialog, wxWindowID id) {
    // The assertion leaves only this function when the button is missing. The dialog then stays
    // modal, which Act notices and ends as stuck.
    wxWindow* const button = dialog.FindWindow(id);
    ASSERT_NE(button, nullptr);
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    // A command event climbs from the button to its parents until it is handled, so the dialog's
    // handler gets it. ProcessEvent works synchronously: the handler has finished when Press
    // returns, and Act can check IsModal straight afterwards.
    button->GetEventHandler()->ProcessEvent(event);
}

// The window manager's close box sends the dialog a close event, as Close does.
void CloseBox(wxDialog& dialog) {
    dialog.Close();
}

// The three ways a user can leave the dialog. Only Ok may change settings or the store; the tests
// hold the other two to leaving both alone.
enum class Ending { Ok, Cancel, CloseBox };

void End(wxDialog& dialog, Ending ending) {
    switch (ending) {
    case Ending::Ok:
        Press(dialog, wxID_OK);
        break;
    case Ending::Cancel:
        Press(dialog, wxID_CANCEL);
        break;
    case Ending::CloseBox:
        CloseBox(dialog);
        break;
    }
}

// What the dialog showed while it ran.
struct Shown {
    // Texts and values are copied because the controls are destroyed with the dialog. The two
    // window pointers at the end are there for comparing addresses; `dialog` must not be
    // dereferenced once Run has returned.
    wxString title;
    wxString groupLabel;
    wxString showIconLabel;
    wxString useAisLabel;
    wxString useAisHelp;
    wxString keepLabelsClearLabel;
    bool showIcon = false;
    bool useAis = false;
    // Starts as the opposite of the switch's default, so a test that expects it off fails if the
    // box was never read.
    bool keepLabelsClear = true;
    // Whether the label switch stands below the three others.
    bool keepLabelsClearBelow = false;
    wxWindow* parent = nullptr;
    wxDialog* dialog = nullptr;
};

// Has to run inside the modal loop, while the plug-in's m_pref pointers still name live controls.
// Its expectations are recorded against the running test without stopping it, so the action that
// closes the dialog still gets its turn.
Shown Inspect(wxDialog& dialog, const skarvo_pi& plugin) {
    Shown shown;
    shown.dialog = &dialog;
    shown.title = dialog.GetTitle();
    shown.parent = dialog.GetParent();
    for (wxWindow* child : dialog.GetChildren()) {
        // With several frames the last one among the children wins. The dialog's children come as
        // "Collision avoidance", then "Radar", so the label kept is "Radar".
        if (auto* const box = dynamic_cast<wxStaticBox*>(child))
            shown.groupLabel = box->GetLabel();
    }
    EXPECT_EQ(plugin.m_prefShowIcon->GetParent(), &dialog);
    EXPECT_EQ(plugin.m_prefUseAis->GetParent(), &dialog);
    shown.showIconLabel = plugin.m_prefShowIcon->GetLabel();
    shown.useAisLabel = plugin.m_prefUseAis->GetLabel();
    shown.useAisHelp = plugin.m_prefUseAis->GetToolTipText();
    shown.showIcon = plugin.m_prefShowIcon->GetValue();
    shown.useAis = plugin.m_prefUseAis->GetValue();
    EXPECT_NE(plugin.m_prefKeepLabelsClear, nullptr);
    if (plugin.m_prefKeepLabelsClear != nullptr) {
        EXPECT_EQ(plugin.m_prefKeepLabelsClear->GetParent(), &dialog);
        shown.keepLabelsClearLabel = plugin.m_prefKeepLabelsClear->GetLabel();
        shown.keepLabelsClear = plugin.m_prefKeepLabelsClear->GetValue();
        // Window positions grow downwards, so a larger y means lower on the dialog. The chain
        // demands the order icon, AIS, own heading, labels from top to bottom; one pair out of
        // order, or no own-heading box, leaves the result false.
        shown.keepLabelsClearBelow =
            plugin.m_prefOwnHeading != nullptr &&
            plugin.m_prefKeepLabelsClear->GetPosition().y > plugin.m_prefOwnHeading->GetPosition().y &&
            plugin.m_prefOwnHeading->GetPosition().y > plugin.m_prefUseAis->GetPosition().y &&
            plugin.m_prefUseAis->GetPosition().y > plugin.m_prefShowIcon->GetPosition().y;
    }
    return shown;
}

// Looks through the toolkit's list of all top-level windows, which also holds hidden ones, so a
// dialog that was closed but never destroyed is found too. Windows already marked for deletion
// count as gone.
bool HasTopLevelDialog(const wxString& title) {
    for (wxWindow* window : wxTopLevelWindows) {
        if (window->IsBeingDeleted())
            continue;
        if (auto* const dialog = dynamic_cast<wxDialog*>(window); dialog != nullptr && dialog->GetTitle() == title)
            return true;
    }
    return false;
}

// Drives the real dialog from a blocking call: Run installs a DialogDriver, ShowPreferencesDialog
// enters the modal loop, and the driver calls back into the test from there. Whatever a test wants
// to know about live controls must be read in that callback; the plug-in's members and the store
// are checked after Run returns.
class PreferencesTest : public PluginTest {
protected:
    // Runs the dialog; the action sees it open and must close it. Returns what it showed.
    Shown Run(const std::function<void(wxDialog&)>& action, wxWindow* parent = ParentFrame()) {
        Shown shown;
        // The driver is built before the dialog is opened, or its hook would miss it. The lambda
        // captures locals by reference, which holds because the call below does not return until
        // the dialog has ended.
        DialogDriver driver(*plugin, [&](wxDialog& dialog) {
            // Inspect comes first: the action changes the boxes and closes the dialog, so
            // afterwards the values the user was first shown would be lost.
            shown = Inspect(dialog, *plugin);
            action(dialog);
        });
        plugin->ShowPreferencesDialog(parent);
        EXPECT_TRUE(driver.Acted()) << "the dialog never ran modally";
        EXPECT_FALSE(driver.Stuck()) << "the dialog did not close";
        // The boxes die with the dialog; the plug-in must not keep pointers into it.
        EXPECT_EQ(plugin->m_prefShowIcon, nullptr);
        EXPECT_EQ(plugin->m_prefUseAis, nullptr);
        EXPECT_EQ(plugin->m_prefKeepLabelsClear, nullptr);
        return shown;
    }

    // Sets both switches, then ends the dialog.
    Shown RunAndEnd(bool showIcon, bool useAis, Ending ending) {
        // The result holds the values from before the two SetValue calls. For example, after the
        // icon was switched off, RunAndEnd(true, ...) still returns showIcon as false.
        return Run([&](wxDialog& dialog) {
            plugin->m_prefShowIcon->SetValue(showIcon);
            plugin->m_prefUseAis->SetValue(useAis);
            End(dialog, ending);
        });
    }

    // Every entry anywhere in the store, after a round trip through its file.
    size_t StoredEntries() {
        // Reload replaces the config object, so pointers taken earlier no longer name the current
        // store. A test that goes on using the plug-in after this call has to hand it the new
        // object first.
        m_store.Reload();
        // The count starts at the config's current path, so it is set to the root first; the
        // argument `true` below adds the entries of all subgroups.
        m_store.Config().SetPath("/");
        return m_store.Config().GetNumberOfEntries(true);
    }
};

} // namespace

// Runs the dialog once under the night scheme and compares texts, parent and colours. The
// background is read inside the action because the dialog no longer exists when it is compared.
TEST_F(PreferencesTest, BuildsTheDialogOnTheHostWindowDimedAndLeavesNothingBehind) {
    Host().SetScheme(PI_GLOBAL_COLOR_SCHEME_NIGHT);
    plugin->Init();
    wxColour background;
    const Shown shown = Run([&](wxDialog& dialog) {
        background = dialog.GetBackgroundColour();
        EXPECT_NE(dialog.FindWindow(wxID_OK), nullptr);
        EXPECT_NE(dialog.FindWindow(wxID_CANCEL), nullptr);
        EXPECT_TRUE(dialog.HasFlag(wxCLOSE_BOX));
        EXPECT_TRUE(dialog.HasFlag(wxCAPTION));
        End(dialog, Ending::Cancel);
    });

    EXPECT_EQ(shown.title, "Radar Preferences");
    EXPECT_EQ(shown.groupLabel, "Radar");
    EXPECT_EQ(shown.showIconLabel, "Show RADAR icon:");
    EXPECT_EQ(shown.useAisLabel, "Use AIS as radar source:");
    // What the AIS switch does not do, where the user meets it: the targets move whichever way it stands.
    EXPECT_EQ(shown.useAisHelp, "The targets move with this off too: every repaint reads Orvenna's target list. On, "
                                "each AIS sentence also fetches the list as it arrives.");
    EXPECT_EQ(shown.keepLabelsClearLabel, "Keep labels clear of targets");
    EXPECT_TRUE(shown.keepLabelsClearBelow);
    EXPECT_EQ(shown.parent, ParentFrame());
    // Dimed before it showed: it ran in the host's night colours.
    EXPECT_EQ(Host().dimedWindows, std::vector<wxWindow*>{shown.dialog});
    EXPECT_EQ(background, SchemeColours::Named(PI_GLOBAL_COLOR_SCHEME_NIGHT, "DILG1"));
    // A dialog per call that outlived it would pile up hidden under the host's window.
    testing_support::PumpEvents();
    // Deleting a window may be put off until pending events are handled, which is why the events
    // are pumped before this check.
    EXPECT_FALSE(HasTopLevelDialog("Radar Preferences"));
}

TEST_F(PreferencesTest, RunsWithoutAParentWindow) {
    plugin->Init();
    // The null parent is passed explicitly, as leaving the argument out would select the test's
    // parent frame.
    const Shown shown = Run([](wxDialog& dialog) { End(dialog, Ending::Ok); }, nullptr);
    EXPECT_EQ(shown.parent, nullptr);
    EXPECT_EQ(StoredEntries(), 8u);
}

TEST_F(PreferencesTest, CancelAndTheCloseBoxChangeAndWriteNothing) {
    for (const Ending ending : {Ending::Cancel, Ending::CloseBox}) {
        SCOPED_TRACE(ending == Ending::Cancel ? "Cancel" : "close box");
        // Each pass starts from a cleared host, so config and chart window have to be set again
        // before Init reads them. The config must also be fetched anew, since StoredEntries at the
        // end of the first pass replaced the object.
        Host().Reset();
        Host().SetConfig(&m_store.Config());
        Host().SetChartWindow(ParentFrame());
        plugin->Init();
        const int toolId = plugin->m_toolId;
        // A second Init replaces the tool of the first; what counts is that the dialog touches none.
        const std::size_t removed = Host().removeCalls.size();

        // Both switches turned over, then abandoned.
        RunAndEnd(false, false, ending);

        EXPECT_TRUE(plugin->m_showIcon);
        EXPECT_TRUE(plugin->m_useAis);
        EXPECT_EQ(plugin->m_toolId, toolId);
        EXPECT_EQ(Host().insertCalls.size(), 1u);
        EXPECT_EQ(Host().removeCalls.size(), removed);
        // An empty store shows that neither Init nor an abandoned dialog writes, not even the
        // default values.
        EXPECT_EQ(StoredEntries(), 0u);
    }
}

TEST_F(PreferencesTest, OkWithoutChangeWritesAllEightKeysAndTouchesNoTool) {
    plugin->Init();
    const int toolId = plugin->m_toolId;
    Run([](wxDialog& dialog) { End(dialog, Ending::Ok); });

    EXPECT_EQ(Host().insertCalls.size(), 1u);
    EXPECT_TRUE(Host().removeCalls.empty());
    EXPECT_EQ(plugin->m_toolId, toolId);

    EXPECT_EQ(StoredEntries(), 8u);
    // Fetched only after StoredEntries, whose reload would leave an earlier reference pointing at
    // the replaced object.
    wxConfigBase& store = m_store.Config();
    // Every default passed here differs from the expected value, so a missing key fails the check
    // instead of passing through its default. ShowRADARIcon, for instance, falls back to false but
    // must read true.
    EXPECT_TRUE(store.ReadBool("/Settings/ShowRADARIcon", false));
    EXPECT_TRUE(store.ReadBool("/Settings/UseRevAvuzo", false));
    EXPECT_FALSE(store.ReadBool("/Settings/NorthUp", true));
    EXPECT_EQ(store.ReadLong("/Settings/RADARDialogSizeX", 0), 300);
    EXPECT_EQ(store.ReadLong("/Settings/RADARDialogSizeY", 0), 300);
    EXPECT_EQ(store.ReadLong("/Settings/RADARDialogPosX", 0), 50);
    EXPECT_EQ(store.ReadLong("/Settings/RADARDialogPosY", 0), 170);
    EXPECT_EQ(store.ReadLong("/Settings/RADARRange", 0), 4);
}

// Follows one tool through three dialogs: off removes the tool made at start, on inserts a new one
// under a new call, off again removes that one. The id in m_toolId has to move along, or the last
// step would remove the wrong tool.
TEST_F(PreferencesTest, IconOffAndInALaterDialogOnBringsTheToolBackUnderItsOneName) {
    plugin->Init();
    const int startupTool = plugin->m_toolId;
    ASSERT_EQ(Host().Tools().size(), 1u);
    EXPECT_EQ(Host().Tools()[0].shortHelp, "Skarvo");

    RunAndEnd(false, true, Ending::Ok);
    EXPECT_FALSE(plugin->m_showIcon);
    EXPECT_EQ(Host().removeCalls, std::vector<int>{startupTool});
    EXPECT_TRUE(Host().Tools().empty());
    EXPECT_FALSE(m_store.Config().ReadBool("/Settings/ShowRADARIcon", true));

    const Shown second = RunAndEnd(true, true, Ending::Ok);
    // Inspect read the box before the action set it, so this is the value left by the first
    // dialog.
    EXPECT_FALSE(second.showIcon);
    EXPECT_TRUE(plugin->m_showIcon);
    ASSERT_EQ(Host().insertCalls.size(), 2u);
    // The reference is used again after the last dialog. That run only switches the icon off, so
    // no further insert can make the list grow and move the entry.
    const InsertedTool& tool = Host().insertCalls[1];
    EXPECT_EQ(tool.shortHelp, "Skarvo") << "the name it had at start";
    EXPECT_EQ(tool.label, "");
    EXPECT_EQ(tool.bitmap, ToolbarBitmap);
    EXPECT_EQ(tool.bitmapRollover, ToolbarBitmap);
    EXPECT_EQ(tool.position, -1);
    EXPECT_EQ(tool.plugin, plugin);
    EXPECT_EQ(plugin->m_toolId, tool.id);
    EXPECT_EQ(Host().Tools().size(), 1u);
    EXPECT_TRUE(m_store.Config().ReadBool("/Settings/ShowRADARIcon", false));

    // The restored tool is the one a later switch-off removes.
    RunAndEnd(false, true, Ending::Ok);
    EXPECT_EQ(Host().removeCalls.back(), tool.id);
    EXPECT_TRUE(Host().Tools().empty());
}

TEST_F(PreferencesTest, AisSourceSwitchIsTakenAndGovernsTheNextSentence) {
    plugin->Init();
    RunAndEnd(true, false, Ending::Ok);
    EXPECT_FALSE(plugin->m_useAis);
    EXPECT_FALSE(m_store.Config().ReadBool("/Settings/UseRevAvuzo", true));
    EXPECT_EQ(Host().insertCalls.size(), 1u);

    // Counted just before the sentence arrives, so requests made by Init or by the dialog do not
    // matter. With the switch off the number must stay exactly the same.
    const int requests = Host().targetArrayRequests;
    wxString sentence = "!AIVDM";
    plugin->SetAISSentence(sentence);
    EXPECT_EQ(Host().targetArrayRequests, requests);
}

TEST_F(PreferencesTest, SwitchesShowTheCurrentValues) {
    struct Case {
        bool showIcon;
        bool useAis;
    };
    for (const Case c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << "icon " << c.showIcon << ", AIS " << c.useAis);
        // Written before Init, because Init is where the plug-in loads its settings. Cancel then
        // ends the dialog, so the case itself stores nothing.
        m_store.Config().Write("/Settings/ShowRADARIcon", c.showIcon);
        m_store.Config().Write("/Settings/UseRevAvuzo", c.useAis);
        plugin->Init();
        const Shown shown = Run([](wxDialog& dialog) { End(dialog, Ending::Cancel); });
        EXPECT_EQ(shown.showIcon, c.showIcon);
        EXPECT_EQ(shown.useAis, c.useAis);
        // Each case gets a new plug-in, so a value that the dialog shows can only come from the
        // store and not from the case before.
        destroy_pi(plugin);
        plugin = static_cast<skarvo_pi*>(create_pi(nullptr));
    }
}

// Takes one switch through its whole life: off by default and not stored, abandoned, chosen,
// switched off, and loaded by a new plug-in. The key count tells the first states apart: 8 entries
// while it was never chosen, 9 once it was.
TEST_F(PreferencesTest, LabelSwitchIsOffUntilChosenThenStoredAndShownAgain) {
    plugin->Init();
    // Never chosen: off, and the store keeps its eight keys.
    const Shown first = Run([](wxDialog& dialog) { End(dialog, Ending::Ok); });
    EXPECT_FALSE(first.keepLabelsClear);
    EXPECT_FALSE(plugin->m_keepLabelsClear);
    EXPECT_EQ(StoredEntries(), 8u);
    // The round trip replaced the store's object.
    Host().SetConfig(&m_store.Config());
    // The host and the plug-in each hold a pointer to the config, so both are moved to the new
    // object before the next dialog writes through it.
    plugin->m_config = &m_store.Config();

    // Abandoned: nothing taken.
    Run([&](wxDialog& dialog) {
        plugin->m_prefKeepLabelsClear->SetValue(true);
        End(dialog, Ending::Cancel);
    });
    EXPECT_FALSE(plugin->m_keepLabelsClear);

    Run([&](wxDialog& dialog) {
        plugin->m_prefKeepLabelsClear->SetValue(true);
        End(dialog, Ending::Ok);
    });
    EXPECT_TRUE(plugin->m_keepLabelsClear);
    EXPECT_TRUE(m_store.Config().ReadBool("/Settings/KeepLabelsClear", false));
    EXPECT_EQ(StoredEntries(), 9u);
    Host().SetConfig(&m_store.Config());
    plugin->m_config = &m_store.Config();

    // A later dialog shows it on, and switching it off is stored too.
    const Shown again = Run([&](wxDialog& dialog) {
        plugin->m_prefKeepLabelsClear->SetValue(false);
        End(dialog, Ending::Ok);
    });
    EXPECT_TRUE(again.keepLabelsClear);
    EXPECT_FALSE(plugin->m_keepLabelsClear);
    // The default of true makes this show that the key is still there and holds false; had it been
    // removed on switching off, true would come back.
    EXPECT_FALSE(m_store.Config().ReadBool("/Settings/KeepLabelsClear", true));

    // And loaded back at the next start.
    m_store.Config().Write("/Settings/KeepLabelsClear", true);
    // The value is written straight to the store and read by a new plug-in, which tests loading
    // apart from the dialog that normally saves it.
    destroy_pi(plugin);
    plugin = static_cast<skarvo_pi*>(create_pi(nullptr));
    plugin->Init();
    EXPECT_TRUE(plugin->m_keepLabelsClear);
}

// The icon is off in the store but on in the plug-in after SetDefaults. The dialog has to show the
// plug-in's state, and OK then brings the store into line with it without registering a second
// tool.
TEST_F(PreferencesTest, SwitchShowsAnIconThatSetDefaultsTurnedOn) {
    m_store.Config().Write("/Settings/ShowRADARIcon", false);
    plugin->Init();
    ASSERT_TRUE(Host().insertCalls.empty());
    plugin->SetDefaults();
    ASSERT_EQ(Host().Tools().size(), 1u);

    const Shown shown = Run([](wxDialog& dialog) { End(dialog, Ending::Ok); });
    EXPECT_TRUE(shown.showIcon);
    // Unchanged: the tool SetDefaults registered stays the only one.
    EXPECT_EQ(Host().insertCalls.size(), 1u);
    EXPECT_TRUE(Host().removeCalls.empty());
    EXPECT_TRUE(m_store.Config().ReadBool("/Settings/ShowRADARIcon", false));
}

// With no config there is nothing to save to, yet OK must still take both values into the members
// and remove the tool.
TEST_F(PreferencesTest, WithoutAStoreTheSwitchesStillAct) {
    Host().SetConfig(nullptr);
    plugin->Init();
    RunAndEnd(false, false, Ending::Ok);
    EXPECT_FALSE(plugin->m_showIcon);
    EXPECT_FALSE(plugin->m_useAis);
    EXPECT_EQ(Host().Tools().size(), 0u);
}

namespace {

// The toolkit's translations for one language, the way the host sets them up before loading plug-ins.
class TranslatedPreferencesTest : public PreferencesTest {
protected:
    void UseLanguage(wxLanguage language) {
        auto* const translations = new wxTranslations;
        translations->SetLanguage(language);
        // Set takes ownership of the object and deletes the one installed before, so there is no
        // matching delete here. Call this before Init, which is when the tests expect the
        // plug-in's catalogue to be loaded.
        wxTranslations::Set(translations);
    }
    void TearDown() override {
        // Deletes the installed translations; otherwise the tests that follow in the same process
        // would see this test's language.
        wxTranslations::Set(nullptr);
        PreferencesTest::TearDown();
    }
};

} // namespace

TEST_F(TranslatedPreferencesTest, GermanCatalogueTranslatesTheDialogAndTheNames) {
    UseLanguage(wxLANGUAGE_GERMAN);
    plugin->Init();
    // Stops here when the catalogue was not found, so the log names the directory instead of
    // listing every untranslated text below.
    ASSERT_TRUE(wxTranslations::Get()->IsLoaded("orvenna-skarvo_pi")) << "no catalogue under " << SKARVO_LOCALE_DIR;

    EXPECT_EQ(plugin->GetCommonName(), "Skarvo");
    EXPECT_EQ(plugin->GetShortDescription(), "Skarvo-Plugin");
    // A hexadecimal escape runs on for as long as hex digits follow. Here it is ended by the
    // letter r; if a rewording puts a digit or a letter from a to f behind it, the literal must be
    // split.
    EXPECT_EQ(plugin->GetLongDescription(),
              wxString::FromUTF8("Radar-Plugin f\xC3\xBCr Orvenna\nZeigt AIS-Ziele in einer Radaransicht \n\n"));

    const Shown shown = RunAndEnd(false, true, Ending::Ok);
    EXPECT_EQ(shown.title, "Radar-Einstellungen");
    EXPECT_EQ(shown.groupLabel, "Radar");
    EXPECT_EQ(shown.showIconLabel, "Radar-Symbol anzeigen:");
    EXPECT_EQ(shown.useAisLabel, "AIS als Radarquelle nutzen:");
    EXPECT_EQ(shown.useAisHelp.utf8_string(), "Die Ziele bewegen sich auch, wenn dies aus ist: Jedes Neuzeichnen liest "
                                              "die Zielliste von Orvenna. Ein: Jeder AIS-Satz holt die Liste "
                                              "zus\xC3\xA4tzlich gleich beim Eintreffen.");
    EXPECT_EQ(shown.keepLabelsClearLabel, "Beschriftungen von Zielen freihalten");

    RunAndEnd(true, true, Ending::Ok);
    ASSERT_EQ(Host().insertCalls.size(), 2u);
    // Comparing the two inserts with each other checks that the restored tool has the same name as
    // the one from start, whatever language that name is in.
    EXPECT_EQ(Host().insertCalls[1].shortHelp, Host().insertCalls[0].shortHelp);
}

TEST_F(TranslatedPreferencesTest, WithoutTheCatalogueTheEnglishTextsShow) {
    struct Case {
        const char* name;
        bool translations;
    };
    // The order matters: translations once installed stay until TearDown, so the case without any
    // has to come first.
    for (const Case c : {Case{"no translations at all", false}, Case{"English translations", true}}) {
        SCOPED_TRACE(c.name);
        if (c.translations)
            UseLanguage(wxLANGUAGE_ENGLISH_US);
        plugin->Init();
        EXPECT_EQ(plugin->GetShortDescription(), "Skarvo PlugIn");
        EXPECT_EQ(plugin->GetLongDescription(),
                  "Radar PlugIn for Orvenna\nShows AIS targets in a radar style view \n\n");
        const Shown shown = Run([](wxDialog& dialog) { End(dialog, Ending::Cancel); });
        EXPECT_EQ(shown.title, "Radar Preferences");
        EXPECT_EQ(shown.showIconLabel, "Show RADAR icon:");
        EXPECT_EQ(shown.useAisLabel, "Use AIS as radar source:");
        destroy_pi(plugin);
        plugin = static_cast<skarvo_pi*>(create_pi(nullptr));
    }
}

TEST_F(TranslatedPreferencesTest, GermanLocaleLooksTheTextsUpInTheCatalogue) {
    // The host may set up a whole locale instead; its lookup then answers the plug-in's texts.
    wxLocale locale;
    {
        // Without the system's German locale the C library part fails with a warning; the lookup still works.
        const wxLogNull quiet;
        // The flags value 0 leaves out the toolkit's own standard catalogue, as only the plug-in's
        // texts are looked up here. The log is silenced just for this call, so later warnings
        // still appear.
        locale.Init(wxLANGUAGE_GERMAN, 0);
    }
    // Init makes the object the current locale, and its destructor puts the previous one back, so
    // it has to live until the dialog has closed.
    ASSERT_EQ(wxGetLocale(), &locale);
    plugin->Init();
    EXPECT_EQ(wxGetLocale()->GetString("Radar Preferences"), "Radar-Einstellungen");
    const Shown shown = Run([](wxDialog& dialog) { End(dialog, Ending::Cancel); });
    EXPECT_EQ(shown.title, "Radar-Einstellungen");
}

TEST_F(PreferencesTest, TheOwnHeadingSwitchStandsBelowTheTwoAndActsOnlyOnOk) {
    plugin->Init();
    // Both start values are the opposite of what the first dialog must show, so an action that
    // never ran fails the checks.
    struct Seen {
        wxString label;
        bool value = true;
        bool below = false;
    };
    // Sets the switch to `value` and ends the dialog, after noting what it showed.
    const auto runWith = [&](bool value, Ending ending) {
        Seen seen;
        Run([&](wxDialog& dialog) {
            wxCheckBox* const box = plugin->m_prefOwnHeading;
            // The assertion returns from the lambda only. The dialog is then still modal, and the
            // driver ends it and reports it as stuck.
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->GetParent(), &dialog);
            seen.label = box->GetLabel();
            seen.value = box->GetValue();
            seen.below = plugin->m_prefShowIcon->GetPosition().y < plugin->m_prefUseAis->GetPosition().y &&
                         plugin->m_prefUseAis->GetPosition().y < box->GetPosition().y;
            box->SetValue(value);
            End(dialog, ending);
        });
        EXPECT_EQ(plugin->m_prefOwnHeading, nullptr) << "no pointer into the closed dialog";
        return seen;
    };

    // The box is turned on and then abandoned, so the member and the empty store below show that
    // Cancel drops the change.
    const Seen first = runWith(true, Ending::Cancel);
    EXPECT_EQ(first.label, "Own ship's course line and vector") << "named for what it follows";
    EXPECT_FALSE(first.value) << "off by default";
    EXPECT_TRUE(first.below) << "below the two switches, in their order";
    EXPECT_FALSE(plugin->m_showOwnHeading);
    EXPECT_EQ(StoredEntries(), 0u);
    // The round trip made a new store.
    plugin->m_config = &m_store.Config();

    runWith(true, Ending::CloseBox);
    EXPECT_FALSE(plugin->m_showOwnHeading);

    runWith(true, Ending::Ok);
    EXPECT_TRUE(plugin->m_showOwnHeading);
    // The eight keys that OK always writes, plus ShowOwnShipHeading. The label switch was never
    // chosen in this test and adds none.
    EXPECT_EQ(StoredEntries(), 9u);
    plugin->m_config = &m_store.Config();
    EXPECT_TRUE(m_store.Config().ReadBool("/Settings/ShowOwnShipHeading", false));
    EXPECT_TRUE(plugin->m_showIcon && plugin->m_useAis) << "the other two untouched";

    // Returns what the dialog showed before the box was set to false, so true here is the value
    // taken by the previous OK.
    EXPECT_TRUE(runWith(false, Ending::Ok).value) << "shows the current value";
    EXPECT_FALSE(plugin->m_showOwnHeading);
    EXPECT_FALSE(m_store.Config().ReadBool("/Settings/ShowOwnShipHeading", true));
}

// The collision-avoidance switches: off, in a group of their own below the first, whose frame is the second; taken
// and stored on OK only.
TEST_F(PreferencesTest, CollisionSwitchesSitInTheirOwnGroupBelowOffUntilChosen) {
    plugin->Init();
    std::vector<wxString> frames;
    int firstGroupBottom = 0;
    int secondGroupTop = 0;
    bool bothOff = false;
    wxString cpaLabel;
    wxString listLabel;
    Run([&](wxDialog& dialog) {
        for (wxWindow* child : dialog.GetChildren())
            if (auto* const box = dynamic_cast<wxStaticBox*>(child)) {
                frames.push_back(box->GetLabel());
                // Both rectangles are relative to the dialog, so the bottom of one frame can be
                // compared directly with the top of the other.
                if (box->GetLabel() == "Radar")
                    firstGroupBottom = box->GetRect().GetBottom();
                else
                    secondGroupTop = box->GetRect().GetTop();
            }
        ASSERT_NE(plugin->m_prefCpaGeometry, nullptr);
        ASSERT_NE(plugin->m_prefDangerList, nullptr);
        bothOff = !plugin->m_prefCpaGeometry->GetValue() && !plugin->m_prefDangerList->GetValue();
        cpaLabel = plugin->m_prefCpaGeometry->GetLabel();
        listLabel = plugin->m_prefDangerList->GetLabel();
        EXPECT_GT(plugin->m_prefCpaGeometry->GetPosition().y, plugin->m_prefKeepLabelsClear->GetPosition().y);
        EXPECT_GT(plugin->m_prefDangerList->GetPosition().y, plugin->m_prefCpaGeometry->GetPosition().y);
        plugin->m_prefCpaGeometry->SetValue(true);
        End(dialog, Ending::Cancel);
    });
    // This is the order of the children, not the order on screen: the frame that stands lower
    // comes first in the list.
    EXPECT_EQ(frames, (std::vector<wxString>{"Collision avoidance", "Radar"}));
    EXPECT_GT(secondGroupTop, firstGroupBottom) << "below the first group";
    EXPECT_TRUE(bothOff);
    EXPECT_EQ(cpaLabel, "Show the closest approach of dangerous targets");
    EXPECT_EQ(listLabel, "Dangerous-target list");
    EXPECT_FALSE(plugin->m_showCpaGeometry) << "abandoned: nothing taken";

    Run([&](wxDialog& dialog) {
        plugin->m_prefCpaGeometry->SetValue(true);
        plugin->m_prefDangerList->SetValue(true);
        End(dialog, Ending::Ok);
    });
    EXPECT_TRUE(plugin->m_showCpaGeometry);
    EXPECT_TRUE(plugin->m_showDangerList);
    EXPECT_TRUE(m_store.Config().ReadBool("/Settings/ShowCpaGeometry", false));
    EXPECT_TRUE(m_store.Config().ReadBool("/Settings/ShowDangerList", false));
}

// The display choices: in the second group below its switches, a row each whose text comes before its control,
// so that the tab order follows the rows; they show the current values, and are taken and stored on OK only.
TEST_F(PreferencesTest, DisplayChoicesSitInRowsBelowTheSwitchesShowTheValuesAndActOnOk) {
    plugin->Init();
    // Set in the member rather than in the store, so the dialog has a value of its own to find:
    // 0.5 must select the entry "0.5 NM".
    plugin->m_display.safeDistanceNm = 0.5;
    bool shownRight = false;
    bool inRows = false;
    bool tabInRows = false;
    Run([&](wxDialog& dialog) {
        ASSERT_NE(plugin->m_prefVectorMode, nullptr);
        // Listed in the order expected from top to bottom; both loops below compare each entry
        // with the one before it, so a new row belongs at its place in this list.
        const std::vector<wxWindow*> rows = {plugin->m_prefVectorMode,    plugin->m_prefVectorMinutes,
                                             plugin->m_prefSafeDistance,  plugin->m_prefDangerMarks,
                                             plugin->m_prefPastPositions, plugin->m_prefStrongDay};
        shownRight = plugin->m_prefVectorMode->GetSelection() == 0 &&
                     plugin->m_prefVectorMinutes->GetSelection() == 0 &&
                     plugin->m_prefSafeDistance->GetStringSelection() == "0.5 NM" &&
                     plugin->m_prefDangerMarks->GetSelection() == 0 && !plugin->m_prefStrongDay->GetValue();
        inRows = plugin->m_prefVectorMode->GetPosition().y > plugin->m_prefDangerList->GetPosition().y;
        for (std::size_t i = 1; i < rows.size(); ++i)
            inRows = inRows && rows[i]->GetPosition().y > rows[i - 1]->GetPosition().y;
        // The toolkit's tab order is the order of the children.
        const wxWindowList& children = dialog.GetChildren();
        // Copied into a vector because its iterators can be compared with `<`, which the check
        // needs to tell which control comes first.
        std::vector<wxWindow*> order(children.begin(), children.end());
        tabInRows = true;
        for (std::size_t i = 1; i < rows.size(); ++i)
            tabInRows = tabInRows && std::find(order.begin(), order.end(), rows[i - 1]) <
                                         std::find(order.begin(), order.end(), rows[i]);
        plugin->m_prefVectorMode->SetSelection(1);
        End(dialog, Ending::Cancel);
    });
    EXPECT_TRUE(shownRight);
    EXPECT_TRUE(inRows);
    EXPECT_TRUE(tabInRows);
    EXPECT_FALSE(plugin->m_display.relativeVectors) << "abandoned: nothing taken";

    Run([&](wxDialog& dialog) {
        // Each choice is moved away from the value it showed, so a control that OK does not take
        // over leaves its member at the old value and fails below. Selecting "12 min", for
        // example, must arrive as the number 12.
        plugin->m_prefVectorMode->SetSelection(1);
        plugin->m_prefVectorMinutes->SetStringSelection("12 min");
        plugin->m_prefSafeDistance->SetSelection(0);
        plugin->m_prefDangerMarks->SetSelection(2);
        plugin->m_prefStrongDay->SetValue(true);
        plugin->m_prefPastPositions->SetStringSelection("3 min");
        End(dialog, Ending::Ok);
    });
    EXPECT_TRUE(plugin->m_display.relativeVectors);
    EXPECT_EQ(plugin->m_display.vectorMinutes, 12);
    // Exact comparison is fine here: the first entry stands for zero, which a double holds without
    // rounding.
    EXPECT_EQ(plugin->m_display.safeDistanceNm, 0.0);
    EXPECT_EQ(plugin->m_display.dangerMarks, DisplaySettings::DangerMarks::Flashing);
    EXPECT_TRUE(plugin->m_display.strongDayContrast);
    EXPECT_EQ(plugin->m_display.pastPositionMinutes, 3);
    // Read as text to check the stored form itself: the vector mode is a word, the minutes a bare
    // number without "min", and the danger marks the index of the choice. The empty default
    // matches none of them, so a missing key fails.
    EXPECT_EQ(m_store.Config().Read("/Settings/VectorMode", ""), "relative");
    EXPECT_EQ(m_store.Config().Read("/Settings/VectorMinutes", ""), "12");
    EXPECT_EQ(m_store.Config().Read("/Settings/MarkDangerousTargets", ""), "2");
}
