// SPDX-License-Identifier: GPL-2.0-or-later
// Building and destroying the hidden radar window around each drawing test.
#include "support/hidden_radar_frame_test.h"

namespace testing_support {

void HiddenRadarFrameTest::SetUp() {
    ASSERT_NO_FATAL_FAILURE(PluginTest::SetUp());
    plugin->m_config = &m_store.Config();
    frame = new RadarFrame();
    ASSERT_TRUE(frame->Create(ParentFrame(), plugin, wxID_ANY, "Radar", wxPoint(0, 0), wxSize(400, 300)));
}

void HiddenRadarFrameTest::TearDown() {
    if (frame != nullptr)
        frame->Destroy();
    PumpEvents();
    PluginTest::TearDown();
}

} // namespace testing_support
