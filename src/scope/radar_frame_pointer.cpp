// SPDX-License-Identifier: GPL-2.0-or-later
// The bearing pointer: turns a canvas pixel into the bearing line's angle.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "canvas.h"
#include "scope_geometry.h"
#include "window/radar_frame.h"

namespace {

// 180 / pi with pi cut off after its twelfth decimal, matching the scope's inverse factor.
constexpr double kRadiansToDegrees = 57.29577951309679;

} // namespace

void RadarFrame::SetBearingFromPoint(const wxPoint& point) {
    if (!m_bearingLineCheckBox->GetValue())
        return;
    // The drawing's clamped centre, so that the line passes through the pointer on a small canvas too.
    const wxPoint centre = ScopeGeometry::FromCanvasSize(m_canvas->GetSize()).centre;
    // Wider than 32 bits so that no point, however far, overflows; within 32-bit reach every product is exact,
    // so the result is the same to the last bit. Far out the rounded root could fall below |dy|, hence the clamp.
    const std::int64_t dy = static_cast<std::int64_t>(centre.y) - point.y;
    const std::int64_t dx = static_cast<std::int64_t>(point.x) - centre.x;
    // The centre pixel has no direction: the line keeps its angle.
    if (dx == 0 && dy == 0)
        return;
    const auto fy = static_cast<double>(dy);
    const auto fx = static_cast<double>(dx);
    const double distance = std::sqrt(fy * fy + fx * fx);
    const double a = std::asin(std::clamp(fy / distance, -1.0, 1.0)) * kRadiansToDegrees;
    m_bearingAngle = dx >= 0 ? 90.0 - a : 360.0 - (90.0 - a);
    Refresh(true, nullptr);
}
