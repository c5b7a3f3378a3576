// SPDX-License-Identifier: GPL-2.0-or-later
// The host's geodesy against cases worked out by hand.
#include <cmath>

#include <gtest/gtest.h>

#include "geo/navigation.h"
#include "host/compass_degrees.h"

namespace {

struct RangeCase {
    const char* what;
    GeoPoint from;
    GeoPoint to;
    double rangeNm;
    double bearingDeg;
    double bearingTolerance;
};

} // namespace

TEST(Navigation, RangeAndBearingOfHandWorkedCases) {
    const double cos53 = std::cos(53.0 * M_PI / 180.0);
    const RangeCase cases[] = {
        {"due east 1 NM on the equator: one minute of longitude", {0, 0}, {0, 1.0 / 60}, 1.0, 90.0, 1e-9},
        // The great circle leaves a parallel slightly north of east, by about half the longitude difference
        // times the sine of the latitude: 0.011 degrees here.
        {"due east 1 NM at 53 N", {53, 5}, {53, 5 + 1.0 / (60 * cos53)}, 1.0, 89.989, 0.002},
        {"due north 60 minutes of latitude", {50, 4}, {51, 4}, 60.0, 0.0, 1e-9},
        {"due south 30 minutes", {50, 4}, {49.5, 4}, 30.0, 180.0, 1e-9},
        {"due west 1 NM on the equator", {0, 0}, {0, -1.0 / 60}, 1.0, 270.0, 1e-9},
        {"across the antimeridian, east", {0, 179.99}, {0, -179.99}, 1.2, 90.0, 1e-9},
        // No direction at all: north, exactly, on every architecture.
        {"the same point", {53, 5}, {53, 5}, 0.0, 0.0, 0.0},
        {"the same point on the antimeridian, by either name", {-41.3, 180}, {-41.3, -180}, 0.0, 0.0, 0.0},
        {"the same point a turn of longitude apart", {60.1, 10}, {60.1, 370}, 0.0, 0.0, 0.0},
        {"the north pole from the north pole, by two meridians", {90, 0}, {90, 120}, 0.0, 0.0, 0.0},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(Navigation::DistanceNm(c.from, c.to), c.rangeNm, 1e-4);
        EXPECT_NEAR(Navigation::BearingDeg(c.from, c.to), c.bearingDeg, c.bearingTolerance);
    }
}

TEST(Navigation, DestinationGoesBackToWhereItCameFrom) {
    const GeoPoint start{53.18, 5.43};
    for (const double course : {0.0, 45.0, 90.0, 200.0, 359.0}) {
        SCOPED_TRACE(course);
        const GeoPoint end = Navigation::Destination(start, course, 12.5);
        EXPECT_NEAR(Navigation::DistanceNm(start, end), 12.5, 1e-9);
        EXPECT_NEAR(Navigation::BearingDeg(start, end), course, 1e-6);
    }
    const GeoPoint wrapped = Navigation::Destination({0, 179.99}, 90.0, 1.2);
    EXPECT_NEAR(wrapped.lonDeg, -179.99, 1e-9) << "longitudes stay within -180 to 180";
}

TEST(Navigation, ClosestApproachOfHandWorkedCases) {
    struct Case {
        const char* what;
        GeoPoint target;
        Motion own;
        Motion targetMotion;
        double cpaNm;
        double tcpaMinutes;
    };
    // Own ship on the equator at 0 E; 6 NM east is 0.1 degrees of longitude there.
    const Case cases[] = {
        // Relative motion (-10, -10) kn from (6, 0) NM: closest after 60/200 h = 18 min at (3, -3) NM.
        {"crossing from starboard", {0, 0.1}, {0, 10}, {270, 10}, 3 * std::sqrt(2.0), 18.0},
        {"head on from 5 NM north", {5.0 / 60, 0}, {0, 10}, {180, 10}, 0.0, 15.0},
        // The target runs away ahead: the closest approach lay 12 minutes back.
        {"opening ahead", {2.0 / 60, 0}, {0, 10}, {0, 20}, 0.0, -12.0},
        {"keeping station abeam", {0, 0.1}, {0, 10}, {0, 10}, 6.0, 0.0},
        {"both stopped", {0, 0.1}, {0, 0}, {90, 0}, 6.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Approach approach = Navigation::ClosestApproach({0, 0}, c.own, c.target, c.targetMotion);
        EXPECT_NEAR(approach.cpaNm, c.cpaNm, 1e-3);
        EXPECT_NEAR(approach.tcpaMinutes, c.tcpaMinutes, 1e-2);
    }
}

TEST(Navigation, NormalisedAngles) {
    const double cases[][2] = {{-90, 270}, {360, 0}, {725, 5}, {0, 0}, {359.5, 359.5}, {-1e-20, 0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(NormaliseDeg(c[0]), c[1]) << c[0];
}
