// SPDX-License-Identifier: GPL-2.0-or-later
// Opening, counting the paints of and closing the radar window around each unit test.
#include "support/radar_window_test.h"

#include "window/canvas.h"

namespace testing_support {

void RadarWindowTest::TearDown() {
    if (plugin != nullptr) {
        StopCounting();
        if (plugin->m_radarFrame != nullptr)
            plugin->m_radarFrame->Close(true);
        PumpEvents();
    }
    PluginTest::TearDown();
}

RadarFrame* RadarWindowTest::Open() {
    plugin->Init();
    plugin->OnToolbarToolCallback(plugin->m_toolId);
    RadarFrame* const frame = plugin->m_radarFrame;
    if (frame == nullptr)
        return nullptr;
    EXPECT_TRUE(WaitFor([frame] { return frame->IsShownOnScreen(); }));
    PumpEvents();
    return frame;
}

namespace {
// A repaint already asked for arrives within this time, however busy the machine.
constexpr int kQuietMs = 200;
} // namespace

void RadarWindowTest::CountPaints() {
    RadarFrame* const frame = plugin->m_radarFrame;
    ASSERT_NE(frame, nullptr);
    frame->m_timer->Stop();
    counter.Watch(frame->m_canvas);
    frame->m_canvas->Refresh();
    ASSERT_TRUE(WaitFor([this] { return counter.paints > 0; }));
    // Let every repaint already asked for arrive; then stop the timer again, which each repaint restarts.
    for (int seen = -1; seen != counter.paints;) {
        seen = counter.paints;
        WaitFor([this, seen] { return counter.paints > seen; }, kQuietMs);
    }
    frame->m_timer->Stop();
    counter.paints = 0;
}

void RadarWindowTest::CloseWindow(CloseWay way) {
    switch (way) {
    case CloseWay::CloseBox:
        ASSERT_NE(plugin->m_radarFrame, nullptr);
        plugin->m_radarFrame->Close();
        break;
    case CloseWay::Tool:
        plugin->OnToolbarToolCallback(plugin->m_toolId);
        break;
    case CloseWay::Shutdown:
        EXPECT_TRUE(plugin->DeInit());
        break;
    }
}

void RadarWindowTest::StopCounting() {
    RadarFrame* const frame = plugin->m_radarFrame;
    if (frame != nullptr)
        counter.Unwatch(frame->m_canvas);
}

} // namespace testing_support
