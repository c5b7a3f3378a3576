// SPDX-License-Identifier: GPL-2.0-or-later
// Own ship's heading line and course vector on the scope.
#pragma once

#include <limits>
#include <vector>

#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/gdicmn.h>

#include "scope_geometry.h"

class OwnShipMarks {
public:
    // What the marks show of own ship.
    struct Values {
        // Course over ground (degrees) and speed over ground (knots) of the last fix; not a number when unknown.
        double courseDeg = std::numeric_limits<double>::quiet_NaN();
        double speedKnots = std::numeric_limits<double>::quiet_NaN();
        // Minutes of travel the vector stands for, as the targets' vectors.
        int vectorMinutes = 0;
        // The scheme palette's own-ship colour.
        wxColour colour;
    };

    // One solid line of the marks.
    struct Stroke {
        wxPoint from, to;
        int width = 1;
        wxColour colour;
    };
    // The lines Draw draws, in its order: none, the heading line, or the heading line and the vector.
    static std::vector<Stroke> Strokes(const ScopeGeometry& geometry, double rangeNm, double upDeg, const Values& own);

    // A solid heading line from the own-ship circle to the outer ring along own course, and the course vector
    // from the centre over it, on a scope whose up direction is `upDeg` and whose outer ring stands for
    // `rangeNm`. Nothing while own course is not a finite number; no vector at or below the targets' slow limit
    // or while own speed is not a number. Leaves its pen selected when it drew.
    static void Draw(wxDC& dc, const ScopeGeometry& geometry, double rangeNm, double upDeg, const Values& own);
};
