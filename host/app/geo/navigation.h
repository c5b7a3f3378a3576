// SPDX-License-Identifier: GPL-2.0-or-later
// Geodesy for the stand-in host: range and bearing between positions, dead reckoning and closest approach.
#pragma once

// A position in degrees, north and east positive.
struct GeoPoint {
    double latDeg = 0.0;
    double lonDeg = 0.0;
};

// Course over ground in degrees true and speed over ground in knots.
struct Motion {
    double courseDeg = 0.0;
    double speedKnots = 0.0;
};

// Closest point of approach: its distance and the time until it (negative once it lies in the past), and the
// speed of the target relative to own ship, which says how far the two can be trusted.
struct Approach {
    double cpaNm = 0.0;
    double tcpaMinutes = 0.0;
    double relativeSpeedKnots = 0.0;
};

// All distances in nautical miles on a sphere on which one minute of arc is one nautical mile, all angles in
// degrees true.
namespace Navigation {

inline constexpr double kEarthRadiusNm = 3437.746770784939; // 10800 / pi

// Great-circle distance.
double DistanceNm(const GeoPoint& from, const GeoPoint& to);
// Initial great-circle bearing from `from` towards `to`, in [0, 360); 0 when the two coincide.
double BearingDeg(const GeoPoint& from, const GeoPoint& to);
// The point `distanceNm` away along the great circle that leaves `start` on `courseDeg`.
GeoPoint Destination(const GeoPoint& start, double courseDeg, double distanceNm);
// Closest approach of two vessels keeping course and speed, computed in the local plane around `own`
// (good to a few metres within the tens of miles AIS reaches). Vessels that keep their distance have
// their approach now: TCPA 0 and the present distance as CPA. A vessel that makes no way has no velocity
// whatever its course says, even a course that is not a number; otherwise such a course gives NaN results.
Approach ClosestApproach(const GeoPoint& own, const Motion& ownMotion, const GeoPoint& target,
                         const Motion& targetMotion);
} // namespace Navigation
