// SPDX-License-Identifier: GPL-2.0-or-later
// The host's picture of the AIS traffic: every target heard, own ship, and the records handed to plug-ins.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "host/ais_target_snapshot.h"
#include "navigation.h"

// The host's class values of a target.
enum TargetClass { kClassA = 0, kClassB = 1, kClassAidToNavigation = 2, kClassBaseStation = 3 };

// The host's alert states.
enum AlertState { kAlertNone = 0, kAlertDanger = 1, kAlertLost = 2 };

// AIS rate-of-turn value that means no information.
constexpr int kRateOfTurnUnknown = -128;

// One target as last heard.
struct TrackedTarget {
    int mmsi = 0;
    int targetClass = kClassA;
    int navStatus = 15; // AIS "not defined"
    bool hasPosition = false;
    GeoPoint position;
    Motion motion;
    double headingDeg = 511.0; // AIS "not available"
    int rateOfTurn = kRateOfTurnUnknown;
    std::string name = "Unknown";
    std::string callSign;
    double lastHeardSeconds = 0.0; // on the tracker's clock
};

// When a target alarms, turns lost and is forgotten.
struct TrackerLimits {
    double cpaNm = 0.5;
    double tcpaMinutes = 20.0;
    double lostAfterSeconds = 180.0;
    double dropAfterSeconds = 600.0;
};

// Keyed by MMSI. Time is whatever monotonic seconds the caller uses; only differences matter.
class TargetTracker {
public:
    TrackerLimits limits;

    void SetOwnShip(const GeoPoint& position, const Motion& motion);
    bool HasOwnShip() const { return m_hasOwnShip; }
    const GeoPoint& OwnPosition() const { return m_ownPosition; }
    const Motion& OwnMotion() const { return m_ownMotion; }

    // The record of `mmsi`, created on first hearing; stamps it heard at `nowSeconds`.
    TrackedTarget& Heard(int mmsi, double nowSeconds);
    // Null when unknown.
    const TrackedTarget* Find(int mmsi) const;
    TrackedTarget* Find(int mmsi);
    // Forgets targets not heard within the drop limit; returns how many went.
    int Expire(double nowSeconds);
    const std::map<int, TrackedTarget>& Targets() const { return m_targets; }

    // The record a plug-in gets for one target, relative to own ship. Without own ship or position, range and
    // bearing are 0, so plug-ins treat the target as not placeable.
    AisTargetSnapshot Snapshot(const TrackedTarget& target, double nowSeconds) const;
    // Records of every target, in MMSI order.
    std::vector<AisTargetSnapshot> Snapshots(double nowSeconds) const;

private:
    std::map<int, TrackedTarget> m_targets;
    bool m_hasOwnShip = false;
    GeoPoint m_ownPosition;
    Motion m_ownMotion;
};
