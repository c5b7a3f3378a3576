// SPDX-License-Identifier: GPL-2.0-or-later
// Places a target on the canvas: its point, icon, course vector, tick and usual label place.
#include "target_layout.h"

#include <cmath>

#include "host/ais_target_snapshot.h"
#include "host/angle_units.h"
#include "scope/course_vector.h"
#include "target_icon_table.h"
#include "target_palette.h"
#include "turned_image.h"

namespace {

// A target is drawn only below this many ranges from own ship, so some lie outside the outer ring.
constexpr double kCutoffFactor = 1.4;
constexpr double kMinutesPerHour = 60.0;
constexpr double kTickLengthPixels = 10.0;
constexpr int kIdentityLabelOffset = 15;
constexpr int kNameLabelOffset = 10;
constexpr int kLabelRise = 5;
// Coordinates are clamped to this many pixels either side of the origin, far outside any canvas, so that
// absurd host values (a speed of 1e300 knots) still convert to int without overflow.
constexpr double kFarPixels = 1.0e6;

// Truncation toward zero of the whole expression, as a plain conversion to int does, within the far limit.
int Truncate(double value) {
    if (value > kFarPixels)
        return static_cast<int>(kFarPixels);
    if (value < -kFarPixels)
        return static_cast<int>(-kFarPixels);
    return static_cast<int>(value);
}

bool Unnamed(const wxString& name) {
    return name.StartsWith("Unknown");
}

// The target's place on the canvas before it is cut to whole pixels.
wxRealPoint Exact(const TargetLayout::View& view, const TargetLayout::Record& record) {
    wxRealPoint p(view.centre.x, view.centre.y);
    if (record.rangeNm > 0) {
        const double d = record.rangeNm / view.rangeNm * view.radius;
        const double a = (record.bearingDeg - view.headingDeg) * AngleUnits::kScopeDegreesToRadians;
        p.x += std::sin(a) * d;
        p.y -= std::cos(a) * d;
    }
    return p;
}

// The target's place on the canvas; nothing when it is not drawn.
std::optional<wxPoint> Position(const TargetLayout::View& view, const TargetLayout::Record& record) {
    // Written so that a distance that is not a number fails.
    if (!(kCutoffFactor * view.rangeNm > record.rangeNm))
        return std::nullopt;

    const wxRealPoint exact = Exact(view, record);
    const double px = exact.x;
    const double py = exact.y;
    // A bearing or heading that is not a finite number has no place on the scope.
    if (!std::isfinite(px) || !std::isfinite(py))
        return std::nullopt;
    return wxPoint(Truncate(px), Truncate(py));
}

// The vector's and the tick's ends, as the course and speed give them.
void PlaceVector(const TargetLayout::View& view, const TargetLayout::Record& record, double c, PlacedTarget& t) {
    if (!view.showCog || !(record.speedKnots > CourseVector::kSlowLimitKnots) || !t.courseKnown)
        return;
    const double length = view.cogMinutes / kMinutesPerHour * record.speedKnots / view.rangeNm * view.radius;
    if (!std::isfinite(length))
        return;
    const int l = Truncate(length);
    t.vectorShown = true;
    t.vectorEnd = wxPoint(Truncate(t.at.x + std::sin(c) * l), Truncate(t.at.y - std::cos(c) * l));
    if (record.rateOfTurn == kRateOfTurnSteady || record.rateOfTurn == kRateOfTurnUnknown)
        return;
    const double turn = record.rateOfTurn > 0 ? c + AngleUnits::kScopeQuarterTurn : c - AngleUnits::kScopeQuarterTurn;
    t.tickShown = true;
    t.tickEnd = wxPoint(Truncate(t.vectorEnd.x + std::sin(turn) * kTickLengthPixels),
                        Truncate(t.vectorEnd.y - std::cos(turn) * kTickLengthPixels));
}

// The relative vector's end: the target's velocity less own ship's, over the vector's minutes, from the target's
// place (not its whole pixel, so that the end lies where the motion takes it). A vessel at or below the slow limit
// counts as at rest, whatever its course says.
void PlaceRelativeVector(const TargetLayout::View& view, const TargetLayout::Record& record, PlacedTarget& t) {
    if (!view.showCog || !TargetLayout::OwnMotionKnown(view.ownCourseDeg, view.ownSpeedKnots))
        return;
    const auto velocity = [&](double courseDeg, double speedKnots, double& x, double& y) {
        x = 0.0;
        y = 0.0;
        if (!(speedKnots > CourseVector::kSlowLimitKnots))
            return std::isfinite(speedKnots);
        const double a = (courseDeg - view.headingDeg) * AngleUnits::kScopeDegreesToRadians;
        x = std::sin(a) * speedKnots;
        y = -std::cos(a) * speedKnots;
        return std::isfinite(x) && std::isfinite(y);
    };
    double tx = 0.0;
    double ty = 0.0;
    double ox = 0.0;
    double oy = 0.0;
    if (!velocity(record.courseDeg, record.speedKnots, tx, ty) ||
        !velocity(view.ownCourseDeg, view.ownSpeedKnots, ox, oy))
        return;
    const double scale = view.cogMinutes / kMinutesPerHour / view.rangeNm * view.radius;
    const wxRealPoint from = Exact(view, record);
    const double ex = from.x + (tx - ox) * scale;
    const double ey = from.y + (ty - oy) * scale;
    if (!std::isfinite(ex) || !std::isfinite(ey))
        return;
    t.vectorShown = true;
    t.vectorEnd = wxPoint(Truncate(std::round(ex)), Truncate(std::round(ey)));
}

} // namespace

