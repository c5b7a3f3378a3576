// SPDX-License-Identifier: GPL-2.0-or-later
// The radar window sized beyond the displays: it stops growing, and a canvas wider than them still paints.
#include <algorithm>

#include "scope/canvas.h"
#include "support/radar_window_test.h"
#include "support/test_app.h"
#include "window/display_area.h"
#include "window/radar_frame.h"

using testing_support::PumpEvents;
using testing_support::RadarWindowTest;
using testing_support::WaitFor;

namespace {

using WindowLimitsTest = RadarWindowTest;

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
        // Still resizable within the limit.
        frame->SetSize(400, 350);
        EXPECT_TRUE(WaitFor([frame] { return frame->GetSize() == wxSize(400, 350); }));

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
