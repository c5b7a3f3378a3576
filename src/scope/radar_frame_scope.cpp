// SPDX-License-Identifier: GPL-2.0-or-later
// The radar window's repaint: the scope (rings, cross, captions, bearing line), then the target pass.
#include <cmath>

#include <wx/app.h>
#include <wx/brush.h>
#include <wx/dcbuffer.h>
#include <wx/font.h>
#include <wx/intl.h>
#include <wx/pen.h>

#include "plugin/skarvo_pi.h"
#include "scope/canvas.h"
#include "window/display_area.h"
#include "window/radar_frame.h"

namespace {

constexpr double kDegreesToRadians = 0.01745329251993889;
constexpr int kScopeFontPoints = 14;
constexpr int kOwnShipRadius = 10;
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
constexpr double kFullCircle = 360.0;

const wxColour kGrey(128, 128, 128, 255);

} // namespace

void RadarFrame::OnPaint(wxPaintEvent& event) {
    if (event.GetEventObject() != m_canvas) {
        // The dialog's own paint event: a paint DC on the canvas is only valid inside the canvas's paint
        // event, and the canvas repaints itself through its own.
        wxPaintDC validate(this);
        event.Skip();
        return;
    }
    // A canvas larger than every display would need a buffer beyond the toolkit's limit (an assertion on every
    // paint); it is painted directly then, which the toolkit buffers itself for the part that shows.
    const wxSize largest = DisplayArea::Largest();
    const wxSize client = m_canvas->GetClientSize();
    // Nothing shows, and blitting the toolkit's buffer of no pixels leaked one of its drawing objects.
    if (client.GetWidth() <= 0 || client.GetHeight() <= 0) {
        wxPaintDC validate(m_canvas);
        event.Skip();
        return;
    }
    if (client.GetWidth() > largest.GetWidth() || client.GetHeight() > largest.GetHeight()) {
        wxPaintDC dc(m_canvas);
        Render(dc);
        event.Skip();
        return;
    }
    wxBufferedPaintDC dc(m_canvas, wxBUFFER_CLIENT_AREA);
    Render(dc);
    event.Skip();
}

void RadarFrame::Render(wxDC& dc) {
    // A closed window lingers until the toolkit deletes it, possibly after the plug-in object is gone: it must
    // not touch the plug-in again.
    if (wxTheApp != nullptr && wxTheApp->IsScheduledForDestruction(this))
        return;
    if (m_timer != nullptr)
        m_timer->Start(-1, wxTIMER_CONTINUOUS);
    // What the pointer finds is what this repaint draws, also when it draws no targets.
    m_targetHits.Clear();
    // A canvas larger than every display is laid out as if it were the largest display's size: rings a billion
    // pixels across took the toolkit minutes to stroke.
    wxSize laidOut = m_canvas->GetSize();
    laidOut.DecTo(DisplayArea::Largest());
    const ScopeGeometry geometry = ScopeGeometry::FromCanvasSize(laidOut);
    RenderScope(dc, geometry);
    if (m_plugin->RefreshTargetArray() != nullptr)
        RenderTargets(dc, geometry);
}

