// SPDX-License-Identifier: GPL-2.0-or-later
// One target as the target pass places it on the canvas: everything drawing it and describing it needs.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include "closest_approach.h"

// Worked out from the view and the host's record before anything is drawn, and kept after the repaint as plain
// copies, so that the pointer can be answered once the host's list is gone.
struct PlacedTarget {
    // The target's point and its icon's rectangle on the canvas.
    wxPoint at;
    wxRect icon;
    // The course vector's end, and the rate-of-turn tick's from there, where they are drawn.
    bool vectorShown = false;
    wxPoint vectorEnd;
    bool tickShown = false;
    wxPoint tickEnd;
    // The angle the icon is turned by (radians, counter-clockwise), and whether it is turned at all.
    double turn = 0.0;
    bool courseKnown = false;
    // The alert state and class the symbol is drawn in.
    int shownState = 0;
    int targetClass = 0;

    wxString label; // as the scope's label shows it, also where the label was left out
    bool labelShown = true;
    wxPoint labelAt; // the text's top left corner
    wxRect labelBox; // where the label was placed clear of the rest; empty where it was not placed

    // Copies of the record's values, for the target details.
    int identity = 0;
    wxString callSign;
    double rangeNm = 0.0;
    double bearingDeg = 0.0;
    double speedKnots = 0.0;
    double courseDeg = 0.0;
    int rateOfTurn = 0;
    int alertState = 0;
    // Seconds since the host last heard the target, as the host gives it; not a number where it gives none.
    double lastHeardSeconds = 0.0;
    // Worked out with own course and speed as they were at that repaint.
    ClosestApproach approach;
};
