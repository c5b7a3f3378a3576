// SPDX-License-Identifier: GPL-2.0-or-later
// The host's named colours of each colour scheme, and the recolouring of windows that DimeWindow does.
#pragma once

#include <wx/colour.h>
#include <wx/string.h>
#include <wx/window.h>

#include "host/plugin_records.h"

namespace SchemeColours {

// The host colour of a name for a scheme; invalid for an unknown name.
wxColour Named(PI_ColorScheme scheme, const wxString& name);

// Recolours a window tree for `scheme`; windows without a native window are left alone.
void Dime(wxWindow* window, PI_ColorScheme scheme);

} // namespace SchemeColours
