// SPDX-License-Identifier: GPL-2.0-or-later
// Own ship's fixes, dead reckoning and the position fix plug-ins get.
#include "own_ship.h"
#include "host/compass_degrees.h"

#include <cmath>
#include <ctime>
#include <limits>

namespace {
constexpr double kSecondsPerHour = 3600.0;
constexpr int kSatellitesInView = 9;
constexpr double kMaxLatDeg = 90.0;
constexpr double kMaxLonDeg = 180.0;

// NaN never equals itself, so the second test is what lets two unknown values count as the same.
bool Same(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}
} // namespace

OwnShip::FixVerdict OwnShip::Take(const GeoPoint& fixPosition, double courseDeg, double speedKnots, double nowSeconds) {
    // The negated comparisons refuse not-a-number along with the out-of-range.
    if (!(std::fabs(fixPosition.latDeg) <= kMaxLatDeg) || !(std::fabs(fixPosition.lonDeg) <= kMaxLonDeg))
        return FixVerdict::kBadPosition;
    // NaN gets through, since it marks a course the fix did not carry. A finite course of any size
    // also gets through and is normalised when stored.
    if (std::isinf(courseDeg))
        return FixVerdict::kBadCourse;
    if (!std::isnan(speedKnots) && !(speedKnots >= 0.0 && speedKnots < kImpossibleSpeedKnots))
        return FixVerdict::kBadSpeed;
    // Nothing is stored until all the checks have passed, so a refused fix cannot leave half an
    // update behind.
    position = fixPosition;
    hasFix = true;
    if (!std::isnan(courseDeg)) {
        motion.courseDeg = NormaliseDeg(courseDeg);
        courseKnown = true;
        // Stamped only when a course came, so a run of position-only fixes still lets Age expire
        // it; speed has its own stamp.
        m_courseHeardSeconds = nowSeconds;
    }
    if (!std::isnan(speedKnots)) {
        motion.speedKnots = speedKnots;
        speedKnown = true;
        m_speedHeardSeconds = nowSeconds;
    }
    return FixVerdict::kTaken;
}

void OwnShip::Age(double nowSeconds) {
    // Exactly 10 seconds still counts as known: a course heard at 100 holds at 110 and is unknown
    // at 110.5. The value in motion stays.
    if (nowSeconds - m_courseHeardSeconds > kMotionTimeoutSeconds)
        courseKnown = false;
    if (nowSeconds - m_speedHeardSeconds > kMotionTimeoutSeconds)
        speedKnown = false;
}

Motion OwnShip::KnownMotion() const {
    constexpr double kUnknown = std::numeric_limits<double>::quiet_NaN();
    return Motion{courseKnown ? motion.courseDeg : kUnknown, speedKnown ? motion.speedKnots : kUnknown};
}

void OwnShip::Advance(double seconds) {
    // Written negated so that NaN stops here too. The test reads motion, not KnownMotion, so dead
    // reckoning carries on with the last values after they count as unknown.
    if (!(seconds > 0.0) || !(motion.speedKnots > 0.0))
        return;
    // Knots times hours gives nautical miles: 12 knots for 300 seconds is 1 mile.
    position = Navigation::Destination(position, motion.courseDeg, motion.speedKnots * seconds / kSecondsPerHour);
}

PlugIn_Position_Fix OwnShip::Fix() const {
    PlugIn_Position_Fix fix{};
    fix.lat = position.latDeg;
    fix.lon = position.lonDeg;
    const Motion known = KnownMotion();
    fix.cog = known.courseDeg;
    fix.sog = known.speedKnots;
    fix.var = 0.0;
    fix.fixTime = std::time(nullptr);
    fix.nSats = kSatellitesInView;
    return fix;
}

bool OwnShip::SameFix(const PlugIn_Position_Fix& a, const PlugIn_Position_Fix& b) {
    return Same(a.lat, b.lat) && Same(a.lon, b.lon) && Same(a.cog, b.cog) && Same(a.sog, b.sog);
}
