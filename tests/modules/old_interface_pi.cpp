// SPDX-License-Identifier: GPL-2.0-or-later
// A plug-in of an older interface generation (1.6), which the host must refuse without driving it.
#include "host/orvenna_plugin.h"

namespace {

class OldInterfacePlugin : public orvenna_plugin {
public:
    using orvenna_plugin::orvenna_plugin;
    int GetAPIVersionMajor() override { return 1; }
    int GetAPIVersionMinor() override { return 6; }
    // Reaching Init would mean the host drove a plug-in it does not support.
    int Init() override { __builtin_trap(); }
};

} // namespace

extern "C" __attribute__((visibility("default"))) orvenna_plugin* create_pi(void* host) {
    return new OldInterfacePlugin(host);
}
extern "C" __attribute__((visibility("default"))) void destroy_pi(orvenna_plugin* plugin) {
    delete plugin;
}
