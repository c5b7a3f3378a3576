// SPDX-License-Identifier: GPL-2.0-or-later
// Target bookkeeping and the host's alert rules.
#include "target_tracker.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Until the first call, snapshots carry no range, bearing or approach, and no target can be in
// danger.
void TargetTracker::SetOwnShip(const GeoPoint& position, const Motion& motion) {
    m_ownPosition = position;
    m_ownMotion = motion;
    m_hasOwnShip = true;
}

// An unknown mmsi gets a new entry here. For a known one only the time is renewed; the caller
// fills in the rest through the reference, which ends with the target when Expire() drops it.
TrackedTarget& TargetTracker::Heard(int mmsi, double nowSeconds) {
    TrackedTarget& target = m_targets[mmsi];
    target.mmsi = mmsi;
    target.lastHeardSeconds = nowSeconds;
    return target;
}

const TrackedTarget* TargetTracker::Find(int mmsi) const {
    const auto it = m_targets.find(mmsi);
    return it == m_targets.end() ? nullptr : &it->second;
}

TrackedTarget* TargetTracker::Find(int mmsi) {
    const auto it = m_targets.find(mmsi);
    return it == m_targets.end() ? nullptr : &it->second;
}

// A target whose age is exactly the limit stays. erase() returns the next entry, so the iterator
// moves on by itself only when nothing was dropped.
int TargetTracker::Expire(double nowSeconds) {
    int dropped = 0;
    for (auto it = m_targets.begin(); it != m_targets.end();) {
        if (nowSeconds - it->second.lastHeardSeconds > limits.dropAfterSeconds) {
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
    // Zeroing the record gives the text fields their final NUL, since the copies below leave the
    // last byte alone, and sets range and approach to 0 where they are not computed.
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

    if (m_hasOwnShip && target.hasPosition) {
        record.rangeNm = Navigation::DistanceNm(m_ownPosition, target.position);
        record.bearingDeg = Navigation::BearingDeg(m_ownPosition, target.position);
        const Approach approach =
            Navigation::ClosestApproach(m_ownPosition, m_ownMotion, target.position, target.motion);
        record.cpaNm = approach.cpaNm;
        record.tcpaMinutes = approach.tcpaMinutes;
    }

    // Lost is tested first, so an old report hides any danger. The danger test asks again for both
    // positions, because without them cpaNm is still 0 and would pass as a close approach. Base
    // stations and aids to navigation are left out, and a negative tcpaMinutes does not count.
    if (record.lastReportAgeSeconds > limits.lostAfterSeconds)
        record.alertState = kAlertLost;
    else if (m_hasOwnShip && target.hasPosition && target.targetClass != kClassBaseStation &&
             target.targetClass != kClassAidToNavigation && record.cpaNm < limits.cpaNm && record.tcpaMinutes >= 0.0 &&
             record.tcpaMinutes <= limits.tcpaMinutes)
        record.alertState = kAlertDanger;
    else
        record.alertState = kAlertNone;
    return record;
}

// One time serves for all records, so their ages can be compared with each other.
std::vector<AisTargetSnapshot> TargetTracker::Snapshots(double nowSeconds) const {
    std::vector<AisTargetSnapshot> records;
    records.reserve(m_targets.size());
    for (const auto& entry : m_targets)
        records.push_back(Snapshot(entry.second, nowSeconds));
    return records;
}
