// SPDX-License-Identifier: GPL-2.0-or-later
// The fixture of the unit tests that open the radar window through the plug-in's toolbar tool.
#pragma once

#include "support/paint_counter.h"
#include "support/plugin_test.h"
#include "window/radar_frame.h"

namespace testing_support {

// The plug-in of PluginTest, whose radar window a test opens; one still open at the end is closed.
class RadarWindowTest : public PluginTest {
protected:
    void TearDown() override;

    // Starts the plug-in on the current store and presses its tool; returns the window once it is shown and
    // laid out, or null when the tool opened none.
    RadarFrame* Open();

    // From here on, counts the open window's canvas paints; the timer is stopped so that only the test's events
    // repaint.
    void CountPaints();
    // Stops counting the open window's canvas paints, if they are counted.
    void StopCounting();

    // The ways the window is closed: its close box, the toolbar tool, the host shutting the plug-in down.
    enum class CloseWay { CloseBox, Tool, Shutdown };
    static constexpr CloseWay kCloseWays[] = {CloseWay::CloseBox, CloseWay::Tool, CloseWay::Shutdown};
    // Closes the open window the given way.
    void CloseWindow(CloseWay way);

    PaintCounter counter;
};

} // namespace testing_support
