// SPDX-License-Identifier: GPL-2.0-or-later
// Draws the scope without its targets from a plain view value onto any DC.
#pragma once

#include <wx/dc.h>

#include "scope_view.h"

class ScopePainter {
public:
    // Clears the DC and draws rings, cross, own ship, captions, orientation and the bearing line. Leaves the
    // scope font, the letters' text colour, the dotted pen and the outline brush selected: the targets are
    // drawn from that state.
    void Draw(wxDC& dc, const ScopeView& view) const;
};
