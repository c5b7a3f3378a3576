// SPDX-License-Identifier: GPL-2.0-or-later
// The factors between degrees and radians, for the host and its plug-ins alike: the exact ones and the scope's.
#pragma once

struct AngleUnits {
    // Pi as near as a double holds it, for everything that is worked out rather than drawn.
    static constexpr double kPi = 3.14159265358979323846;
    static constexpr double kDegreesToRadians = kPi / 180.0;
    static constexpr double kRadiansToDegrees = 180.0 / kPi;

    // Pi cut off after its twelfth decimal, 3.141592653589: the radar scope has always placed its targets, own
    // ship's marks and the bearing line with it. Exact pi moves a point by a pixel wherever a product falls
    // close to a whole number, so the scope keeps it, and every picture keeps its pixels.
    static constexpr double kScopePi = 3.141592653589;
    static constexpr double kScopeDegreesToRadians = kScopePi / 180.0;
    static constexpr double kScopeRadiansToDegrees = 180.0 / kScopePi;
    static constexpr double kScopeQuarterTurn = kScopePi / 2.0;
};
