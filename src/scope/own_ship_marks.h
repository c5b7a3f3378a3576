// SPDX-License-Identifier: GPL-2.0-or-later
// Own ship's heading line and course vector on the scope.
#pragma once

#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/gdicmn.h>

#include "host/plugin_records.h"

// Drawn from a plain value, so that a test can give any view and any own motion.
class OwnShipMarks {
public:
    struct View {
        wxPoint centre;
        int radius = 0;        // of the outer ring, pixels
        double rangeNm = 0.0;  // what the outer ring stands for, > 0
        double upDeg = 0.0;    // the display's up direction: own course in course-up, 0 in north-up
        int vectorMinutes = 0; // minutes of travel the vector stands for, as the targets' vectors
        wxColour colour;       // of both marks
    };

    // The marks' colour in a scheme: a hue of its own beside the targets' green, red and grey, and one that
    // stands out from the scope's background in that scheme.
    static wxColour ColourFor(PI_ColorScheme scheme);

    // A solid heading line from the own-ship circle to the outer ring along own course, and the course vector
    // from the centre over it. Nothing while own course is not a finite number; no vector at or below the
    // targets' slow limit or while own speed is not a number. Leaves its pen selected when it drew.
    static void Draw(wxDC& dc, const View& view, double ownCourseDeg, double ownSpeedKnots);
};
