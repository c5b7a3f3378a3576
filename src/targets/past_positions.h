// SPDX-License-Identifier: GPL-2.0-or-later
// The positions the scope drew each target at, kept per MMSI on a plane over ground, for its trail of dots.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include <wx/colour.h>
#include <wx/dc.h>

#include "placed_target.h"
#include "scope/scope_geometry.h"

// True trails: each position is kept over ground (own ship's fix plus the target's range and bearing), so that own
// ship's run does not drag the trail along. At most kDots + 1 positions a target, and only for the MMSIs the last
// pass drew.
class PastPositions {
public:
    static constexpr int kDots = 6;

    // A point on the plane, nautical miles east and north of the first fix the trails were kept from.
    struct Point {
        double east = 0.0;
        double north = 0.0;
    };

    // Own ship's place on the plane from its latitude and longitude (degrees); false where they are no place.
    bool OwnPlace(double latDeg, double lonDeg, Point& place);
    // Keeps where each target of the pass stands at `nowSeconds`, one position an interval of the trail's
    // `minutes` / kDots; forgets every MMSI the pass did not draw.
    void Record(const std::vector<PlacedTarget>& drawn, const Point& own, double nowSeconds, int minutes);
    // Draws each kept target's dots older than now, fading with age from `colour` to `background`.
    void Draw(wxDC& dc, const ScopeGeometry& geometry, double rangeNm, double headingDeg, const Point& own,
              double nowSeconds, int minutes, const wxColour& colour, const wxColour& background) const;
    // The dots of one MMSI on the canvas (oldest first), as Draw places them.
    std::vector<wxPoint> DotsOf(int identity, const ScopeGeometry& geometry, double rangeNm, double headingDeg,
                                const Point& own) const;
    // Drops everything kept.
    void Clear();
    // The positions kept, for the memory bound.
    std::size_t Count() const;

private:
    struct Sample {
        double seconds;
        Point at;
    };
    std::unordered_map<int, std::vector<Sample>> m_trails;
    bool m_originSet = false;
    double m_originLatDeg = 0.0;
    double m_originLonDeg = 0.0;
};
