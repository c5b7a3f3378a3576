// SPDX-License-Identifier: GPL-2.0-or-later
// Places the closest approach on the scope and draws it clipped at the outer ring.
#include "cpa_geometry.h"

#include <cmath>

#include <wx/intl.h>

#include "overlay_strokes.h"
#include "overlay_text.h"
#include "target_details_text.h"

namespace {

// Turns a computed closest approach, given in nautical miles around own ship, into canvas pixels
// and draws it as two squares, a joining line and a caption. For each target, Draw gets both
// places from Of, cuts the line with InsideRing and queues its shapes, with the captions in a list
// beside them. The shapes are painted first and the captions after, so that the text lies on top.
// Own ship stays at the scope's centre, and both places share one scale and one heading.
constexpr double kDegreesToRadians = 0.017453292519943295;
constexpr double kTenths = 10.0;
constexpr int kCaptionGap = 4;

// Turns the plane so that `headingDeg` points to the top of the scope. With a heading of 90, a
// place 1 NM east gives x = 0 and y = 1, straight above the centre. Canvas y grows downwards,
// hence the minus.
wxRealPoint OnCanvas(const ClosestApproach::Place& place, const ScopeGeometry& geometry, double scale,
                     double headingDeg) {
    const double h = headingDeg * kDegreesToRadians;
    const double x = place.east * std::cos(h) - place.north * std::sin(h);
    const double y = place.north * std::cos(h) + place.east * std::sin(h);
    return {geometry.centre.x + x * scale, geometry.centre.y - y * scale};
}

bool Inside(const wxRealPoint& p, const ScopeGeometry& geometry) {
    return std::hypot(p.x - geometry.centre.x, p.y - geometry.centre.y) <= geometry.radius;
}

// The part of the segment from `a` to `b` inside the outer ring, as fractions along it; nothing where none is.
std::optional<std::pair<double, double>> InsideRing(const wxRealPoint& a, const wxRealPoint& b,
                                                    const ScopeGeometry& geometry) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double fx = a.x - geometry.centre.x;
    const double fy = a.y - geometry.centre.y;
    // A point at fraction t along the segment lies on the ring where qa*t*t + qb*t + qc = 0; qc is
    // negative when `a` is inside.
    const double qa = dx * dx + dy * dy;
    const double qb = 2.0 * (fx * dx + fy * dy);
    const double qc = fx * fx + fy * fy - static_cast<double>(geometry.radius) * geometry.radius;
    // Both places coincide, so there is no direction to solve for and the divisions below would be
    // by zero. A point inside still yields a part, so that its marks are drawn.
    if (qa == 0.0)
        return qc <= 0.0 ? std::optional<std::pair<double, double>>({0.0, 0.0}) : std::nullopt;
    const double disc = qb * qb - 4.0 * qa * qc;
    if (disc < 0.0)
        return std::nullopt;
    const double root = std::sqrt(disc);
    // The roots are where the endless line enters and leaves the ring, clamped here to the
    // segment. With the centre at 0, radius 100, `a` at x = -200 and `b` at 0, they are 0.5 and
    // 1.5, so the part runs from 0.5 to 1.
    const double from = std::max(0.0, (-qb - root) / (2.0 * qa));
    const double to = std::min(1.0, (-qb + root) / (2.0 * qa));
    // The endless line crosses the ring, but only before `a` or beyond `b`.
    if (from > to)
        return std::nullopt;
    return std::make_pair(from, to);
}

// Draw passes only points already clipped to the ring or found inside it, which keeps the rounded
// values within an int.
wxPoint Pixel(const wxRealPoint& p) {
    return {static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))};
}

wxRealPoint Along(const wxRealPoint& a, const wxRealPoint& b, double t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

} // namespace

