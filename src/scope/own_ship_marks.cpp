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

// Dark blue by day on the light grey scope; cyan once the scope is dark, dimmer at night.
const wxColour kDayColour(0, 0, 200);
const wxColour kDuskColour(0, 230, 230);
const wxColour kNightColour(0, 160, 170);

int Truncate(double value) {
    return static_cast<int>(std::clamp(value, -kFarPixels, kFarPixels));
}

} // namespace

wxColour OwnShipMarks::ColourFor(PI_ColorScheme scheme) {
    switch (scheme) {
    case PI_GLOBAL_COLOR_SCHEME_DUSK:
        return kDuskColour;
    case PI_GLOBAL_COLOR_SCHEME_NIGHT:
        return kNightColour;
    default:
        return kDayColour;
    }
}

void OwnShipMarks::Draw(wxDC& dc, const ScopeGeometry& geometry, double rangeNm, double upDeg, const Values& own) {
    const double a = (own.courseDeg - upDeg) * AngleUnits::kScopeDegreesToRadians;
    if (!std::isfinite(a))
        return;
    const double s = std::sin(a);
    const double k = std::cos(a);
    const wxPoint c = geometry.centre;
    const int r = geometry.radius;

    dc.SetPen(wxPen(own.colour, kHeadingLineWidth, wxPENSTYLE_SOLID));
    dc.DrawLine(Truncate(c.x + ScopeGeometry::kOwnShipRadius * s), Truncate(c.y - ScopeGeometry::kOwnShipRadius * k),
                Truncate(c.x + r * s), Truncate(c.y - r * k));

    if (!(own.speedKnots > CourseVector::kSlowLimitKnots))
        return;
    const double length = own.vectorMinutes / kMinutesPerHour * own.speedKnots / rangeNm * r;
    if (!std::isfinite(length))
        return;
    const int l = Truncate(length);
    if (l == 0)
        return;
    dc.SetPen(wxPen(own.colour, kVectorWidth, wxPENSTYLE_SOLID));
    dc.DrawLine(c.x, c.y, Truncate(c.x + s * l), Truncate(c.y - k * l));
}
