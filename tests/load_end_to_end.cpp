// SPDX-License-Identifier: GPL-2.0-or-later
// The loaded module end to end: the host's targets, a toolbar press, a repaint, and the canvas read back.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/image.h>

#include "scheme_colours.h"
#include "skarvo/radar_window_ids.h"
#include "support/loaded_module_test.h"
#include "support/sample_fleet.h"
#include "support/test_app.h"

using testing_support::PumpEvents;
using testing_support::WaitFor;

namespace {

constexpr double kDegreesToRadians = 0.01745329251993889;
// The default range of a fresh store, in nautical miles.
constexpr double kScopeRangeNm = 4.0;

wxColour PixelAt(const wxImage& image, const wxPoint& p) {
    return wxColour(image.GetRed(p.x, p.y), image.GetGreen(p.x, p.y), image.GetBlue(p.x, p.y));
}

// Turned icons are resampled: their fill may be off by a step or two per channel.
bool Near(const wxColour& a, const wxColour& b) {
    constexpr int kSlack = 3;
    return std::abs(a.Red() - b.Red()) <= kSlack && std::abs(a.Green() - b.Green()) <= kSlack &&
           std::abs(a.Blue() - b.Blue()) <= kSlack;
}

using EndToEndTest = testing_support::LoadedModuleTest;

} // namespace

TEST_F(EndToEndTest, TheHostsTargetsAppearOnTheCanvasInTheirColoursAtTheirPlaces) {
    // Vectors off, so that the pixels around each place are the icon's alone.
    m_store.Config().Write("/Settings/AIS/bShowCOGArrows", false);
    Host().hasTargets = true;
    Host().targets = testing_support::SampleFleet();

    orvenna_plugin* const plugin = create(nullptr);
    ASSERT_NE(plugin, nullptr);
    plugin->Init();
    ASSERT_EQ(Host().Tools().size(), 1u);
    plugin->OnToolbarToolCallback(Host().Tools()[0].id);
    wxDialog* const window = FindRadarWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WaitFor([window] { return window->IsShownOnScreen(); }));
    wxWindow* const canvas = FindRadarCanvas(window);
    ASSERT_NE(canvas, nullptr);
    ASSERT_TRUE(WaitFor([canvas] { return canvas->GetSize().GetHeight() == 300; }));
    PumpEvents();

    // One more repaint through the window's own paint path: the scope, then the pass's fresh list.
    const int before = Host().targetArrayRequests;
    window->Refresh();
    ASSERT_TRUE(WaitFor([this, before] { return Host().targetArrayRequests >= before + 2; }));
    PumpEvents();

    const wxSize size = canvas->GetClientSize();
    wxBitmap shot(size.x, size.y, 24);
    {
        wxClientDC source(canvas);
        wxMemoryDC target(shot);
        target.Blit(0, 0, size.x, size.y, &source, 0, 0);
    }
    const wxImage image = shot.ConvertToImage();
    ASSERT_TRUE(image.IsOk());

    const wxColour background = SchemeColours::Named(PI_GLOBAL_COLOR_SCHEME_DAY, "DILG1");
    EXPECT_EQ(PixelAt(image, wxPoint(3, size.y - 3)), background) << "the scope was painted";

    const int w = std::max(size.x, 300), h = std::max(size.y, 300);
    const wxPoint centre(w / 2, h / 2);
    const int radius = std::min(w, h) / 2;
    for (const AisTargetSnapshot& t : Host().targets) {
        SCOPED_TRACE(t.identity);
        const double d = t.rangeNm / kScopeRangeNm * radius;
        const double a = t.bearingDeg * kDegreesToRadians;
        const wxPoint at(static_cast<int>(centre.x + std::sin(a) * d), static_cast<int>(centre.y - std::cos(a) * d));
        ASSERT_TRUE(wxRect(size).Contains(at));
        if (t.targetClass == 3) {
            // The station's house: dark walls either side of its hollow centre.
            for (const int side : {-8, 8}) {
                const wxColour wall = PixelAt(image, at + wxPoint(side, 4));
                EXPECT_LT(wall.Red(), 128) << side;
                EXPECT_NEAR(wall.Red(), wall.Blue(), 4) << side << ": grey, not a state colour";
            }
            continue;
        }
        const wxColour expected[] = {wxColour(0, 128, 0), wxColour(255, 0, 0), wxColour(179, 179, 179)};
        const wxColour found = PixelAt(image, at);
        EXPECT_TRUE(Near(found, expected[t.alertState]))
            << at.x << "," << at.y << ": " << found.GetAsString(wxC2S_HTML_SYNTAX).utf8_string();
    }

    plugin->OnToolbarToolCallback(Host().Tools()[0].id);
    EXPECT_EQ(FindRadarWindow(), nullptr);
    destroy(plugin);
    PumpEvents();
}
