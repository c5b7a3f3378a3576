// SPDX-License-Identifier: GPL-2.0-or-later
// The fixture of the unit tests that start the plug-in in a language and open its radar window.
#pragma once

#include <wx/string.h>

#include "plugin/skarvo_pi.h"
#include "support/test_app.h"
#include "window/radar_frame.h"

namespace testing_support {

// The host's translations are set before the plug-in starts, as the host sets them before it loads one; the
// window still open at the end is closed and the plug-in destroyed.
class TranslatedPluginTest : public HostTest {
protected:
    void TearDown() override;

    // The host's translations for the language (none for an empty code), then the plug-in started on them and
    // its window opened; null when the tool opened none.
    RadarFrame* Open(const wxString& language);

    skarvo_pi* plugin = nullptr;
};

} // namespace testing_support