std::optional<CpaGeometry::Marks> CpaGeometry::Of(const ClosestApproach& approach, const ScopeGeometry& geometry,
                                                  double rangeNm, double headingDeg) {
    // The comparisons are negated so that a NaN is refused too. A time of exactly zero counts as
    // passed.
    if (!approach.Computed() || !(approach.TcpaMinutes() > 0.0) || !(rangeNm > 0.0) || !std::isfinite(headingDeg))
        return std::nullopt;
    // The outer ring stands for `rangeNm`: a radius of 300 pixels at 6 NM gives 50 pixels a mile.
    const double scale = geometry.radius / rangeNm;
    const Marks marks{OnCanvas(approach.OwnAtCpa(), geometry, scale, headingDeg),
                      OnCanvas(approach.TargetAtCpa(), geometry, scale, headingDeg)};
    // One test covers four coordinates: an infinity or NaN in any of them leaves the sum not
    // finite, as opposite infinities add up to NaN.
    if (!std::isfinite(marks.own.x + marks.own.y + marks.target.x + marks.target.y))
        return std::nullopt;
    return marks;
}

wxString CpaGeometry::Caption(const ClosestApproach& approach) {
    // Rounded to tenths before formatting, halves away from zero: 6.25 becomes 62.5, then 63, then
    // 6.3.
    const double minutes = std::round(approach.TcpaMinutes() * kTenths) / kTenths;
    // TRANSLATORS: beside the closest approach on the scope: its distance in nautical miles and the minutes to it.
    return wxString::Format(_("%s NM %s min"), TargetDetailsText::Number("%.2f", approach.CpaNm()),
                            TargetDetailsText::Number("%.1f", minutes));
}

void CpaGeometry::Draw(wxDC& dc, LabelLayoutStore& texts, const ScopeGeometry& geometry, double rangeNm,
                       double headingDeg, const wxColour& colour,
                       const std::vector<const TargetHitList::Entry*>& targets) {
    if (targets.empty())
        return;
    struct Written {
        wxString text;
        wxPoint at;
    };
    OverlayStrokes strokes;
    std::vector<Written> captions;
    for (const TargetHitList::Entry* const target : targets) {
        const std::optional<Marks> marks = Of(target->approach, geometry, rangeNm, headingDeg);
        if (!marks)
            continue;
        // Tested on the line and not on its ends: with both places outside the ring, the line
        // between them may still cross it.
        const std::optional<std::pair<double, double>> part = InsideRing(marks->own, marks->target, geometry);
        if (!part)
            continue;
        strokes.Line(Pixel(Along(marks->own, marks->target, part->first)),
                     Pixel(Along(marks->own, marks->target, part->second)));
        // Tests the places themselves, not the clipped ends, so that no mark appears where the
        // ring merely cuts the line.
        const bool ownShows = Inside(marks->own, geometry);
        const bool targetShows = Inside(marks->target, geometry);
        // Own ship's place an open square, the target's a filled one, so that the two stay apart where the line
        // is short.
        if (ownShows)
            strokes.Frame(Pixel(marks->own), kMarkRadius);
        if (targetShows) {
            const wxPoint t = Pixel(marks->target);
            // An odd width keeps the square centred on its pixel: for t.x = 100 it starts at 98
            // and is 5 wide, up to 102.
            strokes.Box({t.x - kMarkRadius + 1, t.y - kMarkRadius + 1, 2 * kMarkRadius - 1, 2 * kMarkRadius - 1});
        }
        // Beside a mark that shows, the target's first; with neither inside the ring the line alone shows.
        if (!targetShows && !ownShows)
            continue;
        const wxPoint anchor = Pixel(targetShows ? marks->target : marks->own);
        captions.push_back({Caption(target->approach), anchor + wxPoint(kMarkRadius + kCaptionGap, kMarkRadius)});
    }
    // Every target was skipped. No caption is lost by returning, as one is queued only after its
    // target's line.
    if (strokes.Empty())
        return;
    strokes.Draw(dc, colour);
    const wxFont font = OverlayText::Font(dc);
    dc.SetTextForeground(colour);
    for (const Written& caption : captions)
        OverlayText::Write(dc, texts, font, caption.text, caption.at);
}
