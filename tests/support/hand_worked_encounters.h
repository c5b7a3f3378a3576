// SPDX-License-Identifier: GPL-2.0-or-later
// Encounters whose closest approach is worked out by hand, for the host's alarms and the plug-in's details alike.
#pragma once

#include <cmath>
#include <limits>
#include <vector>

#include "geo/navigation.h"
#include "traffic/target_tracker.h"

namespace testing_support {

// Own ship on the equator; the target placed by bearing and range from it. Under the host's default limits: CPA
// 0.5 NM within 20 minutes, and no CPA below 0.5 kn of relative speed.
struct HandWorkedEncounter {
    const char* what;
    Motion own;
    double bearingDeg, rangeNm;
    Motion target;
    double cpaNm, tcpaMinutes; // not a number: none computed
    int state;
};

inline std::vector<HandWorkedEncounter> HandWorkedEncounters() {
    constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
    const double diagonal = 2.0 * std::sqrt(2.0);
    return {
        // Closing at 20 kn from 5 NM.
        {"head-on", {0, 10}, 0, 5, {180, 10}, 0.0, 15.0, kAlertDanger},
        // From (2, 2) NM with relative motion (-10, -10) kn: both reach the same point in 12 minutes.
        {"crossing from starboard", {0, 10}, 45, diagonal, {270, 10}, 0.0, 12.0, kAlertDanger},
        // From (6, 0) NM with (-10, -10) kn: closest after 18 minutes at (3, -3).
        {"crossing clear", {0, 10}, 90, 6, {270, 10}, 3.0 * std::sqrt(2.0), 18.0, kAlertNone},
        // 0.2 NM to starboard and 1 NM ahead, made good at 10 kn: abeam in 6 minutes.
        {"overtaking",
         {0, 15},
         std::atan2(0.2, 1.0) * 180.0 / M_PI,
         std::hypot(0.2, 1.0),
         {0, 5},
         0.2,
         6.0,
         kAlertDanger},
        // The target draws away ahead: its closest approach lay 6 minutes back, 0.3 NM abeam.
        {"drawing away",
         {0, 5},
         std::atan2(0.3, 1.0) * 180.0 / M_PI,
         std::hypot(0.3, 1.0),
         {0, 15},
         0.3,
         -6.0,
         kAlertNone},
        // No relative motion: nothing to compute (this used to alarm with TCPA 0 and the range as CPA).
        {"parallel at equal speed, 0.3 NM abeam", {0, 10}, 90, 0.3, {0, 10}, kNone, kNone, kAlertNone},
        {"both moored, 0.3 NM apart", {0, 0}, 200, 0.3, {0, 0}, kNone, kNone, kAlertNone},
        // GPS noise of a moored own ship: 0.099 kn on 000, a moored vessel 0.03 NM ahead.
        {"both moored, own GPS drifting", {0, 0.099}, 10, 0.03, {0, 0}, kNone, kNone, kAlertNone},
        // Exactly the least relative speed, in every bit: a moored own ship, a target coming at 0.5 kn from
        // 0.05 NM ahead. At the limit the approach is computed.
        {"exactly 0.5 kn relative speed", {0, 0}, 0, 0.05, {180, 0.5}, 0.0, 6.0, kAlertDanger},
        // Berthing: 0.6 kn towards a moored vessel 0.05 NM ahead is enough relative motion: 5 minutes.
        {"berthing at 0.6 kn", {0, 0.6}, 0, 0.05, {0, 0}, 0.0, 5.0, kAlertDanger},
        {"berthing at 0.4 kn: below the limit", {0, 0.4}, 0, 0.05, {0, 0}, kNone, kNone, kAlertNone},
        {"own course unknown", {kNone, 10}, 0, 5, {180, 10}, kNone, kNone, kAlertNone},
        {"own speed unknown", {0, kNone}, 0, 5, {180, 10}, kNone, kNone, kAlertNone},
        {"target's course not available", {0, 10}, 0, 5, {kNone, 10}, kNone, kNone, kAlertNone},
        // A vessel making no way has no velocity, whatever its (missing) course.
        {"moored target without a course, own ship closing", {0, 10}, 0, 2, {kNone, 0}, 0.0, 12.0, kAlertDanger},
    };
}

} // namespace testing_support
