// SPDX-License-Identifier: GPL-2.0-or-later
// A dozen AIS targets of every kind the radar window draws, spread so that no icon covers another at 4 NM.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "host/ais_target_snapshot.h"

namespace testing_support {

inline AisTargetSnapshot FleetTarget(int identity, const std::string& name, int targetClass, int alertState,
                                     double rangeNm, double bearingDeg, double courseDeg, double speedKnots,
                                     int rateOfTurn = 0) {
    AisTargetSnapshot t{};
    t.identity = identity;
    t.targetClass = targetClass;
    t.alertState = alertState;
    t.rangeNm = rangeNm;
    t.bearingDeg = bearingDeg;
    t.courseDeg = courseDeg;
    t.headingDeg = courseDeg;
    t.speedKnots = speedKnots;
    t.rateOfTurn = rateOfTurn;
    std::memcpy(t.nameText, name.data(), std::min(name.size(), sizeof t.nameText));
    return t;
}

// Classes: 0 class A, 1 class B, 3 fixed (base) station. Alert states: 0 normal, 1 alarm, 2 lost.
inline std::vector<AisTargetSnapshot> SampleFleet() {
    return {
        FleetTarget(257100001, "NORDLYS@@@@@@@", 0, 0, 1.2, 40, 200, 12.0, 20), // turning to starboard
        FleetTarget(257100002, "SKAGEN", 1, 0, 2.5, 100, 300, 6.0, -15),        // class B, turning to port
        FleetTarget(257100003, "HAVGULL", 0, 1, 1.0, 200, 20, 15.0),            // alarm
        FleetTarget(257012345, "Unknown", 0, 0, 3.0, 300, 120, 8.0),            // labelled by its MMSI
        FleetTarget(257100005, "LOST ONE", 0, 2, 3.3, 160, 90, 3.0),            // lost
        FleetTarget(2570001, "FLORO RADIO", 3, 0, 2.2, 20, 0, 0.0),             // base station
        FleetTarget(257100007, "KAI BATEN@@@", 0, 0, 1.3, 250, 0, 0.0),         // moored
        FleetTarget(257100008, "STRIL@ @", 0, 0, 3.6, 60, 240, 9.0),
        FleetTarget(257100009, "TUG 7", 1, 1, 2.0, 330, 150, 7.0, 50), // class B, alarm, turning
        FleetTarget(257100010, "FERJA", 0, 0, 1.8, 140, 320, 11.0),
        FleetTarget(2570002, "BASE 2", 3, 0, 4.4, 235, 0, 0.0),      // outside the outer ring, within the cut-off
        FleetTarget(257100012, "GHOST@@@@", 0, 2, 0.5, 95, 10, 0.1), // lost, too slow for a vector
    };
}

} // namespace testing_support
