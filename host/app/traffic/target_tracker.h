// SPDX-License-Identifier: GPL-2.0-or-later
// The host's picture of the AIS traffic: every target heard, own ship, and the records handed to plug-ins.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "geo/navigation.h"
#include "host/ais_target_snapshot.h"

// The host's class values of a target; the alert states and the rate-of-turn values are the interface's.
enum TargetClass { kClassA = 0, kClassB = 1, kClassAidToNavigation = 2, kClassBaseStation = kFixedStationClass };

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

// The most targets the host tracks. Every AIS sentence makes a plug-in fetch the whole list and every repaint
// draws it: beyond this the host no longer keeps up with its own clock (see bench/).
constexpr std::size_t kMaxTrackedTargets = 3000;

// When a target alarms, turns lost and is forgotten, and how many are kept at most.
struct TrackerLimits {
    double cpaNm = 0.5;
    double tcpaMinutes = 20.0;
    // Below this relative speed the closest approach is too uncertain to compute: no CPA, TCPA or alarm.
    double minRelativeSpeedKnots = kLeastRelativeSpeedForCpaKnots;
    double lostAfterSeconds = 180.0;
    double dropAfterSeconds = 600.0;
    std::size_t maxTargets = kMaxTrackedTargets;
};

// Keyed by MMSI. Time is whatever monotonic seconds the caller uses; only differences matter.
class TargetTracker {
public:
    TrackerLimits limits;

    // A course or speed that is not a number is not known: no target then alarms.
    void SetOwnShip(const GeoPoint& position, const Motion& motion);
    bool HasOwnShip() const { return m_hasOwnShip; }
    const GeoPoint& OwnPosition() const { return m_ownPosition; }
    const Motion& OwnMotion() const { return m_ownMotion; }
    bool OwnMotionKnown() const;

    // Own ship's MMSI, from its own AIS reports or the settings: never a target, and forgotten as one at once.
    void AddOwnIdentity(int mmsi);
    bool IsOwnIdentity(int mmsi) const { return m_ownIdentities.count(mmsi) != 0; }

    // The record of `mmsi`, created on first hearing; stamps it heard at `nowSeconds`. A new target in a full
    // tracker takes the place of the one unheard for longest.
    TrackedTarget& Heard(int mmsi, double nowSeconds);
    // How many targets made room for newer ones since the tracker was made.
    std::size_t DroppedForRoom() const { return m_droppedForRoom; }
    // Null when unknown.
    const TrackedTarget* Find(int mmsi) const;
    TrackedTarget* Find(int mmsi);
    // Forgets targets not heard within the drop limit; returns how many went.
    int Expire(double nowSeconds);
    const std::map<int, TrackedTarget>& Targets() const { return m_targets; }

    // The record a plug-in gets for one target, relative to own ship. Without own ship or position, range and
    // bearing are 0, so plug-ins treat the target as not placeable. CPA and TCPA are not-a-number where they
    // cannot be trusted: own motion or the target's course unknown, or a relative speed below the limit.
    AisTargetSnapshot Snapshot(const TrackedTarget& target, double nowSeconds) const;
    // Records of every target, in MMSI order.
    std::vector<AisTargetSnapshot> Snapshots(double nowSeconds) const;

private:
    std::map<int, TrackedTarget> m_targets;
    std::set<int> m_ownIdentities;
    std::size_t m_droppedForRoom = 0;
    bool m_hasOwnShip = false;
    GeoPoint m_ownPosition;
    Motion m_ownMotion;
};
