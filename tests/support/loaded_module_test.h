// SPDX-License-Identifier: GPL-2.0-or-later
// The fixture of the tests that load the built module as the host does, instead of linking the plug-in's code.
#pragma once

#include <wx/dialog.h>

#include "host/orvenna_plugin_18.h"
#include "support/test_app.h"

namespace testing_support {

// The module loaded and its two entry points looked up. It stays loaded, as with the real host until it quits:
// its window classes stay registered.
class LoadedModuleTest : public HostTest {
protected:
    void SetUp() override;

    // The module's radar window among the top-level windows and not yet doomed, recognised by its class
    // information; null when there is none.
    static wxDialog* FindRadarWindow();

    void* handle = nullptr;
    create_t* create = nullptr;
    destroy_t* destroy = nullptr;
};

} // namespace testing_support
