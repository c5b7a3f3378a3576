// SPDX-License-Identifier: GPL-2.0-or-later
// The scope's picture: background, rings, cross, own ship, captions, orientation and bearing line.
#include "scope_painter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/pen.h>

#include "host/angle_units.h"
#include "host/compass_degrees.h"

namespace {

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

std::uint64_t BitsOf(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The DC's font at the scope's size.
wxFont ScopeFont(const wxDC& dc) {
    wxFont font = dc.GetFont();
    if (!font.IsOk())
        font = *wxNORMAL_FONT;
    font.SetPointSize(kScopeFontPoints);
    return font;
}

wxString CourseLabel(double courseDeg) {
    return wxString::Format(wxString::FromUTF8("%3.0f\u00B0"), courseDeg);
}

// The pens and brushes the scope draws with.
struct Tools {
    Tools(const wxColour& background, const wxColour& lines)
        : backgroundBrush(background, wxBRUSHSTYLE_SOLID), outlineBrush(wxColour(0, 0, 0), wxBRUSHSTYLE_TRANSPARENT),
          solidPen(lines, 1, wxPENSTYLE_SOLID), dottedPen(lines, 1, wxPENSTYLE_DOT),
          ownShipPen(lines, kOwnShipPenWidth, wxPENSTYLE_SOLID) {}
    const wxBrush backgroundBrush;
    const wxBrush outlineBrush;
    const wxPen solidPen;
    const wxPen dottedPen;
    const wxPen ownShipPen;
};

// What the scope leaves selected for the targets.
void SelectTargetState(wxDC& dc, const Tools& tools, const wxFont& font, const ScopeView& view) {
    dc.SetBackground(tools.backgroundBrush);
    dc.SetBrush(tools.outlineBrush);
    dc.SetPen(tools.dottedPen);
    dc.SetFont(font);
    dc.SetTextForeground(view.text.Letters());
}

// Everything but the bearing line, in `font`; leaves the state SelectTargetState gives.
void DrawStill(wxDC& dc, const ScopeView& view, const wxFont& font) {
    const ScopeGeometry& geometry = view.geometry;
    const int w = geometry.canvasSize.GetWidth();
    const int h = geometry.canvasSize.GetHeight();
    const wxPoint c = geometry.centre;
    const int r = geometry.radius;
    const Tools tools(view.background, view.lines);

    dc.SetBackground(tools.backgroundBrush);
    dc.Clear();
    dc.SetBrush(tools.outlineBrush);

    dc.SetPen(tools.solidPen);
    dc.DrawCircle(c, r);
    dc.SetPen(tools.dottedPen);
    for (const double fraction : kRingFractions)
        dc.DrawCircle(c, static_cast<int>(r * fraction));
    dc.SetPen(tools.ownShipPen);
    dc.DrawCircle(c, ScopeGeometry::kOwnShipRadius);

    dc.SetPen(tools.dottedPen);
    dc.DrawLine(w / 2, 0, w / 2, h);
    dc.DrawLine(0, h / 2, w, h / 2);

    if (view.ownShipMarksOn) {
        OwnShipMarks::Draw(dc, geometry, view.rangeNm, view.northUp ? 0.0 : view.ownCourseDeg, view.ownShip);
        // The bearing line and the targets are drawn from the dotted pen.
        dc.SetPen(tools.dottedPen);
    }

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
        dc.DrawText(CourseLabel(view.ownCourseDeg), w / 2 - kCourseLabelChars * cw, 0);
    }
}

// The bearing line and its label, over the rest, in the scope font selected.
void DrawBearingLine(wxDC& dc, const ScopeView& view) {
    // An angle turned by a course that was not a number has no direction to draw.
    if (!view.bearingLineOn || !std::isfinite(view.bearingAngleDeg))
        return;
    const wxPoint c = view.geometry.centre;
    const int r = view.geometry.radius;
    const int cw = dc.GetCharWidth();
    const double a = view.bearingAngleDeg * AngleUnits::kScopeDegreesToRadians;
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

} // namespace

bool ScopePainter::Key::operator==(const Key& other) const {
    return canvas == other.canvas && centre == other.centre && radius == other.radius &&
           background == other.background && lines == other.lines && caption == other.caption &&
           letters == other.letters && textBefore == other.textBefore && font == other.font && texts == other.texts &&
           rangeBits == other.rangeBits && northUp == other.northUp && marksOn == other.marksOn &&
           std::equal(std::begin(marksBits), std::end(marksBits), std::begin(other.marksBits)) &&
           marksMinutes == other.marksMinutes && marksColour == other.marksColour;
}

ScopePainter::Key ScopePainter::KeyOf(const ScopeView& view, const wxFont& font, const wxColour& textBefore) const {
    Key key;
    key.canvas = view.geometry.canvasSize;
    key.centre = view.geometry.centre;
    key.radius = view.geometry.radius;
    key.background = view.background;
    key.lines = view.lines;
    key.caption = view.text.Caption();
    key.letters = view.text.Letters();
    // Only read where the scheme gives the captions no colour.
    if (!key.caption.IsOk())
        key.textBefore = textBefore;
    key.font = font.GetNativeFontInfoDesc();
    const ScopeCaptions& words = view.captions;
    // Separated by a character no caption holds.
    const wxString orientation =
        view.northUp ? words.northUp + '\n' + words.north + '\n' + words.south + '\n' + words.west + '\n' + words.east
                     : words.courseUp + '\n' + CourseLabel(view.ownCourseDeg);
    key.texts = words.range + '\n' + words.ring + '\n' + orientation;
    key.rangeBits = BitsOf(view.rangeNm);
    key.northUp = view.northUp;
    key.marksOn = view.ownShipMarksOn;
    if (view.ownShipMarksOn) {
        key.marksBits[0] = BitsOf(view.ownShip.courseDeg);
        key.marksBits[1] = BitsOf(view.ownShip.speedKnots);
        key.marksBits[2] = BitsOf(view.northUp ? 0.0 : view.ownCourseDeg);
        key.marksMinutes = view.ownShip.vectorMinutes;
        key.marksColour = view.ownShip.colour;
    }
    return key;
}

wxGraphicsContext* ScopePainter::PlainContext(wxDC& dc, const ScopeView& view) {
    wxGraphicsContext* const gc = dc.GetGraphicsContext();
    if (gc == nullptr || dc.GetLogicalFunction() != wxCOPY || dc.GetBackgroundMode() != wxBRUSHSTYLE_TRANSPARENT)
        return nullptr;
    // The picture covers the DC exactly, pixel on pixel: no scaling, no shift, no canvas laid out smaller.
    if (dc.GetSize() != view.geometry.canvasSize || dc.GetContentScaleFactor() != 1.0 ||
        !gc->GetTransform().IsIdentity())
        return nullptr;
    return gc;
}

void ScopePainter::Draw(wxDC& dc, const ScopeView& view) {
    const wxFont font = ScopeFont(dc);
    wxGraphicsContext* const gc = PlainContext(dc, view);
    if (gc == nullptr) {
        DrawStill(dc, view, font);
        DrawBearingLine(dc, view);
        return;
    }
    const Key key = KeyOf(view, font, dc.GetTextForeground());
    const wxSize size = view.geometry.canvasSize;
    if (m_picture.IsNull() || !(key == m_key)) {
        wxBitmap bitmap(size.GetWidth(), size.GetHeight(), dc.GetDepth());
        {
            wxMemoryDC memory(bitmap);
            memory.SetTextForeground(dc.GetTextForeground());
            DrawStill(memory, view, font);
        }
        m_picture = gc->CreateBitmap(bitmap);
        m_key = key;
    }
    // Every pixel of the picture is opaque: copied, it gives what blending it over would, in fewer steps.
    const wxCompositionMode mode = gc->GetCompositionMode();
    gc->SetCompositionMode(wxCOMPOSITION_SOURCE);
    gc->DrawBitmap(m_picture, 0, 0, size.GetWidth(), size.GetHeight());
    gc->SetCompositionMode(mode);
    SelectTargetState(dc, Tools(view.background, view.lines), font, view);
    DrawBearingLine(dc, view);
}

void ScopePainter::Forget() {
    m_picture = wxGraphicsBitmap();
    m_key = Key();
}
