// SPDX-License-Identifier: GPL-2.0-or-later
// Folding an angle in degrees onto the compass, for the host and its plug-ins alike.
#pragma once

#include <cmath>

// Into [0, 360). Not a number stays not a number; callers that show an angle check first.
inline double NormaliseDeg(double angleDeg) {
    constexpr double kFullCircle = 360.0;
    double folded = std::fmod(angleDeg, kFullCircle);
    if (folded < 0.0)
        folded += kFullCircle;
    // A tiny negative angle plus a full circle rounds up to exactly 360.
    return folded >= kFullCircle ? 0.0 : folded;
}
