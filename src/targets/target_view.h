// SPDX-License-Identifier: GPL-2.0-or-later
// What one target pass draws the host's targets for, as plain values.
#pragma once

#include <limits>
#include <memory>
#include <vector>

#include <wx/gdicmn.h>

#include "scope/scope_geometry.h"
#include "target_palette.h"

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
    // Vectors relative to own ship in place of those over ground.
    bool relativeVectors = false;
    // Targets in alarm drawn last and every label placed where it covers no symbol and no other label, or left
    // out; off, everything is drawn in the list's order with the labels at their usual place.
    bool keepLabelsClear = false;
    // With labels kept clear, where no label goes either: the boxes of the scope's captions on the canvas.
    std::vector<wxRect> obstacles;
    // A thick ring around each target in alarm and a cross through each the host has lost, so that shape tells
    // them apart where colour does not; the ring is left out for the dark half of a flash.
    bool markDangerous = false;
    bool dangerRingShown = true;
    // A dimmed scheme's colours and pictures; null by day, which draws the shared tables' own.
    std::shared_ptr<const TargetPalette> palette;
};
