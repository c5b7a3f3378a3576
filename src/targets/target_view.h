// SPDX-License-Identifier: GPL-2.0-or-later
// What one target pass draws the host's targets for, as plain values.
#pragma once

#include <limits>

#include "scope/scope_geometry.h"

struct TargetView {
    // Only its centre and outer ring radius place the targets.
    ScopeGeometry geometry;
    // Nautical miles the outer ring stands for, > 0.
    double rangeNm = 0.0;
    // The scope's up direction, degrees: the own course, or 0 in north-up.
    double headingDeg = 0.0;
    // The host's AIS display settings.
    bool showMoored = true;
    double mooredMaxSpeedKnots = 0.0;
    bool showCog = true;
    int cogMinutes = 6;
    // Own course (degrees) and speed (knots) of the last fix, not a number when unknown: the closest approaches
    // are worked out from them.
    double ownCourseDeg = std::numeric_limits<double>::quiet_NaN();
    double ownSpeedKnots = std::numeric_limits<double>::quiet_NaN();
};