bool TargetLayout::OwnMotionKnown(double ownCourseDeg, double ownSpeedKnots) {
    if (!std::isfinite(ownSpeedKnots) || ownSpeedKnots < 0)
        return false;
    return ownSpeedKnots <= CourseVector::kSlowLimitKnots || std::isfinite(ownCourseDeg);
}

wxPoint TargetLayout::Pivot() {
    return {TargetIconTable[0]->GetWidth() / 2, TargetIconTable[0]->GetHeight() / 2};
}

wxString TargetLayout::LabelOf(const wxString& name, int identity) {
    if (Unnamed(name))
        return wxString::Format("%07d", identity);
    return name;
}

std::optional<PlacedTarget> TargetLayout::Place(const View& view, const Record& record) {
    const std::optional<wxPoint> at = Position(view, record);
    if (!at)
        return std::nullopt;
    PlacedTarget t;
    t.at = *at;
    t.shownState = record.shownState;
    t.targetClass = record.targetClass;
    const double c = (record.courseDeg - view.headingDeg) * AngleUnits::kScopeDegreesToRadians;
    t.courseKnown = std::isfinite(c);
    // wxImage::Rotate turns positive angles counter-clockwise, so -c points the apex along the course. A course
    // that is not a number leaves the triangle upright.
    t.turn = -c;

    wxSize size;
    if (record.targetClass == kFixedStationClass)
        size = TargetPalette::HouseOf(view.palette).GetSize();
    else if (t.courseKnown)
        size = TurnedSize(TargetPalette::IconOf(view.palette, t.shownState), t.turn, view.pivot);
    else
        size = TargetPalette::IconOf(view.palette, t.shownState).GetSize();
    t.icon = wxRect(t.at.x - size.GetWidth() / 2, t.at.y - size.GetHeight() / 2, size.GetWidth(), size.GetHeight());
    if (view.relativeVectors)
        PlaceRelativeVector(view, record, t);
    else
        PlaceVector(view, record, c, t);

    t.label = LabelOf(record.name, record.identity);
    t.labelAt = wxPoint(t.at.x + (Unnamed(record.name) ? kIdentityLabelOffset : kNameLabelOffset), t.at.y - kLabelRise);

    t.identity = record.identity;
    t.callSign = record.callSign;
    t.rangeNm = record.rangeNm;
    t.bearingDeg = record.bearingDeg;
    t.speedKnots = record.speedKnots;
    t.courseDeg = record.courseDeg;
    t.rateOfTurn = record.rateOfTurn;
    t.alertState = record.alertState;
    t.approach = ClosestApproach::Of(record.rangeNm, record.bearingDeg, record.courseDeg, record.speedKnots,
                                     view.ownCourseDeg, view.ownSpeedKnots);
    return t;
}
