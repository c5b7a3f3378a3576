// SPDX-License-Identifier: GPL-2.0-or-later
// Computes the layout of one repaint from the canvas size.
#include "scope_geometry.h"

#include <algorithm>

ScopeGeometry ScopeGeometry::FromCanvasSize(const wxSize& size) {
    ScopeGeometry geometry;
    geometry.canvasSize = wxSize(std::max(size.GetWidth(), kMinimumSide), std::max(size.GetHeight(), kMinimumSide));
    geometry.centre = wxPoint(geometry.canvasSize.GetWidth() / 2, geometry.canvasSize.GetHeight() / 2);
    geometry.radius = std::min(geometry.canvasSize.GetWidth(), geometry.canvasSize.GetHeight()) / 2;
    return geometry;
}
