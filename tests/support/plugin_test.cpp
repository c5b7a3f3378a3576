// SPDX-License-Identifier: GPL-2.0-or-later
// The plug-in object's lifetime around each unit test.
#include "support/plugin_test.h"

namespace testing_support {

void PluginTest::SetUp() {
    HostTest::SetUp();
    plugin = static_cast<skarvo_pi*>(create_pi(nullptr));
    ASSERT_NE(plugin, nullptr);
}

void PluginTest::TearDown() {
    destroy_pi(plugin);
    HostTest::TearDown();
}

} // namespace testing_support
