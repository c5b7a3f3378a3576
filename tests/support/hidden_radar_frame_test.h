// SPDX-License-Identifier: GPL-2.0-or-later
// The fixture of the unit tests that draw with a radar window that is built but never shown.
#pragma once

#include "support/plugin_test.h"
#include "window/radar_frame.h"

namespace testing_support {

// The plug-in of PluginTest reading the test's store, and a radar window built for it but never shown: the
// drawing routines read only its controls and members.
class HiddenRadarFrameTest : public PluginTest {
protected:
    void SetUp() override;
    void TearDown() override;
    RadarFrame* frame = nullptr;
};

} // namespace testing_support
