// SPDX-License-Identifier: GPL-2.0-or-later
// Own ship of the stand-in host: where it is, how it moves, and the fix the host hands to plug-ins.
#pragma once

#include "geo/navigation.h"
#include "host/plugin_records.h"

class OwnShip {
public:
    // A course or a speed counts as unknown once the last fix that had one is this old: a receiver that stops
    // sending them must not leave the alarms working from a motion long gone.
    static constexpr double kMotionTimeoutSeconds = 10.0;
    // Faster than any vessel that navigates by a plotter (AIS reports end at 102.2 knots): a fault, not a fix.
    static constexpr double kImpossibleSpeedKnots = 150.0;

    // What became of one fix offered to Take.
    enum class FixVerdict { kTaken, kBadPosition, kBadCourse, kBadSpeed };

    GeoPoint position;
    // The last course and speed heard; they stay here for display when they count as unknown.
    Motion motion;
    bool hasFix = false;
    bool courseKnown = false;
    bool speedKnown = false;

    // Takes a fix heard at `nowSeconds`. A course or speed that is not a number is one the fix did not carry:
    // the last one heard is kept. An impossible fix (a position off the globe or not a number, an infinite
    // course, a negative, infinite or impossible speed) changes nothing.
    FixVerdict Take(const GeoPoint& fixPosition, double courseDeg, double speedKnots, double nowSeconds);
    // Marks the course and the speed unknown once they are older than the timeout.
    void Age(double nowSeconds);
    // The motion alarms are computed from: not-a-number for a course or speed that is not known.
    Motion KnownMotion() const;

    // Moves on by dead reckoning along the current course and speed.
    void Advance(double seconds);
    // The fix as plug-ins read it: latitude, longitude, course (at byte 16) and speed; a course or speed that is
    // not known is not a number, as a receiver without one gives it.
    PlugIn_Position_Fix Fix() const;
    // Whether two such fixes tell plug-ins the same: the same position, course and speed, an unknown one the
    // same as another unknown one; the time stamp does not count.
    static bool SameFix(const PlugIn_Position_Fix& a, const PlugIn_Position_Fix& b);

private:
    double m_courseHeardSeconds = 0.0;
    double m_speedHeardSeconds = 0.0;
};
