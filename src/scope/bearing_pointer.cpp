// SPDX-License-Identifier: GPL-2.0-or-later
// The bearing pointer's angle from the pixel under the pointer.
#include "bearing_pointer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "host/angle_units.h"

std::optional<double> BearingPointer::AngleAt(const wxPoint& centre, const wxPoint& point) {
    // Wider than 32 bits so that no point, however far, overflows; within 32-bit reach every product is exact,
    // so the result is the same to the last bit. Far out the rounded root could fall below |dy|, hence the clamp.
    const std::int64_t dy = static_cast<std::int64_t>(centre.y) - point.y;
    const std::int64_t dx = static_cast<std::int64_t>(point.x) - centre.x;
    if (dx == 0 && dy == 0)
        return std::nullopt;
    const auto fy = static_cast<double>(dy);
    const auto fx = static_cast<double>(dx);
    const double distance = std::sqrt(fy * fy + fx * fx);
    const double a = std::asin(std::clamp(fy / distance, -1.0, 1.0)) * AngleUnits::kScopeRadiansToDegrees;
    return dx >= 0 ? 90.0 - a : 360.0 - (90.0 - a);
}
