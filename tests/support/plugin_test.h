// SPDX-License-Identifier: GPL-2.0-or-later
// The fixture of the unit tests that drive the plug-in object: created as the host creates it, destroyed after.
#pragma once

#include "plugin/skarvo_pi.h"
#include "support/test_app.h"

namespace testing_support {

// A fresh plug-in object for each test, not yet initialised; the test calls Init when it needs it.
class PluginTest : public HostTest {
protected:
    void SetUp() override;
    void TearDown() override;
    skarvo_pi* plugin = nullptr;
};

} // namespace testing_support
