// SPDX-License-Identifier: GPL-2.0-or-later
// The host's named colours of each colour scheme, and the recolouring of windows that DimeWindow does.
#pragma once

#include <functional>

#include <wx/colour.h>
#include <wx/string.h>
#include <wx/window.h>

#include "host/plugin_records.h"

namespace SchemeColours {

// The host colour of a name for a scheme; invalid for an unknown name.
wxColour Named(PI_ColorScheme scheme, const wxString& name);

// Recolours a window tree for `scheme`: dusk and night give every window the host's dialog background and text
// colours, day gives them back the toolkit's own. Windows without a native window are left alone.
void Dime(wxWindow* window, PI_ColorScheme scheme);

// The host's scheme of the moment.
using SchemeSource = std::function<PI_ColorScheme()>;

// Dime for the scheme `current` gives now. A window handed over before it has a native window (a dialog dimed
// in its constructor) is dimed whenever it is shown, for the scheme current then: by that time it has its
// controls, and a new window already has the toolkit's colours that day asks for.
void DimeNowOrWhenShown(wxWindow* window, const SchemeSource& current);

} // namespace SchemeColours
