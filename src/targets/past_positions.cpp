// SPDX-License-Identifier: GPL-2.0-or-later
// Keeps, thins and draws the targets' past positions.
#include "past_positions.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include <wx/brush.h>
#include <wx/pen.h>

#include "host/angle_units.h"

namespace {

constexpr double kSecondsPerMinute = 60.0;
constexpr double kMinutesPerDegree = 60.0;
constexpr double kLargestLatitude = 90.0;
constexpr double kLargestLongitude = 180.0;
constexpr int kDotRadius = 2;
// The oldest dot still shows this much of its colour.
constexpr double kFaintest = 0.25;

// Each channel moves on its own, so from 200 to 0 at `t` 0.75 gives 50. `t` must lie in 0 to 1, or
// the cast could leave a byte's range; Draw passes at most 0.75.
wxColour Mixed(const wxColour& from, const wxColour& to, double t) {
    const auto channel = [t](unsigned char a, unsigned char b) {
        return static_cast<unsigned char>(std::lround(a + (b - a) * t));
    };
    return {channel(from.Red(), to.Red()), channel(from.Green(), to.Green()), channel(from.Blue(), to.Blue())};
}

} // namespace

// The first valid fix becomes the origin and stays so until Clear, so points from different calls
// can be compared. `place` is left untouched on false.
bool PastPositions::OwnPlace(double latDeg, double lonDeg, Point& place) {
    // The finite tests are needed because a NaN would pass both range comparisons.
    if (!std::isfinite(latDeg) || !std::isfinite(lonDeg) || std::abs(latDeg) > kLargestLatitude ||
        std::abs(lonDeg) > kLargestLongitude)
        return false;
    if (!m_originSet) {
        m_originSet = true;
        m_originLatDeg = latDeg;
        m_originLonDeg = lonDeg;
    }
    // From an origin at 179.9 to a fix at -179.9 the difference is -359.8, which becomes 0.2
    // degrees.
    double dLon = lonDeg - m_originLonDeg;
    // Across the date line the short way round.
    if (dLon > kLargestLongitude)
        dLon -= 2 * kLargestLongitude;
    else if (dLon < -kLargestLongitude)
        dLon += 2 * kLargestLongitude;
    // A minute of latitude is a nautical mile; a minute of longitude shrinks with the cosine, so
    // at 60 degrees one degree is 30 miles. Taking the origin's latitude keeps a meridian at one
    // `east` value however far own ship sails.
    place.east = dLon * kMinutesPerDegree * std::cos(m_originLatDeg * AngleUnits::kDegreesToRadians);
    place.north = (latDeg - m_originLatDeg) * kMinutesPerDegree;
    return true;
}

void PastPositions::Record(const std::vector<PlacedTarget>& drawn, const Point& own, double nowSeconds, int minutes) {
    const double span = minutes * kSecondsPerMinute;
    // Six minutes give a span of 360 s and a position every 60 s.
    const double interval = span / kDots;
    std::unordered_set<int> seen;
    seen.reserve(drawn.size());
    for (const PlacedTarget& t : drawn) {
        // Noted before the position is checked, so a target with an unusable one in this pass
        // keeps its earlier trail.
        seen.insert(t.identity);
        const double b = t.bearingDeg * AngleUnits::kDegreesToRadians;
        // Bearings run clockwise from north, hence sine for east: 2 miles at 90 degrees is 2 east,
        // 0 north.
        const Point at{own.east + t.rangeNm * std::sin(b), own.north + t.rangeNm * std::cos(b)};
        if (!std::isfinite(at.east) || !std::isfinite(at.north))
            continue;
        std::vector<Sample>& trail = m_trails[t.identity];
        // A clock that went back starts the trail afresh.
        if (!trail.empty() && trail.back().seconds > nowSeconds)
            trail.clear();
        // Counted from the last kept position: with 60 s, passes at 0, 59 and 61 keep 0 and 61.
        if (trail.empty() || nowSeconds - trail.back().seconds >= interval)
            trail.push_back({nowSeconds, at});
        // Times never fall along a trail, so everything before the first sample within the span is
        // too old.
        const auto old =
            std::find_if(trail.begin(), trail.end(), [&](const Sample& s) { return nowSeconds - s.seconds <= span; });
        trail.erase(trail.begin(), old);
        // Matters when `minutes` is raised: closely spaced older samples then all fit the longer
        // span.
        constexpr std::size_t kKept = kDots + 1;
        if (trail.size() > kKept)
            trail.erase(trail.begin(), trail.end() - kKept);
    }
    for (auto it = m_trails.begin(); it != m_trails.end();)
        it = seen.count(it->first) != 0 ? std::next(it) : m_trails.erase(it);
}

std::vector<wxPoint> PastPositions::DotsOf(int identity, const ScopeGeometry& geometry, double rangeNm,
                                           double headingDeg, const Point& own) const {
    std::vector<wxPoint> dots;
    const auto found = m_trails.find(identity);
    if (found == m_trails.end() || !(rangeNm > 0))
        return dots;
    const double scale = geometry.radius / rangeNm;
    const double h = headingDeg * AngleUnits::kDegreesToRadians;
    const double c = std::cos(h);
    const double s = std::sin(h);
    // All but the newest, which is where the target stands now.
    for (std::size_t i = 0; i + 1 < found->second.size(); ++i) {
        const Point& p = found->second[i].at;
        const double e = p.east - own.east;
        const double n = p.north - own.north;
        // Turned by the scope's up direction: course up turns the plane the other way.
        const double x = e * c - n * s;
        // Heading 90, a point one mile east: x is 0 and y is 1, straight up.
        const double y = e * s + n * c;
        dots.emplace_back(static_cast<int>(std::lround(geometry.centre.x + x * scale)),
                          static_cast<int>(std::lround(geometry.centre.y - y * scale)));
    }
    return dots;
}

void PastPositions::Draw(wxDC& dc, const ScopeGeometry& geometry, double rangeNm, double headingDeg, const Point& own,
                         double nowSeconds, int minutes, const wxColour& colour, const wxColour& background) const {
    const double span = minutes * kSecondsPerMinute;
    const wxRect canvas(wxPoint(0, 0), geometry.canvasSize);
    // The targets are drawn from the pen and brush the scope left.
    const wxPen pen = dc.GetPen();
    const wxBrush brush = dc.GetBrush();
    for (const auto& [identity, trail] : m_trails) {
        // Dots keep the trail's order from its start, so `dots[i]` belongs to `trail[i]`.
        const std::vector<wxPoint> dots = DotsOf(identity, geometry, rangeNm, headingDeg, own);
        for (std::size_t i = 0; i < dots.size(); ++i) {
            if (!canvas.Contains(dots[i]))
                continue;
            const double age = std::clamp((nowSeconds - trail[i].seconds) / span, 0.0, 1.0);
            const wxColour shade = Mixed(colour, background, age * (1.0 - kFaintest));
            dc.SetPen(wxPen(shade, 1, wxPENSTYLE_SOLID));
            dc.SetBrush(wxBrush(shade, wxBRUSHSTYLE_SOLID));
            dc.DrawCircle(dots[i], kDotRadius);
        }
    }
    dc.SetPen(pen);
    dc.SetBrush(brush);
}

// Trails and origin go together, since kept points mean nothing against another origin.
void PastPositions::Clear() {
    m_trails.clear();
    m_originSet = false;
}

// Includes each trail's newest position, which Draw leaves out.
std::size_t PastPositions::Count() const {
    std::size_t count = 0;
    for (const auto& entry : m_trails)
        count += entry.second.size();
    return count;
}
