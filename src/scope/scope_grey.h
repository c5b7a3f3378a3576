// SPDX-License-Identifier: GPL-2.0-or-later
// The scope's grey: rings, cross, letters and labels, and the targets the host has lost.
#pragma once

#include <wx/colour.h>

// A lost target takes the scope's own grey, so that it fades into the picture's furniture. A function rather
// than a shared object, so that tables built while the library loads never read it before it is built.
inline wxColour ScopeGrey() {
    constexpr unsigned char kLevel = 128;
    return {kLevel, kLevel, kLevel, wxALPHA_OPAQUE};
}
