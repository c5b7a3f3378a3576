// SPDX-License-Identifier: GPL-2.0-or-later
// Dead reckoning of own ship and its position fix.
#include "own_ship.h"

#include <ctime>

namespace {
constexpr double kSecondsPerHour = 3600.0;
constexpr int kSatellitesInView = 9;
} // namespace

void OwnShip::Advance(double seconds) {
    // Written as negated comparisons so that NaN, like zero or a negative value, leaves the
    // position untouched.
    if (!(seconds > 0.0) || !(motion.speedKnots > 0.0))
        return;
    // Knots times hours gives nautical miles: 12 knots for 300 s is 12 * 300 / 3600 = 1.
    position = Navigation::Destination(position, motion.courseDeg, motion.speedKnots * seconds / kSecondsPerHour);
}

PlugIn_Position_Fix OwnShip::Fix() const {
    PlugIn_Position_Fix fix{};
    fix.lat = position.latDeg;
    fix.lon = position.lonDeg;
    fix.cog = motion.courseDeg;
    fix.sog = motion.speedKnots;
    fix.var = 0.0;
    // The time of this call, not of the last move.
    fix.fixTime = std::time(nullptr);
    fix.nSats = kSatellitesInView;
    return fix;
}
