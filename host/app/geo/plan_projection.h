// SPDX-License-Identifier: GPL-2.0-or-later
// The chart window's projection of positions and vectors to pixels, held within what a window can draw.
#pragma once

#include <wx/gdicmn.h>

#include "navigation.h"

class PlanProjection {
public:
    // The farthest from the centre a point is placed, pixels. X11 draws with 16-bit coordinates: beyond them
    // lines wrap round onto the window, and beyond int a conversion has no defined result at all.
    static constexpr double kMaxOffsetPx = 16000.0;

    // A plain local projection around `centre`, drawn at `centrePx` with `pxPerNm`: good enough for a plan view
    // of a few dozen miles.
    PlanProjection(const GeoPoint& centre, const wxPoint& centrePx, double pxPerNm);

    // The pixel of a position; false, and `at` untouched, when it is not a number or lies farther out than
    // the limit.
    bool Project(double latDeg, double lonDeg, wxPoint* at) const;
    // The point `lengthPx` from `from` on `courseDeg` (up is north), held within the limit around the centre;
    // `from` itself for a course or length that is not finite.
    wxPoint Along(const wxPoint& from, double courseDeg, double lengthPx) const;

    // A coordinate clamped to the limit around `centre`; the centre for not-a-number.
    static int Pixel(double value, int centre);

private:
    GeoPoint m_centre;
    wxPoint m_centrePx;
    double m_pxPerNm;
    double m_cosLat;
};
