// SPDX-License-Identifier: GPL-2.0-or-later
// The host's translations, the plug-in and its radar window around each unit test of the texts.
#include "support/translated_plugin_test.h"

#include <wx/translation.h>

namespace testing_support {

void TranslatedPluginTest::TearDown() {
    if (plugin != nullptr) {
        if (plugin->m_radarFrame != nullptr)
            plugin->m_radarFrame->Close(true);
        PumpEvents();
        destroy_pi(plugin);
    }
    wxTranslations::Set(nullptr);
    HostTest::TearDown();
}

RadarFrame* TranslatedPluginTest::Open(const wxString& language) {
    if (!language.empty()) {
        auto* const translations = new wxTranslations;
        translations->SetLanguage(language);
        wxTranslations::Set(translations);
    }
    plugin = static_cast<skarvo_pi*>(create_pi(nullptr));
    plugin->Init();
    plugin->OnToolbarToolCallback(plugin->m_toolId);
    RadarFrame* const frame = plugin->m_radarFrame;
    if (frame != nullptr) {
        EXPECT_TRUE(WaitFor([frame] { return frame->IsShownOnScreen(); }));
    }
    return frame;
}

} // namespace testing_support
