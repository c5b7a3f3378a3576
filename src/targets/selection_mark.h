// SPDX-License-Identifier: GPL-2.0-or-later
// The corner brackets over the selected target's symbol, as radar sets mark a picked target.
#pragma once

#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/gdicmn.h>

class SelectionMark {
public:
    // How far the brackets stand off the icon, and the length of each bracket's arms, pixels.
    static constexpr int kStandOff = 3;
    static constexpr int kArm = 5;

    // The square the brackets frame around an icon's rectangle.
    static wxRect Around(const wxRect& icon);
    // Draws the four brackets around `icon`, two pixels thick; leaves its pen and brush on the DC.
    static void Draw(wxDC& dc, const wxRect& icon, const wxColour& colour);
};
