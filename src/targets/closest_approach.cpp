// SPDX-License-Identifier: GPL-2.0-or-later
// Closest approach from relative position and relative velocity in the plane.
#include "closest_approach.h"

#include <cmath>

#include "host/ais_target_snapshot.h"
#include "host/angle_units.h"

namespace {

constexpr double kMinutesPerHour = 60.0;

bool KnownCourse(double courseDeg) {
    return std::isfinite(courseDeg);
}

bool KnownSpeed(double speedKnots) {
    return std::isfinite(speedKnots) && speedKnots >= 0.0;
}

struct Velocity {
    double east = 0.0;
    double north = 0.0;
};

// Knots east and north; a vessel that makes no way has none, whatever its course.
Velocity VelocityOf(double courseDeg, double speedKnots) {
    if (speedKnots == 0.0)
        return {};
    const double course = courseDeg * AngleUnits::kDegreesToRadians;
    return {speedKnots * std::sin(course), speedKnots * std::cos(course)};
}

} // namespace

ClosestApproach ClosestApproach::Of(double rangeNm, double bearingDeg, double targetCourseDeg, double targetSpeedKnots,
                                    double ownCourseDeg, double ownSpeedKnots) {
    ClosestApproach approach;
    approach.m_verdict = Verdict::kNotPlaced;
    if (!std::isfinite(rangeNm) || !std::isfinite(bearingDeg))
        return approach;
    approach.m_verdict = Verdict::kOwnCourseUnknown;
    if (!KnownCourse(ownCourseDeg))
        return approach;
    approach.m_verdict = Verdict::kOwnSpeedUnknown;
    if (!KnownSpeed(ownSpeedKnots))
        return approach;
    // A target at rest needs no course to have no velocity.
    approach.m_verdict = Verdict::kTargetCourseUnknown;
    if (!KnownCourse(targetCourseDeg) && targetSpeedKnots != 0.0)
        return approach;
    approach.m_verdict = Verdict::kTargetSpeedUnknown;
    if (!KnownSpeed(targetSpeedKnots))
        return approach;

    const Velocity own = VelocityOf(ownCourseDeg, ownSpeedKnots);
    const Velocity target = VelocityOf(targetCourseDeg, targetSpeedKnots);
    const double vEast = target.east - own.east;
    const double vNorth = target.north - own.north;
    const double speedSquared = vEast * vEast + vNorth * vNorth;
    approach.m_verdict = Verdict::kNoRelativeMotion;
    // Not a square of the limit: at exactly the limit the host computes, and so must this.
    if (!(std::sqrt(speedSquared) >= kLeastRelativeSpeedForCpaKnots))
        return approach;

    const double bearing = bearingDeg * AngleUnits::kDegreesToRadians;
    const double east = rangeNm * std::sin(bearing);
    const double north = rangeNm * std::cos(bearing);
    const double hours = -(east * vEast + north * vNorth) / speedSquared;
    const double cpa = std::hypot(east + vEast * hours, north + vNorth * hours);
    // Ranges far beyond any AIS reception overflow the products.
    if (!std::isfinite(cpa) || !std::isfinite(hours)) {
        approach.m_verdict = Verdict::kNotPlaced;
        return approach;
    }
    approach.m_verdict = Verdict::kComputed;
    approach.m_cpaNm = cpa;
    approach.m_tcpaMinutes = hours * kMinutesPerHour;
    approach.m_ownAtCpa = {own.east * hours, own.north * hours};
    approach.m_targetAtCpa = {east + target.east * hours, north + target.north * hours};
    return approach;
}
