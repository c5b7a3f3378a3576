// SPDX-License-Identifier: GPL-2.0-or-later
// The radar window's bearing pointer: a canvas pixel sets the bearing line's angle.
#include "canvas.h"
#include "radar_frame.h"
#include "scope/bearing_pointer.h"
#include "scope/scope_geometry.h"

void RadarFrame::SetBearingFromPoint(const wxPoint& point) {
    if (!m_bearingLineCheckBox->GetValue())
        return;
    // The drawing's clamped centre, so that the line passes through the pointer on a small canvas too.
    const wxPoint centre = ScopeGeometry::FromCanvasSize(m_canvas->GetSize()).centre;
    // The centre pixel has no direction: the line keeps its angle.
    const std::optional<double> angle = BearingPointer::AngleAt(centre, point);
    if (!angle)
        return;
    m_bearingAngle = *angle;
    Refresh(true, nullptr);
}
