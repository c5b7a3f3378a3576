// SPDX-License-Identifier: GPL-2.0-or-later
// The loaded module opens and closes its radar window through the toolbar tool, with the settings kept on disk.
#include <algorithm>

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/toplevel.h>

#include "skarvo/radar_window_ids.h"
#include "support/loaded_module_test.h"
#include "support/test_app.h"

using testing_support::ParentFrame;
using testing_support::PumpEvents;
using testing_support::WaitFor;

namespace {

using RadarWindowModuleTest = testing_support::LoadedModuleTest;

} // namespace

TEST_F(RadarWindowModuleTest, OpensAndClosesARealWindowWithTheSettingsOnDisk) {
    const wxClassInfo* const info = wxClassInfo::FindClass("RadarFrame");
    ASSERT_NE(info, nullptr) << "registered by the module itself";
    EXPECT_FALSE(info->IsDynamic());
    EXPECT_TRUE(info->IsKindOf(wxCLASSINFO(wxDialog)));

    m_store.Config().Write("/Settings/RADARDialogPosX", 90);
    m_store.Config().Write("/Settings/RADARDialogPosY", 130);
    m_store.Config().Write("/Settings/RADARDialogSizeX", 340);
    m_store.Config().Write("/Settings/RADARDialogSizeY", 320);
    m_store.Config().Write("/Settings/RADARRange", 1);
    m_store.Config().Write("/Settings/NorthUp", true);
    m_store.Reload();
    Host().SetConfig(&m_store.Config());

    orvenna_plugin* const plugin = create(nullptr);
    ASSERT_NE(plugin, nullptr);
    plugin->Init();
    ASSERT_EQ(FindRadarWindow(), nullptr);

    plugin->OnToolbarToolCallback(Host().Tools().at(0).id);
    wxDialog* const window = FindRadarWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetParent(), ParentFrame());
    EXPECT_EQ(window->GetTitle(), "Skarvo");
    EXPECT_TRUE(WaitFor([window] { return window->IsShownOnScreen(); }));
    EXPECT_TRUE(WaitFor([window] { return window->GetPosition() == wxPoint(90, 130); }));
    auto* const range = dynamic_cast<wxComboBox*>(window->FindWindow(ID_RANGE));
    auto* const northUp = dynamic_cast<wxCheckBox*>(window->FindWindow(ID_NORTH_UP));
    auto* const bearingLine = dynamic_cast<wxCheckBox*>(window->FindWindow(ID_BEARING_LINE));
    ASSERT_NE(range, nullptr);
    ASSERT_NE(northUp, nullptr);
    ASSERT_NE(bearingLine, nullptr);
    EXPECT_EQ(range->GetStringSelection(), "0.5");
    EXPECT_TRUE(northUp->GetValue());
    EXPECT_FALSE(bearingLine->GetValue());
    // The canvas is the panel's first child, at the stored height (its width follows a wider controls row).
    wxWindow* const panel = window->FindWindow(ID_PANEL);
    ASSERT_NE(panel, nullptr);
    wxWindow* const canvas = FindRadarCanvas(window);
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas, panel->GetChildren().GetFirst()->GetData());
    EXPECT_TRUE(WaitFor([canvas] { return canvas->GetSize().GetHeight() == 320; }));
    EXPECT_GE(canvas->GetSize().GetWidth(), 340);
    const int canvasWidth = canvas->GetSize().GetWidth();

    Host().refreshRequests.clear();
    plugin->OnToolbarToolCallback(Host().Tools().at(0).id);
    EXPECT_EQ(FindRadarWindow(), nullptr);
    EXPECT_EQ(Host().refreshRequests, std::vector<wxWindow*>{ParentFrame()});
    EXPECT_TRUE(WaitFor([window] {
        return std::find(wxTopLevelWindows.begin(), wxTopLevelWindows.end(), window) == wxTopLevelWindows.end();
    }));

    // Saved on close: a restart reads back the window's last position and canvas size.
    m_store.Reload();
    wxConfigBase& config = m_store.Config();
    EXPECT_EQ(config.ReadLong("/Settings/RADARDialogPosX", 0), 90);
    EXPECT_EQ(config.ReadLong("/Settings/RADARDialogPosY", 0), 130);
    // The size handler measured the canvas, so the saved width is the one it was laid out with.
    EXPECT_EQ(config.ReadLong("/Settings/RADARDialogSizeX", 0), canvasWidth);
    EXPECT_EQ(config.ReadLong("/Settings/RADARDialogSizeY", 0), 320);
    EXPECT_EQ(config.ReadLong("/Settings/RADARRange", 0), 1);
    EXPECT_TRUE(config.ReadBool("/Settings/NorthUp", false));

    // A restarted plug-in reopens from the file, and a window still open at shut-down is closed the same way.
    destroy(plugin);
    Host().Reset();
    Host().SetConfig(&m_store.Config());
    Host().SetChartWindow(ParentFrame());
    orvenna_plugin* const restarted = create(nullptr);
    ASSERT_NE(restarted, nullptr);
    restarted->Init();
    restarted->OnToolbarToolCallback(Host().Tools().at(0).id);
    wxDialog* const reopened = FindRadarWindow();
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(WaitFor([reopened] { return reopened->GetPosition() == wxPoint(90, 130); }));
    auto* const reopenedRange = dynamic_cast<wxComboBox*>(reopened->FindWindow(ID_RANGE));
    ASSERT_NE(reopenedRange, nullptr);
    EXPECT_EQ(reopenedRange->GetStringSelection(), "0.5");
    EXPECT_TRUE(restarted->DeInit());
    EXPECT_EQ(FindRadarWindow(), nullptr);
    EXPECT_EQ(Host().refreshRequests.size(), 1u);
    destroy(restarted);
    // The closed window may still get a resize or a paint before the toolkit deletes it; it must not reach
    // the plug-in object, which is gone by now.
    wxSizeEvent resize(wxSize(500, 400), reopened->GetId());
    resize.SetEventObject(reopened);
    reopened->ProcessWindowEvent(resize);
    PumpEvents();
}
