// SPDX-License-Identifier: GPL-2.0-or-later
// The radar window sized beyond the displays: it stops growing, and a canvas wider than them still paints, laid out
// within them.
#include <algorithm>
#include <climits>

#include <wx/dcmemory.h>
#include <wx/image.h>

#include "support/radar_window_test.h"
#include "support/test_app.h"
#include "window/canvas.h"
#include "window/display_area.h"
#include "window/radar_frame.h"

using testing_support::PumpEvents;
using testing_support::RadarWindowTest;
using testing_support::WaitFor;

namespace {

using WindowLimitsTest = RadarWindowTest;

constexpr unsigned char kRingGrey = 128;

} // namespace

// A window made huge (the toolkit's limit is 32767 pixels) needed gigabytes and many seconds for every repaint;
// it now stops at the largest display, or at its opening size when it opened larger.
TEST_F(WindowLimitsTest, TheWindowGrowsNoLargerThanTheLargestDisplayOrItsOpeningSize) {
    const wxSize largest = DisplayArea::Largest();
    const wxSize openings[] = {wxSize(300, 300), largest};
    for (const wxSize& opening : openings) {
        SCOPED_TRACE(opening.GetWidth());
        m_store.Config().Write("/Settings/RADARDialogSizeX", opening.GetWidth());
        m_store.Config().Write("/Settings/RADARDialogSizeY", opening.GetHeight());
        RadarFrame* const frame = Open();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->m_canvas->GetSize().GetHeight(), opening.GetHeight());
        wxSize limit = largest;
        limit.IncTo(frame->GetSize());

        frame->SetSize(100000, 100000);
        PumpEvents();
        EXPECT_LE(frame->GetSize().GetWidth(), limit.GetWidth());
        EXPECT_LE(frame->GetSize().GetHeight(), limit.GetHeight());
        EXPECT_LE(frame->m_canvas->GetSize().GetWidth(), largest.GetWidth());
        // Still resizable within the limit, above the smallest window that keeps the controls whole.
        const wxSize within = frame->GetMinSize() + wxSize(40, 30);
        frame->SetSize(within);
        EXPECT_TRUE(WaitFor([frame, within] { return frame->GetSize() == within; }));

        plugin->OnToolbarToolCallback(plugin->m_toolId);
        PumpEvents();
        Host().ForgetTools();
    }
}

// Only a layout gone wrong makes the canvas wider than every display, but then the buffered paint asked the
// toolkit for a surface beyond its limit, an assertion on every repaint (test failures here).
TEST_F(WindowLimitsTest, ACanvasWiderThanEveryDisplayStillPaints) {
    RadarFrame* const frame = Open();
    ASSERT_NE(frame, nullptr);
    CountPaints();
    // Painted at once, before a layout puts the canvas back to the size of its window.
    frame->m_canvas->SetSize(100000, 400);
    frame->m_canvas->Refresh();
    frame->m_canvas->Update();
    EXPECT_GT(counter.paints, 0);
}

// A canvas as large as the toolkit allows, painted before a layout puts it back: its scope is laid out within the
// largest display (its rings took minutes to stroke around a centre a billion pixels away).
TEST_F(WindowLimitsTest, AHugeCanvasIsLaidOutWithinTheLargestDisplay) {
    RadarFrame* const frame = Open();
    ASSERT_NE(frame, nullptr);
    const wxSize largest = DisplayArea::Largest();
    frame->m_canvas->SetSize(INT_MAX, INT_MAX);
    ASSERT_GT(frame->m_canvas->GetSize().GetWidth(), largest.GetWidth());
    wxBitmap bitmap(largest);
    {
        wxMemoryDC dc(bitmap);
        frame->Render(dc);
    }
    // The outer ring's leftmost point, in the grey of the rings.
    const int radius = std::min(largest.GetWidth(), largest.GetHeight()) / 2;
    const wxImage picture = bitmap.ConvertToImage();
    const int x = largest.GetWidth() / 2 - radius;
    const int y = largest.GetHeight() / 2;
    bool ring = false;
    for (int dx = -1; dx <= 1; ++dx) {
        const int px = std::clamp(x + dx, 0, largest.GetWidth() - 1);
        ring = ring || (picture.GetRed(px, y) == kRingGrey && picture.GetGreen(px, y) == kRingGrey &&
                        picture.GetBlue(px, y) == kRingGrey);
    }
    EXPECT_TRUE(ring);
}
