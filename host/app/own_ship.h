// SPDX-License-Identifier: GPL-2.0-or-later
// Own ship of the stand-in host: where it is, how it moves, and the fix the host hands to plug-ins.
#pragma once

#include "host/plugin_records.h"
#include "navigation.h"

class OwnShip {
public:
    GeoPoint position;
    Motion motion;
    bool hasFix = false;

    // Moves on by dead reckoning along the current course and speed.
    void Advance(double seconds);
    // The fix as plug-ins read it: latitude, longitude, course (at byte 16) and speed.
    PlugIn_Position_Fix Fix() const;
};
