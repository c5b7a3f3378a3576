// SPDX-License-Identifier: GPL-2.0-or-later
// The scope's picture: background, rings, cross, own ship, captions, orientation and bearing line.
#include "scope_painter.h"

#include <cmath>

#include <wx/brush.h>
#include <wx/font.h>
#include <wx/pen.h>

#include "host/compass_degrees.h"

namespace {

constexpr double kDegreesToRadians = 0.01745329251993889;
constexpr int kScopeFontPoints = 14;
constexpr int kOwnShipPenWidth = 2;
constexpr double kRingFractions[] = {0.75, 0.5, 0.25};
constexpr double kRingSpacing = 0.25;
constexpr int kCaptionGap = 5;
// The orientation caption stands this many average characters left of the right edge.
constexpr int kOrientationCaptionChars = 11;
constexpr int kCompassMargin = 5;
constexpr int kEastLetterInset = 7;
constexpr int kCourseLabelChars = 2;
constexpr int kBearingLineOvershoot = 20;
constexpr int kBearingLabelInset = 20;
constexpr double kBearingLabelShiftChars = 1.5;

} // namespace

void ScopePainter::Draw(wxDC& dc, const ScopeView& view) const {
    const ScopeGeometry& geometry = view.geometry;
    const int w = geometry.canvasSize.GetWidth();
    const int h = geometry.canvasSize.GetHeight();
    const wxPoint c = geometry.centre;
    const int r = geometry.radius;

    const wxColour& grey = view.lines;
    const wxBrush backgroundBrush(view.background, wxBRUSHSTYLE_SOLID);
    const wxBrush outlineBrush(wxColour(0, 0, 0), wxBRUSHSTYLE_TRANSPARENT);
    const wxPen solidPen(grey, 1, wxPENSTYLE_SOLID);
    const wxPen dottedPen(grey, 1, wxPENSTYLE_DOT);
    const wxPen ownShipPen(grey, kOwnShipPenWidth, wxPENSTYLE_SOLID);

    dc.SetBackground(backgroundBrush);
    dc.Clear();
    dc.SetBrush(outlineBrush);

    dc.SetPen(solidPen);
    dc.DrawCircle(c, r);
    dc.SetPen(dottedPen);
    for (const double fraction : kRingFractions)
        dc.DrawCircle(c, static_cast<int>(r * fraction));
    dc.SetPen(ownShipPen);
    dc.DrawCircle(c, ScopeGeometry::kOwnShipRadius);

    dc.SetPen(dottedPen);
    dc.DrawLine(w / 2, 0, w / 2, h);
    dc.DrawLine(0, h / 2, w, h / 2);

    if (view.ownShipMarksOn) {
        OwnShipMarks::Draw(dc, geometry, view.rangeNm, view.northUp ? 0.0 : view.ownCourseDeg, view.ownShip);
        // The bearing line and the targets are drawn from the dotted pen.
        dc.SetPen(dottedPen);
    }

    wxFont font = dc.GetFont();
    if (!font.IsOk())
        font = *wxNORMAL_FONT;
    font.SetPointSize(kScopeFontPoints);
    const int p = font.GetPointSize();
    dc.SetFont(font);

    const ScopeTextColours& text = view.text;
    const ScopeCaptions& words = view.captions;
    if (text.Caption().IsOk())
        dc.SetTextForeground(text.Caption());
    const double range = view.rangeNm;
    dc.DrawText(wxString::Format("%-7.7s %2.2f", words.range, range), 0, 0);
    dc.DrawText(wxString::Format("%-8.8s %2.2f", words.ring, range * kRingSpacing), 0, p + kCaptionGap);

    const int cw = dc.GetCharWidth();
    const int ch = dc.GetCharHeight();
    if (view.northUp) {
        dc.DrawText(words.northUp, w - kOrientationCaptionChars * cw, 0);
        dc.SetTextForeground(text.Letters());
        dc.DrawText(words.north, w / 2 + kCompassMargin, 0);
        dc.DrawText(words.south, w / 2 + kCompassMargin, h - ch);
        dc.DrawText(words.west, kCompassMargin, h / 2 - ch);
        dc.DrawText(words.east, w - cw - kEastLetterInset, h / 2 - ch);
    } else {
        dc.DrawText(words.courseUp, w - kOrientationCaptionChars * cw, 0);
        dc.SetTextForeground(text.Letters());
        dc.DrawText(wxString::Format(wxString::FromUTF8("%3.0f\u00B0"), view.ownCourseDeg),
                    w / 2 - kCourseLabelChars * cw, 0);
    }

    // An angle turned by a course that was not a number has no direction to draw.
    if (view.bearingLineOn && std::isfinite(view.bearingAngleDeg)) {
        const double a = view.bearingAngleDeg * kDegreesToRadians;
        const double s = std::sin(a);
        const double k = std::cos(a);
        const int lineLength = r + kBearingLineOvershoot;
        dc.DrawLine(c.x, c.y, static_cast<int>(c.x + lineLength * s), static_cast<int>(c.y - lineLength * k));

        const int labelDistance = r - kBearingLabelInset;
        const int x = static_cast<int>((c.x + labelDistance * s) - kBearingLabelShiftChars * cw);
        const int y = static_cast<int>(c.y - labelDistance * k);
        const double offset = view.northUp ? 0.0 : view.ownCourseDeg;
        const double trueBearing = std::trunc(offset + view.bearingAngleDeg);
        if (std::isfinite(trueBearing)) {
            // Reduced in floating point so that no sum is too large for an int.
            const int v = static_cast<int>(NormaliseDeg(trueBearing));
            dc.DrawText(wxString::Format(wxString::FromUTF8("%3.1d\u00B0"), v), x, y);
        }
    }
}
