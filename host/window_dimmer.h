// SPDX-License-Identifier: GPL-2.0-or-later
// The stand-in host's dimming of windows for its colour schemes, as it dims its own dialogs.
#pragma once

#include <functional>

#include <wx/colour.h>
#include <wx/string.h>
#include <wx/window.h>

#include "host/plugin_records.h"

// Dusk and night give a window and every child the host's dialog background and text colours; day gives them
// back the toolkit's own. A window handed over before it has a native window (a dialog dimmed in its
// constructor) is dimmed when it is shown, for the scheme current then: by that time it has its controls.
class WindowDimmer {
public:
    using SchemeSource = std::function<PI_ColorScheme()>;
    using Palette = std::function<wxColour(PI_ColorScheme, const wxString&)>;

    WindowDimmer(SchemeSource scheme, Palette palette);

    void Dim(wxWindow* window) const;

private:
    void Recolour(wxWindow* window, PI_ColorScheme scheme) const;

    SchemeSource m_scheme;
    Palette m_palette;
};
