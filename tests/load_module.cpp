// SPDX-License-Identifier: GPL-2.0-or-later
// Loads the built module as the host does and drives it through its whole lifecycle.
#include <dlfcn.h>

#include "support/loaded_module_test.h"

namespace {

using ModuleTest = testing_support::LoadedModuleTest;

} // namespace

// Looking up through the module's handle searches the module and the libraries it depends on, not
// the test program, so a null result shows that the module exports no such name itself.
TEST_F(ModuleTest, ExportsOnlyTheEntryPoints) {
    EXPECT_EQ(dlsym(handle, "_ZN9skarvo_pi4InitEv"), nullptr) << "plug-in internals stay hidden";
    EXPECT_EQ(dlsym(handle, "InsertPlugInTool"), nullptr) << "the services come from the host, not the module";
}

TEST_F(ModuleTest, LifecycleThroughTheHostInterface) {
    ServiceRecorder& host = Host();
    // In place before create, so that a request made as early as Init already finds the five
    // targets.
    host.hasTargets = true;
    host.targets.resize(5);

    orvenna_plugin* const plugin = create(nullptr);
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->Init(), 3868);
    EXPECT_EQ(plugin->GetAPIVersionMajor(), 1);
    EXPECT_EQ(plugin->GetAPIVersionMinor(), 8);
    EXPECT_EQ(plugin->GetCommonName(), "Skarvo");
    ASSERT_NE(plugin->GetPlugInBitmap(), nullptr);
    EXPECT_EQ(plugin->GetPlugInBitmap()->GetWidth(), 32);
    ASSERT_EQ(host.Tools().size(), 1u);
    ASSERT_NE(host.Tools()[0].bitmap, nullptr);
    EXPECT_TRUE(host.Tools()[0].bitmap->IsOk());

    wxString sentence = "!AIVDM,1,1,,B,13aGua?P00PHfERNFruh0?vN289E,0*35";
    for (int i = 0; i < 3; ++i)
        plugin->SetAISSentence(sentence);
    // The recorder is not cleared on the way, so the count covers everything since create, not the
    // three sentences alone.
    EXPECT_EQ(host.targetArrayRequests, 4);

    EXPECT_TRUE(plugin->DeInit());
    destroy(plugin);
    // destroy has to accept null, as a plain delete does.
    destroy(nullptr);
}
