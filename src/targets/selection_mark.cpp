// SPDX-License-Identifier: GPL-2.0-or-later
// Draws the selection's corner brackets.
#include "selection_mark.h"

#include <wx/pen.h>

wxRect SelectionMark::Around(const wxRect& icon) {
    return icon.Inflate(kStandOff, kStandOff);
}

void SelectionMark::Draw(wxDC& dc, const wxRect& icon, const wxColour& colour) {
    const wxRect r = Around(icon);
    dc.SetPen(wxPen(colour, 2, wxPENSTYLE_SOLID));
    const int left = r.GetLeft();
    const int top = r.GetTop();
    const int right = r.GetRight();
    const int bottom = r.GetBottom();
    for (const int x : {left, right}) {
        const int inward = x == left ? kArm : -kArm;
        for (const int y : {top, bottom}) {
            const int down = y == top ? kArm : -kArm;
            dc.DrawLine(x, y, x + inward, y);
            dc.DrawLine(x, y, x, y + down);
        }
    }
}
