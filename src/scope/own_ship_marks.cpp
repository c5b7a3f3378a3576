// SPDX-License-Identifier: GPL-2.0-or-later
// Own ship's marks: where the bow points on the scope and where own ship will be in the vector's minutes.
#include "own_ship_marks.h"

#include <algorithm>
#include <cmath>

#include <wx/pen.h>

#include "course_vector.h"
#include "host/angle_units.h"

namespace {

// The truncations of the target symbols, so that own vector and theirs are measured alike.
constexpr double kMinutesPerHour = 60.0;
constexpr int kHeadingLineWidth = 1;
constexpr int kVectorWidth = 3;
// Far outside any canvas; keeps absurd speeds within an int.
constexpr double kFarPixels = 1.0e6;
// A line kept clear of a caption ends this far from its box: a free pixel between them.
constexpr int kClearPixels = 2;

int Truncate(double value) {
    return static_cast<int>(std::clamp(value, -kFarPixels, kFarPixels));
}

// The share (0 to 1) of the way from `from` to `to` that runs before the line comes within kClearPixels of
// `box`; the whole way where it never does.
double ShareClearOf(const wxRect& box, double fromX, double fromY, double toX, double toY) {
    if (box.IsEmpty())
        return 1.0;
    const double dx = toX - fromX;
    const double dy = toY - fromY;
    // The box grown by the clearance, entered where the line has crossed all of its near sides.
    double enter = 0.0;
    double leave = 1.0;
    const double starts[] = {fromX - (box.GetLeft() - kClearPixels), (box.GetRight() + kClearPixels) - fromX,
                             fromY - (box.GetTop() - kClearPixels), (box.GetBottom() + kClearPixels) - fromY};
    const double steps[] = {-dx, dx, -dy, dy};
    for (int side = 0; side < 4; ++side) {
        if (steps[side] == 0.0) {
            if (starts[side] < 0.0)
                return 1.0;
            continue;
        }
        const double t = starts[side] / steps[side];
        if (steps[side] < 0.0)
            enter = std::max(enter, t);
        else
            leave = std::min(leave, t);
    }
    return enter <= leave ? enter : 1.0;
}

} // namespace

void OwnShipMarks::Draw(wxDC& dc, const ScopeGeometry& geometry, double rangeNm, double upDeg, const Values& own,
                        const wxRect& keepClear) {
    const double a = (own.courseDeg - upDeg) * AngleUnits::kScopeDegreesToRadians;
    if (!std::isfinite(a) || !(own.speedKnots > CourseVector::kSlowLimitKnots))
        return;
    const double s = std::sin(a);
    const double k = std::cos(a);
    const wxPoint c = geometry.centre;
    const int r = geometry.radius;

    const double fromX = c.x + ScopeGeometry::kOwnShipRadius * s;
    const double fromY = c.y - ScopeGeometry::kOwnShipRadius * k;
    const double lineShare = ShareClearOf(keepClear, fromX, fromY, c.x + r * s, c.y - r * k);
    const double lineLength = ScopeGeometry::kOwnShipRadius + lineShare * (r - ScopeGeometry::kOwnShipRadius);
    if (lineLength > ScopeGeometry::kOwnShipRadius) {
        dc.SetPen(wxPen(own.colour, kHeadingLineWidth, wxPENSTYLE_SOLID));
        dc.DrawLine(Truncate(fromX), Truncate(fromY), Truncate(c.x + lineLength * s), Truncate(c.y - lineLength * k));
    }

    const double length = own.vectorMinutes / kMinutesPerHour * own.speedKnots / rangeNm * r;
    if (!std::isfinite(length))
        return;
    const double vectorShare = ShareClearOf(keepClear, c.x, c.y, c.x + length * s, c.y - length * k);
    const int l = Truncate(length * vectorShare);
    if (l == 0)
        return;
    dc.SetPen(wxPen(own.colour, kVectorWidth, wxPENSTYLE_SOLID));
    dc.DrawLine(c.x, c.y, Truncate(c.x + s * l), Truncate(c.y - k * l));
}
