// SPDX-License-Identifier: GPL-2.0-or-later
// Everything one picture of the scope shows, as plain values.
#pragma once

#include <wx/colour.h>
#include <wx/string.h>

#include "own_ship_marks.h"
#include "scope_captions.h"
#include "scope_geometry.h"
#include "scope_palette.h"
#include "scope_text_colours.h"

struct ScopeView {
    ScopeGeometry geometry;
    double rangeNm = 0.0;
    // False: course up, the own course at the top.
    bool northUp = true;
    // Own course over ground, degrees.
    double ownCourseDeg = 0.0;
    bool bearingLineOn = false;
    // Degrees clockwise from the top of the scope, as the pointer set it.
    double bearingAngleDeg = 0.0;
    // The host's scope background for the current colour scheme.
    wxColour background;
    ScopeTextColours text{ScopePalette::Grey()};
    // The rings, the cross, own ship and the bearing line: the scope's grey, or in a dimmed scheme a colour that
    // stands out from its background.
    wxColour lines = ScopePalette::Grey();
    ScopeCaptions captions;
    // Whether the captions' relative-vectors line is written, at the lower left in the labels' size.
    bool relativeVectorsWanting = false;
    // The safe-distance ring's radius (0: none) and colour; left out where it lies beyond the outer ring.
    double safeDistanceNm = 0.0;
    wxColour safeDistance;
    // Own ship's course line and vector, drawn only when on, over the targets.
    bool ownShipMarksOn = false;
    OwnShipMarks::Values ownShip;
    // A caption line saying that the position fixes have stopped; empty while they come, and before the first.
    wxString fixWarning;
};
