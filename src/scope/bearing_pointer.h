// SPDX-License-Identifier: GPL-2.0-or-later
// Turns a canvas pixel into the bearing line's angle about the scope's centre.
#pragma once

#include <optional>

#include <wx/gdicmn.h>

struct BearingPointer {
    // Degrees clockwise from the top, from 0 up to but not including 360: up 0, right 90, down 180, left 270.
    // None for the centre pixel itself, which has no direction.
    static std::optional<double> AngleAt(const wxPoint& centre, const wxPoint& point);
};