void RadarFrame::RenderScope(wxDC& dc, const ScopeGeometry& geometry) const {
    const int w = geometry.canvasSize.GetWidth();
    const int h = geometry.canvasSize.GetHeight();
    const wxPoint c = geometry.centre;
    const int r = geometry.radius;

    const wxBrush backgroundBrush(ScopeBackground(), wxBRUSHSTYLE_SOLID);
    const wxBrush outlineBrush(wxColour(0, 0, 0), wxBRUSHSTYLE_TRANSPARENT);
    const wxPen solidPen(kGrey, 1, wxPENSTYLE_SOLID);
    const wxPen dottedPen(kGrey, 1, wxPENSTYLE_DOT);
    const wxPen ownShipPen(kGrey, kOwnShipPenWidth, wxPENSTYLE_SOLID);

    dc.SetBackground(backgroundBrush);
    dc.Clear();
    dc.SetBrush(outlineBrush);

    dc.SetPen(solidPen);
    dc.DrawCircle(c, r);
    dc.SetPen(dottedPen);
    for (const double fraction : kRingFractions)
        dc.DrawCircle(c, static_cast<int>(r * fraction));
    dc.SetPen(ownShipPen);
    dc.DrawCircle(c, kOwnShipRadius);

    dc.SetPen(dottedPen);
    dc.DrawLine(w / 2, 0, w / 2, h);
    dc.DrawLine(0, h / 2, w, h / 2);

    wxFont font = dc.GetFont();
    if (!font.IsOk())
        font = *wxNORMAL_FONT;
    font.SetPointSize(kScopeFontPoints);
    const int p = font.GetPointSize();
    dc.SetFont(font);

    const ScopeTextColours& text = ScopeText();
    if (text.Caption().IsOk())
        dc.SetTextForeground(text.Caption());
    const double range = SelectedRangeNm();
    // TRANSLATORS: scope caption, cut to 7 characters.
    dc.DrawText(wxString::Format("%-7.7s %2.2f", _("Range"), range), 0, 0);
    // TRANSLATORS: scope caption for the distance between rings, cut to 8 characters; keep the trailing blank.
    dc.DrawText(wxString::Format("%-8.8s %2.2f", _("Ring "), range * kRingSpacing), 0, p + kCaptionGap);

    const int cw = dc.GetCharWidth();
    const int ch = dc.GetCharHeight();
    const bool northUp = m_northUpCheckBox->GetValue();
    if (northUp) {
        dc.DrawText(_("North Up"), w - kOrientationCaptionChars * cw, 0);
        dc.SetTextForeground(text.Letters());
        // TRANSLATORS: compass letter for north on the scope.
        dc.DrawText(_("N"), w / 2 + kCompassMargin, 0);
        // TRANSLATORS: compass letter for south on the scope.
        dc.DrawText(_("S"), w / 2 + kCompassMargin, h - ch);
        // TRANSLATORS: compass letter for west on the scope.
        dc.DrawText(_("W"), kCompassMargin, h / 2 - ch);
        // TRANSLATORS: compass letter for east on the scope.
        dc.DrawText(_("E"), w - cw - kEastLetterInset, h / 2 - ch);
    } else {
        dc.DrawText(_("Course Up"), w - kOrientationCaptionChars * cw, 0);
        dc.SetTextForeground(text.Letters());
        dc.DrawText(wxString::Format(wxString::FromUTF8("%3.0f\u00B0"), m_plugin->m_ownCourse),
                    w / 2 - kCourseLabelChars * cw, 0);
    }

    // An angle turned by a course that was not a number has no direction to draw.
    if (m_bearingLineCheckBox->GetValue() && std::isfinite(m_bearingAngle)) {
        const double a = m_bearingAngle * kDegreesToRadians;
        const double s = std::sin(a);
        const double k = std::cos(a);
        const int lineLength = r + kBearingLineOvershoot;
        dc.DrawLine(c.x, c.y, static_cast<int>(c.x + lineLength * s), static_cast<int>(c.y - lineLength * k));

        const int labelDistance = r - kBearingLabelInset;
        const int x = static_cast<int>((c.x + labelDistance * s) - kBearingLabelShiftChars * cw);
        const int y = static_cast<int>(c.y - labelDistance * k);
        const double offset = northUp ? 0.0 : m_plugin->m_ownCourse;
        const double trueBearing = std::trunc(offset + m_bearingAngle);
        if (std::isfinite(trueBearing)) {
            // Reduced in floating point so that no sum is too large for an int.
            double v = std::fmod(trueBearing, kFullCircle);
            if (v < 0)
                v += kFullCircle;
            dc.DrawText(wxString::Format(wxString::FromUTF8("%3.1d\u00B0"), static_cast<int>(v)), x, y);
        }
    }
}
