// SPDX-License-Identifier: GPL-2.0-or-later
// Draws the selection's corner brackets.
#include "selection_mark.h"

#include "overlay_strokes.h"

wxRect SelectionMark::Around(const wxRect& icon) {
    return icon.Inflate(kStandOff, kStandOff);
}

void SelectionMark::Draw(wxDC& dc, const wxRect& icon, const wxColour& colour) {
    const wxRect r = Around(icon);
    OverlayStrokes strokes;
    // Each bracket two arms two pixels thick, reaching kArm pixels along the sides from the corner.
    constexpr int kThick = 2;
    const int right = r.GetRight() - kThick + 1;
    const int bottom = r.GetBottom() - kThick + 1;
    for (const int x : {r.GetLeft(), right})
        for (const int y : {r.GetTop(), bottom}) {
            strokes.Box({x == right ? right - kArm + kThick : x, y, kArm, kThick});
            strokes.Box({x, y == bottom ? bottom - kArm + kThick : y, kThick, kArm});
        }
    strokes.Draw(dc, colour);
}
