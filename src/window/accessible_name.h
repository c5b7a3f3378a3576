// SPDX-License-Identifier: GPL-2.0-or-later
// The names a screen reader reads for the radar window's parts, given to the toolkit's accessibility objects.
#pragma once

#include <wx/string.h>
#include <wx/window.h>

class AccessibleName {
public:
    // Gives `window` the name a screen reader reads for it. Where the port has no accessibility objects to name
    // (all but GTK here), nothing happens.
    static void Set(wxWindow* window, const wxString& name);
    // The name a screen reader reads for `window`; empty where the port has none.
    static wxString Of(wxWindow* window);
};
