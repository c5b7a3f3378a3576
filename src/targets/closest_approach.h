// SPDX-License-Identifier: GPL-2.0-or-later
// The closest point of approach of a target to own ship, both keeping course and speed.
#pragma once

// Worked out on the flat plane around own ship from the target's range and bearing, as the host does for its
// alarms, so that the two agree.
class ClosestApproach {
public:
    // Why there is an approach, or why there is none; the first that applies, in this order.
    enum class Verdict {
        kNotPlaced, // a range or bearing that is not a finite number
        kOwnCourseUnknown,
        kOwnSpeedUnknown,
        kTargetCourseUnknown,
        kTargetSpeedUnknown,
        kNoRelativeMotion,
        kComputed,
    };

    // Own course unknown: the state before any fix.
    ClosestApproach() = default;

    // Angles in degrees true, speeds in knots, the range in nautical miles. A course or speed that is not a
    // finite number, and a negative speed, count as unknown; a vessel that makes no way has no velocity whatever
    // its course says, as the host has it. No approach below the host's least relative speed.
    static ClosestApproach Of(double rangeNm, double bearingDeg, double targetCourseDeg, double targetSpeedKnots,
                              double ownCourseDeg, double ownSpeedKnots);

    Verdict GetVerdict() const { return m_verdict; }
    bool Computed() const { return m_verdict == Verdict::kComputed; }
    // Only when computed: the distance at the closest point, and the minutes until it, negative once passed.
    double CpaNm() const { return m_cpaNm; }
    double TcpaMinutes() const { return m_tcpaMinutes; }

    // A place on the flat plane around own ship's present position, nautical miles east and north.
    struct Place {
        double east = 0.0;
        double north = 0.0;
    };
    // Only when computed: where own ship and the target are at the closest point, both keeping course and speed.
    Place OwnAtCpa() const { return m_ownAtCpa; }
    Place TargetAtCpa() const { return m_targetAtCpa; }

private:
    Verdict m_verdict = Verdict::kOwnCourseUnknown;
    double m_cpaNm = 0.0;
    double m_tcpaMinutes = 0.0;
    Place m_ownAtCpa;
    Place m_targetAtCpa;
};
