// SPDX-License-Identifier: GPL-2.0-or-later
// Target bookkeeping and the host's alert rules.
#include "target_tracker.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {
// Even with no lower limit set, vessels that keep their distance have no closest approach.
constexpr double kNoRelativeMotionKnots = 1e-6;
} // namespace

void TargetTracker::SetOwnShip(const GeoPoint& position, const Motion& motion) {
    m_ownPosition = position;
    m_ownMotion = motion;
    m_hasOwnShip = true;
}

// A NaN course or speed, as OwnShip::KnownMotion gives for an unknown one, makes this false;
// Snapshot then works out no CPA.
bool TargetTracker::OwnMotionKnown() const {
    return std::isfinite(m_ownMotion.courseDeg) && std::isfinite(m_ownMotion.speedKnots);
}

void TargetTracker::AddOwnIdentity(int mmsi) {
    m_ownIdentities.insert(mmsi);
    m_targets.erase(mmsi);
}

// Finds the target or makes room for it and creates it, stamping the time that eviction, Expire
// and the lost alert all work from.
TrackedTarget& TargetTracker::Heard(int mmsi, double nowSeconds) {
    // The limit is taken as at least 1, so the table is never empty when the search below runs and
    // there is always an entry to erase. A known MMSI evicts nobody. One entry goes per call, so
    // lowering the limit stops growth but does not shrink the table.
    if (m_targets.size() >= std::max<std::size_t>(1, limits.maxTargets) && m_targets.count(mmsi) == 0) {
        const auto longestUnheard =
            std::min_element(m_targets.begin(), m_targets.end(), [](const auto& a, const auto& b) {
                return a.second.lastHeardSeconds < b.second.lastHeardSeconds;
            });
        m_targets.erase(longestUnheard);
        ++m_droppedForRoom;
    }
    // Creates an entry only for a new MMSI; a known one keeps the fields earlier reports filled
    // in.
    TrackedTarget& target = m_targets[mmsi];
    target.mmsi = mmsi;
    target.lastHeardSeconds = nowSeconds;
    return target;
}

const TrackedTarget* TargetTracker::Find(int mmsi) const {
    const auto it = m_targets.find(mmsi);
    return it == m_targets.end() ? nullptr : &it->second;
}

// The pointer is good only until Expire or an eviction in Heard erases the target.
TrackedTarget* TargetTracker::Find(int mmsi) {
    const auto it = m_targets.find(mmsi);
    return it == m_targets.end() ? nullptr : &it->second;
}

int TargetTracker::Expire(double nowSeconds) {
    int dropped = 0;
    for (auto it = m_targets.begin(); it != m_targets.end();) {
        if (nowSeconds - it->second.lastHeardSeconds > limits.dropAfterSeconds) {
            // erase returns the next entry, so the iterator is advanced only in the other branch;
            // stepping on from an erased entry would be undefined.
            it = m_targets.erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
    return dropped;
}

AisTargetSnapshot TargetTracker::Snapshot(const TrackedTarget& target, double nowSeconds) const {
    AisTargetSnapshot record;
    // Also supplies the final zero byte that the bounded text copies never write, and leaves range
    // and bearing at 0 when a position is lacking.
    std::memset(&record, 0, sizeof record);
    record.identity = target.mmsi;
    record.targetClass = target.targetClass;
    record.navStatus = target.navStatus;
    record.speedKnots = target.motion.speedKnots;
    record.courseDeg = target.motion.courseDeg;
    record.headingDeg = target.headingDeg;
    record.latitude = target.position.latDeg;
    record.longitude = target.position.lonDeg;
    record.rateOfTurn = target.rateOfTurn;
    // Bounded copies: the fields stay NUL-terminated whatever the source.
    std::strncpy(record.callSignText, target.callSign.c_str(), sizeof record.callSignText - 1);
    std::strncpy(record.nameText, target.name.c_str(), sizeof record.nameText - 1);
    record.lastReportAgeSeconds = nowSeconds - target.lastHeardSeconds;

    // The zeros from memset would pass for a collision happening now and could raise the danger
    // alert, so unknown has to be NaN.
    record.cpaNm = std::numeric_limits<double>::quiet_NaN();
    record.tcpaMinutes = std::numeric_limits<double>::quiet_NaN();
    if (m_hasOwnShip && target.hasPosition) {
        record.rangeNm = Navigation::DistanceNm(m_ownPosition, target.position);
        record.bearingDeg = Navigation::BearingDeg(m_ownPosition, target.position);
        // Range and bearing need only the two positions; the closest approach needs own motion as
        // well.
        if (OwnMotionKnown()) {
            const Approach approach =
                Navigation::ClosestApproach(m_ownPosition, m_ownMotion, target.position, target.motion);
            // With next to no relative motion GPS noise alone decides the result.
            if (approach.relativeSpeedKnots >= std::max(limits.minRelativeSpeedKnots, kNoRelativeMotionKnots) &&
                std::isfinite(approach.cpaNm)) {
                record.cpaNm = approach.cpaNm;
                record.tcpaMinutes = approach.tcpaMinutes;
            }
        }
    }

    // Comparisons with not-a-number are false: a target without a CPA never alarms.
    if (record.lastReportAgeSeconds > limits.lostAfterSeconds)
        record.alertState = kAlertLost;
    else if (target.targetClass != kClassBaseStation && target.targetClass != kClassAidToNavigation &&
             record.cpaNm < limits.cpaNm && record.tcpaMinutes >= 0.0 && record.tcpaMinutes <= limits.tcpaMinutes)
        record.alertState = kAlertDanger;
    else
        record.alertState = kAlertNone;
    return record;
}

// Drops nothing itself: a target older than dropAfterSeconds stays in the list until Expire runs.
std::vector<AisTargetSnapshot> TargetTracker::Snapshots(double nowSeconds) const {
    std::vector<AisTargetSnapshot> records;
    records.reserve(m_targets.size());
    for (const auto& entry : m_targets)
        records.push_back(Snapshot(entry.second, nowSeconds));
    return records;
}
