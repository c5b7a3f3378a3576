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

int Truncate(double value) {
    return static_cast<int>(std::clamp(value, -kFarPixels, kFarPixels));
}

} // namespace

std::vector<OwnShipMarks::Stroke> OwnShipMarks::Strokes(const ScopeGeometry& geometry, double rangeNm, double upDeg,
                                                        const Values& own) {
    std::vector<Stroke> strokes;
    const double a = (own.courseDeg - upDeg) * AngleUnits::kScopeDegreesToRadians;
    if (!std::isfinite(a))
        return strokes;
    const double s = std::sin(a);
    const double k = std::cos(a);
    const wxPoint c = geometry.centre;
    const int r = geometry.radius;

    strokes.push_back(
        {wxPoint(Truncate(c.x + ScopeGeometry::kOwnShipRadius * s), Truncate(c.y - ScopeGeometry::kOwnShipRadius * k)),
         wxPoint(Truncate(c.x + r * s), Truncate(c.y - r * k)), kHeadingLineWidth, own.colour});

    if (!(own.speedKnots > CourseVector::kSlowLimitKnots))
        return strokes;
    const double length = own.vectorMinutes / kMinutesPerHour * own.speedKnots / rangeNm * r;
    if (!std::isfinite(length))
        return strokes;
    const int l = Truncate(length);
    if (l == 0)
        return strokes;
    strokes.push_back({c, wxPoint(Truncate(c.x + s * l), Truncate(c.y - k * l)), kVectorWidth, own.colour});
    return strokes;
}

void OwnShipMarks::Draw(wxDC& dc, const ScopeGeometry& geometry, double rangeNm, double upDeg, const Values& own) {
    for (const Stroke& stroke : Strokes(geometry, rangeNm, upDeg, own)) {
        dc.SetPen(wxPen(stroke.colour, stroke.width, wxPENSTYLE_SOLID));
        dc.DrawLine(stroke.from, stroke.to);
    }
}
