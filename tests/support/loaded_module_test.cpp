// SPDX-License-Identifier: GPL-2.0-or-later
// Loading the module and finding its radar window by name, for the tests that only see the module's exports.
#include "support/loaded_module_test.h"

#include <dlfcn.h>

#include <wx/toplevel.h>

namespace testing_support {

void LoadedModuleTest::SetUp() {
    HostTest::SetUp();
    handle = dlopen(SKARVO_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    create = reinterpret_cast<create_t*>(dlsym(handle, "create_pi"));
    destroy = reinterpret_cast<destroy_t*>(dlsym(handle, "destroy_pi"));
    ASSERT_NE(create, nullptr);
    ASSERT_NE(destroy, nullptr);
}

wxDialog* LoadedModuleTest::FindRadarWindow() {
    const wxClassInfo* const info = wxClassInfo::FindClass("RadarFrame");
    if (info == nullptr)
        return nullptr;
    for (wxWindow* window : wxTopLevelWindows)
        if (window->IsKindOf(info) && !wxPendingDelete.Member(window))
            return dynamic_cast<wxDialog*>(window);
    return nullptr;
}

} // namespace testing_support
