// SPDX-License-Identifier: GPL-2.0-or-later
// Spherical range, bearing and dead reckoning, and CPA/TCPA in the local tangent plane.
#include "navigation.h"
#include "host/angle_units.h"
#include "host/compass_degrees.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kDegToRad = AngleUnits::kDegreesToRadians;
constexpr double kRadToDeg = AngleUnits::kRadiansToDegrees;
constexpr double kMinutesPerHour = 60.0;
constexpr double kPoleDeg = 90.0;
// Relative speeds below this are treated as none: the distance then stays what it is.
constexpr double kStillKnots = 1e-9;

double Radians(double degrees) {
    return degrees * kDegToRad;
}

// East and north components of a motion, knots.
void Velocity(const Motion& motion, double* east, double* north) {
    if (motion.speedKnots == 0.0) {
        *east = 0.0;
        *north = 0.0;
        return;
    }
    const double course = Radians(motion.courseDeg);
    *east = motion.speedKnots * std::sin(course);
    *north = motion.speedKnots * std::cos(course);
}

} // namespace

double Navigation::DistanceNm(const GeoPoint& from, const GeoPoint& to) {
    const double lat1 = Radians(from.latDeg);
    const double lat2 = Radians(to.latDeg);
    const double dLat = lat2 - lat1;
    const double dLon = Radians(to.lonDeg - from.lonDeg);
    // Haversine: well conditioned for the short distances AIS deals in.
    const double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
                     std::cos(lat1) * std::cos(lat2) * std::sin(dLon / 2) * std::sin(dLon / 2);
    return 2.0 * kEarthRadiusNm * std::asin(std::min(1.0, std::sqrt(h)));
}

double Navigation::BearingDeg(const GeoPoint& from, const GeoPoint& to) {
    // A point seen from itself (the same pole, or longitudes a turn apart, included) has no direction: north on
    // every machine, decided before rounding can leave a residue whose sign atan2 would turn into one.
    const bool samePole = std::fabs(from.latDeg) == kPoleDeg && from.latDeg == to.latDeg;
    if (samePole || (from.latDeg == to.latDeg && NormaliseDeg(to.lonDeg - from.lonDeg) == 0.0))
        return 0.0;
    const double lat1 = Radians(from.latDeg);
    const double lat2 = Radians(to.latDeg);
    const double dLon = Radians(to.lonDeg - from.lonDeg);
    const double y = std::sin(dLon) * std::cos(lat2);
    const double x = std::cos(lat1) * std::sin(lat2) - std::sin(lat1) * std::cos(lat2) * std::cos(dLon);
    if (x == 0.0 && y == 0.0)
        return 0.0;
    return NormaliseDeg(std::atan2(y, x) * kRadToDeg);
}

GeoPoint Navigation::Destination(const GeoPoint& start, double courseDeg, double distanceNm) {
    const double lat1 = Radians(start.latDeg);
    const double lon1 = Radians(start.lonDeg);
    const double course = Radians(courseDeg);
    const double arc = distanceNm / kEarthRadiusNm;
    const double lat2 = std::asin(std::sin(lat1) * std::cos(arc) + std::cos(lat1) * std::sin(arc) * std::cos(course));
    const double lon2 = lon1 + std::atan2(std::sin(course) * std::sin(arc) * std::cos(lat1),
                                          std::cos(arc) - std::sin(lat1) * std::sin(lat2));
    GeoPoint result;
    result.latDeg = lat2 * kRadToDeg;
    result.lonDeg = lon2 * kRadToDeg;
    // Back into [-180, 180) across the antimeridian.
    result.lonDeg = NormaliseDeg(result.lonDeg + 180.0) - 180.0;
    return result;
}

Approach Navigation::ClosestApproach(const GeoPoint& own, const Motion& ownMotion, const GeoPoint& target,
                                     const Motion& targetMotion) {
    // Target relative to own ship, east and north in nautical miles.
    const double range = DistanceNm(own, target);
    const double bearing = Radians(BearingDeg(own, target));
    const double east = range * std::sin(bearing);
    const double north = range * std::cos(bearing);

    // Relative velocity in knots.
    double ownEast = 0.0, ownNorth = 0.0, targetEast = 0.0, targetNorth = 0.0;
    Velocity(ownMotion, &ownEast, &ownNorth);
    Velocity(targetMotion, &targetEast, &targetNorth);
    const double vEast = targetEast - ownEast;
    const double vNorth = targetNorth - ownNorth;
    const double speedSquared = vEast * vEast + vNorth * vNorth;

    Approach approach;
    approach.relativeSpeedKnots = std::sqrt(speedSquared);
    if (std::isnan(speedSquared)) {
        approach.cpaNm = std::numeric_limits<double>::quiet_NaN();
        approach.tcpaMinutes = std::numeric_limits<double>::quiet_NaN();
        return approach;
    }
    if (!(speedSquared > kStillKnots * kStillKnots)) {
        approach.cpaNm = range;
        approach.tcpaMinutes = 0.0;
        return approach;
    }
    const double hours = -(east * vEast + north * vNorth) / speedSquared;
    const double cpaEast = east + vEast * hours;
    const double cpaNorth = north + vNorth * hours;
    approach.cpaNm = std::hypot(cpaEast, cpaNorth);
    approach.tcpaMinutes = hours * kMinutesPerHour;
    return approach;
}
