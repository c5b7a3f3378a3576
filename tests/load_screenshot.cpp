// SPDX-License-Identifier: GPL-2.0-or-later
// A real radar window of the loaded module with a dozen targets and the bearing line, captured from the screen;
// written as a PNG to the path in SKARVO_SCREENSHOT when that is set.
#include <set>

#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/utils.h>

#include "skarvo/radar_window_ids.h"
#include "support/loaded_module_test.h"
#include "support/sample_fleet.h"
#include "support/test_app.h"

using testing_support::LoadedModuleTest;
using testing_support::PumpEvents;
using testing_support::WaitFor;

namespace {

constexpr int kControlsSettleMs = 600;

void Mouse(wxWindow* canvas, wxEventType type, const wxPoint& at) {
    wxMouseEvent event(type);
    event.SetPosition(at);
    event.SetEventObject(canvas);
    event.SetId(canvas->GetId());
    event.SetLeftDown(type == wxEVT_LEFT_DOWN);
    canvas->HandleWindowEvent(event);
}

} // namespace

TEST_F(LoadedModuleTest, ScreenshotOfARadarWindowWithADozenTargets) {
    m_store.Config().Write("/Settings/RADARDialogPosX", 40);
    m_store.Config().Write("/Settings/RADARDialogPosY", 40);
    m_store.Config().Write("/Settings/RADARDialogSizeX", 480);
    m_store.Config().Write("/Settings/RADARDialogSizeY", 480);
    m_store.Config().Write("/Settings/NorthUp", true);
    Host().hasTargets = true;
    Host().targets = testing_support::SampleFleet();

    orvenna_plugin* const plugin = create(nullptr);
    ASSERT_NE(plugin, nullptr);
    plugin->Init();
    plugin->OnToolbarToolCallback(Host().Tools().at(0).id);
    wxDialog* const window = FindRadarWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WaitFor([window] { return window->IsShownOnScreen() && window->GetPosition() == wxPoint(40, 40); }));
    wxWindow* const canvas = FindRadarCanvas(window);
    ASSERT_NE(canvas, nullptr);
    ASSERT_TRUE(WaitFor([canvas] { return canvas->GetSize().GetHeight() == 480; }));

    // The bearing line switched on and set with a press on the canvas, east-north-east.
    auto* const bearingLine = dynamic_cast<wxCheckBox*>(window->FindWindow(ID_BEARING_LINE));
    ASSERT_NE(bearingLine, nullptr);
    bearingLine->SetValue(true);
    wxCommandEvent click(wxEVT_CHECKBOX, ID_BEARING_LINE);
    click.SetEventObject(bearingLine);
    click.SetInt(1);
    bearingLine->HandleWindowEvent(click);
    const wxPoint centre(canvas->GetSize().GetWidth() / 2, 240);
    Mouse(canvas, wxEVT_LEFT_DOWN, centre + wxPoint(116, -31));
    Mouse(canvas, wxEVT_LEFT_UP, centre + wxPoint(116, -31));

    const int before = Host().targetArrayRequests;
    ASSERT_TRUE(WaitFor([this, before] { return Host().targetArrayRequests >= before + 2; }));
    PumpEvents();

    // For the picture, the check box's own animation to its ticked state runs to its end first.
    wxString path;
    const bool writePicture = wxGetEnv("SKARVO_SCREENSHOT", &path) && !path.empty();
    if (writePicture)
        WaitFor([] { return false; }, kControlsSettleMs);
    window->Refresh();
    window->Update();
    PumpEvents();
    // Without a window manager there are no decorations: the client area is the whole window, wherever the
    // server put it.
    const wxRect area(window->ClientToScreen(wxPoint(0, 0)), window->GetClientSize());
    wxBitmap shot(area.width, area.height, 24);
    {
        wxScreenDC screen;
        wxMemoryDC target(shot);
        target.Blit(0, 0, area.width, area.height, &screen, area.x, area.y);
    }
    const wxImage image = shot.ConvertToImage();
    ASSERT_TRUE(image.IsOk());
    ASSERT_GT(image.GetWidth(), 400);
    ASSERT_GT(image.GetHeight(), 480);
    // A picture, not a blank: the scope's grey, the background and the three state colours at the least.
    std::set<unsigned long> colours;
    for (int y = 0; y < image.GetHeight(); y += 2)
        for (int x = 0; x < image.GetWidth(); x += 2)
            colours.insert(image.GetRed(x, y) << 16 | image.GetGreen(x, y) << 8 | image.GetBlue(x, y));
    EXPECT_GT(colours.size(), 20u);
    EXPECT_TRUE(colours.count(0x008000) && colours.count(0xFF0000) && colours.count(0xB3B3B3));

    if (writePicture) {
        EXPECT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_PNG)) << path.utf8_string();
    }

    plugin->OnToolbarToolCallback(Host().Tools().at(0).id);
    destroy(plugin);
    PumpEvents();
}
