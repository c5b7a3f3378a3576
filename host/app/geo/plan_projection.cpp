// SPDX-License-Identifier: GPL-2.0-or-later
// Positions and vectors of the plan view in pixels, every conversion to int within range.
#include "plan_projection.h"
#include "host/angle_units.h"
#include "host/compass_degrees.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr double kDegToRad = AngleUnits::kDegreesToRadians;
constexpr double kNmPerDegree = 60.0;
} // namespace

// A degree of longitude shrinks with the cosine of latitude, so the factor is taken once, at the
// centre, and serves the whole view.
PlanProjection::PlanProjection(const GeoPoint& centre, const wxPoint& centrePx, double pxPerNm)
    : m_centre(centre), m_centrePx(centrePx), m_pxPerNm(pxPerNm), m_cosLat(std::cos(centre.latDeg * kDegToRad)) {}

int PlanProjection::Pixel(double value, int centre) {
    // Not-a-number would pass through the clamp unchanged, and its conversion to int is undefined.
    if (std::isnan(value))
        return centre;
    // The sums are done in double, so a centre near the ends of int cannot overflow; the int
    // limits then narrow the range.
    const double low = std::max(centre - kMaxOffsetPx, static_cast<double>(std::numeric_limits<int>::min()));
    const double high = std::min(centre + kMaxOffsetPx, static_cast<double>(std::numeric_limits<int>::max()));
    return static_cast<int>(std::clamp(value, low, high));
}

bool PlanProjection::Project(double latDeg, double lonDeg, wxPoint* at) const {
    // The short way round across the antimeridian.
    const double dLon = NormaliseDeg(lonDeg - m_centre.lonDeg + 180.0) - 180.0;
    // At latitude 60 with 10 pixels per mile, half a degree east gives 0.5 * 60 * 0.5 * 10 = 150
    // pixels.
    const double east = dLon * kNmPerDegree * m_cosLat * m_pxPerNm;
    const double north = (latDeg - m_centre.latDeg) * kNmPerDegree * m_pxPerNm;
    // Negated, so that not-a-number fails too.
    if (!(std::fabs(east) <= kMaxOffsetPx && std::fabs(north) <= kMaxOffsetPx))
        return false;
    *at = wxPoint(Pixel(m_centrePx.x + east, m_centrePx.x), Pixel(m_centrePx.y - north, m_centrePx.y));
    return true;
}

wxPoint PlanProjection::Along(const wxPoint& from, double courseDeg, double lengthPx) const {
    if (!std::isfinite(courseDeg) || !std::isfinite(lengthPx))
        return from;
    // Course 0 moves straight up and 90 to the right; cosine is subtracted because pixel y grows
    // downwards.
    const double x = from.x + std::sin(courseDeg * kDegToRad) * lengthPx;
    const double y = from.y - std::cos(courseDeg * kDegToRad) * lengthPx;
    // The limit is measured from the projection's centre, not from `from`.
    return wxPoint(Pixel(x, m_centrePx.x), Pixel(y, m_centrePx.y));
}
