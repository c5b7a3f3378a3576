// SPDX-License-Identifier: GPL-2.0-or-later
// The first step of the target pass: one host record and the view turned into a placed target.
#pragma once

#include <limits>
#include <optional>

#include <wx/gdicmn.h>
#include <wx/string.h>

#include "placed_target.h"

class TargetPalette;

// Only values in, a value out: nothing is measured and nothing drawn, so the pass can lay every target out
// before it draws one, and what it draws is exactly what it laid out.
class TargetLayout {
public:
    // What places every target of a pass alike.
    struct View {
        // The scope's centre and the radius of its outer ring, in canvas pixels.
        wxPoint centre;
        int radius = 0;
        // Nautical miles the outer ring stands for (> 0) and the display's up direction (degrees).
        double rangeNm = 0.0;
        double headingDeg = 0.0;
        bool showCog = true;
        int cogMinutes = 6;
        // Own course (degrees) and speed (knots), not a number when unknown, for the closest approaches.
        double ownCourseDeg = std::numeric_limits<double>::quiet_NaN();
        double ownSpeedKnots = std::numeric_limits<double>::quiet_NaN();
        // Vectors relative to own ship: the target's velocity less own ship's, without the turn tick; none while
        // own course or speed is unknown.
        bool relativeVectors = false;
        // The pictures the icons are the size of: a dimmed scheme's, or null for the day's tables.
        const TargetPalette* palette = nullptr;
        // The point of the triangle it turns about.
        wxPoint pivot = Pivot();
    };
    // One target's values.
    struct Record {
        int identity = 0;
        wxString name; // its AIS padding removed
        wxString callSign;
        double rangeNm = 0.0;
        double bearingDeg = 0.0;
        double courseDeg = 0.0;
        double speedKnots = 0.0;
        int targetClass = 0;
        int alertState = 0; // as the host gave it
        int shownState = 0; // the one it is drawn in, 0 to 2
        int rateOfTurn = 0;
    };

    // Where the target goes, its label at its usual place; nothing when it lies at or beyond 1.4 times the
    // range, or has no place on the canvas.
    static std::optional<PlacedTarget> Place(const View& view, const Record& record);
    // The label as the scope writes it: the name, or the MMSI where the name is unknown.
    static wxString LabelOf(const wxString& name, int identity);
    // Whether relative vectors can be drawn: own speed is known, and so is own course where own ship moves.
    static bool OwnMotionKnown(double ownCourseDeg, double ownSpeedKnots);
    // The triangles' pivot: the centre of the day's first picture.
    static wxPoint Pivot();
};
