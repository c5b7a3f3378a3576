// SPDX-License-Identifier: GPL-2.0-or-later
// The scope's picture: background, rings, cross, own ship, captions, orientation and bearing line.
#include "scope_painter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/pen.h>

#include "host/angle_units.h"
#include "host/compass_degrees.h"
#include "scope_palette.h"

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
constexpr int kSafeDistancePenWidth = 2;
constexpr int kNoticePoints = 8;
// The ring's label stands where the ring crosses the line at 45 degrees to the upper right, just outside it.
constexpr double kHalfRootTwo = 0.70710678118654752;
constexpr int kSafeDistanceLabelGap = 3;

// The exact bits, so that a value compares equal to itself even when it is not a number.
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

// Shared by DrawStill and KeyOf, so the key follows the rounded text: 87.2 and 87.4 both give "
// 87°" and keep the same picture.
wxString CourseLabel(double courseDeg) {
    return wxString::Format(wxString::FromUTF8("%3.0f\u00B0"), courseDeg);
}

// How far below the top of one caption line the next begins, in the scope font selected: the original figure
// (the point size and a gap), or just below the first line's baseline where the text is drawn larger than that
// figure allows for (a larger text scale), so that the lines never run into one block.
int CaptionLineStep(wxDC& dc, int pointSize) {
    wxCoord width = 0;
    wxCoord height = 0;
    wxCoord descent = 0;
    dc.GetTextExtent("Ag", &width, &height, &descent);
    return std::max(pointSize + kCaptionGap, height - descent + 1);
}

// Where the course caption stands in course up, in the scope font selected; empty in north up.
wxRect CourseCaptionBox(wxDC& dc, const ScopeView& view) {
    if (view.northUp)
        return wxRect();
    const int w = view.geometry.canvasSize.GetWidth();
    return wxRect(wxPoint(w / 2 - kCourseLabelChars * dc.GetCharWidth(), 0),
                  dc.GetTextExtent(CourseLabel(view.ownCourseDeg)));
}

// Whether the orientation caption on the first line would cover what stands at the top of the vertical line
// (the letter N, the course label), in the scope font selected: it goes to the second line then.
bool OrientationCovers(wxDC& dc, const ScopeView& view) {
    const int w = view.geometry.canvasSize.GetWidth();
    const ScopeCaptions& words = view.captions;
    const wxString& caption = view.northUp ? words.northUp : words.courseUp;
    const wxRect top = view.northUp ? wxRect(wxPoint(w / 2 + kCompassMargin, 0), dc.GetTextExtent(words.north))
                                    : CourseCaptionBox(dc, view);
    return wxRect(wxPoint(w - kOrientationCaptionChars * dc.GetCharWidth(), 0), dc.GetTextExtent(caption))
        .Intersects(top);
}

// The line saying that the fixes have stopped, below the range and ring captions where no other caption stands,
// in the captions' colour; in the scope font selected. Returns where it went, empty when there is none.
wxRect DrawFixWarning(wxDC& dc, const ScopeView& view, const wxColour& textBefore, int captionStep) {
    if (view.fixWarning.empty())
        return wxRect();
    const wxColour letters = dc.GetTextForeground();
    dc.SetTextForeground(view.text.Caption().IsOk() ? view.text.Caption() : textBefore);
    const wxPoint at(0, 2 * captionStep);
    dc.DrawText(view.fixWarning, at);
    dc.SetTextForeground(letters);
    return wxRect(at, dc.GetTextExtent(view.fixWarning));
}

// What the scope leaves selected for the targets.
void SelectTargetState(wxDC& dc, const ScopeView& view, const wxFont& font) {
    dc.SetBackground(wxBrush(view.background, wxBRUSHSTYLE_SOLID));
    dc.SetBrush(wxBrush(ScopePalette::Black(), wxBRUSHSTYLE_TRANSPARENT));
    dc.SetPen(wxPen(view.lines, 1, wxPENSTYLE_DOT));
    dc.SetFont(font);
    dc.SetTextForeground(view.text.Letters());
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

bool ScopePainter::Step::operator==(const Step& other) const {
    return kind == other.kind && colour == other.colour && size == other.size && style == other.style &&
           at == other.at && to == other.to && chars == other.chars && text == other.text && format == other.format &&
           BitsOf(value) == BitsOf(other.value);
}

ScopePainter::Still ScopePainter::StillOf(const ScopeView& view, const wxFont& font, const wxColour& textBefore,
                                          wxAntialiasMode antialias, const CaptionPlaces& places) {
    const ScopeGeometry& geometry = view.geometry;
    const int w = geometry.canvasSize.GetWidth();
    const int h = geometry.canvasSize.GetHeight();
    const wxPoint c = geometry.centre;
    const int r = geometry.radius;
    Still still;
    still.canvas = geometry.canvasSize;
    still.antialias = antialias;
    std::vector<Step>& steps = still.steps;
    constexpr std::size_t kMostSteps = 40;
    steps.reserve(kMostSteps);
    const auto pen = [&](const wxColour& colour, int width, wxPenStyle style) {
        Step step;
        step.kind = Step::Kind::Pen;
        step.colour = colour;
        step.size = width;
        step.style = style;
        steps.push_back(std::move(step));
    };
    const auto circle = [&](int radius) {
        Step step;
        step.kind = Step::Kind::Circle;
        step.at = c;
        step.size = radius;
        steps.push_back(std::move(step));
    };
    const auto line = [&](const wxPoint& from, const wxPoint& to) {
        Step step;
        step.kind = Step::Kind::Line;
        step.at = from;
        step.to = to;
        steps.push_back(std::move(step));
    };
    const auto textColour = [&](const wxColour& colour) {
        Step step;
        step.kind = Step::Kind::TextColour;
        step.colour = colour;
        steps.push_back(std::move(step));
    };
    const auto text = [&](const wxString& words, const wxPoint& at, const wxSize& chars = wxSize(),
                          const char* format = nullptr, double value = 0.0) {
        Step step;
        step.kind = Step::Kind::Text;
        step.text = words;
        step.at = at;
        step.chars = chars;
        step.format = format;
        step.value = value;
        steps.push_back(std::move(step));
    };

    Step clear;
    clear.colour = view.background;
    steps.push_back(std::move(clear));
    pen(view.lines, 1, wxPENSTYLE_SOLID);
    circle(r);
    pen(view.lines, 1, wxPENSTYLE_DOT);
    for (const double fraction : kRingFractions)
        circle(static_cast<int>(r * fraction));
    // With its marks on, own ship is drawn over the targets instead.
    if (!view.ownShipMarksOn) {
        pen(view.lines, kOwnShipPenWidth, wxPENSTYLE_SOLID);
        circle(ScopeGeometry::kOwnShipRadius);
    }
    // Within the outer ring only: beyond it the ring would be cut off by the canvas, or not be seen at all.
    const bool safeRing = view.safeDistanceNm > 0 && view.rangeNm > 0 && view.safeDistanceNm <= view.rangeNm;
    const int safeRadius = safeRing ? static_cast<int>(std::lround(view.safeDistanceNm / view.rangeNm * r)) : 0;
    if (safeRing) {
        pen(view.safeDistance, kSafeDistancePenWidth, wxPENSTYLE_SHORT_DASH);
        circle(safeRadius);
    }
    pen(view.lines, 1, wxPENSTYLE_DOT);
    line(wxPoint(w / 2, 0), wxPoint(w / 2, h));
    line(wxPoint(0, h / 2), wxPoint(w, h / 2));

    const auto fontStep = [](const wxFont& chosen) {
        Step step;
        step.kind = Step::Kind::Typeface;
        step.font = chosen;
        step.text = chosen.GetNativeFontInfoDesc();
        return step;
    };
    steps.push_back(fontStep(font));
    textColour(view.text.Caption().IsOk() ? view.text.Caption() : textBefore);
    const ScopeCaptions& words = view.captions;
    const double range = view.rangeNm;
    text(words.range, wxPoint(0, 0), wxSize(), "%-7.7s %2.2f", range);
    text(words.ring, wxPoint(0, places.lineStep), wxSize(), "%-8.8s %2.2f", range * kRingSpacing);
    const wxPoint orientationAt(w, places.orientationOnSecondLine ? places.lineStep : 0);
    if (view.northUp) {
        text(words.northUp, orientationAt, wxSize(-kOrientationCaptionChars, 0));
        textColour(view.text.Letters());
        text(words.north, wxPoint(w / 2 + kCompassMargin, 0));
        text(words.south, wxPoint(w / 2 + kCompassMargin, h), wxSize(0, -1));
        text(words.west, wxPoint(kCompassMargin, h / 2), wxSize(0, -1));
        text(words.east, wxPoint(w - kEastLetterInset, h / 2), wxSize(-1, -1));
    } else {
        text(words.courseUp, orientationAt, wxSize(-kOrientationCaptionChars, 0));
        textColour(view.text.Letters());
        text(CourseLabel(view.ownCourseDeg), wxPoint(w / 2, 0), wxSize(-kCourseLabelChars, 0));
    }
    if (safeRing) {
        textColour(view.safeDistance);
        const int along = static_cast<int>(std::lround(safeRadius * kHalfRootTwo)) + kSafeDistanceLabelGap;
        text(wxString::Format(words.safeDistance, wxString::Format("%g", view.safeDistanceNm)),
             wxPoint(c.x + along, c.y - along), wxSize(0, -1));
        textColour(view.text.Letters());
    }
    if (view.relativeVectorsWanting) {
        // Small, so that it fits a small window, and clear of the captions above it, the compass letters and
        // the lines written at the upper left.
        wxFont small = font;
        small.SetPointSize(kNoticePoints);
        steps.push_back(fontStep(small));
        textColour(view.text.Caption().IsOk() ? view.text.Caption() : textBefore);
        text(words.relativeVectorsNeedOwnMotion, wxPoint(kCompassMargin, h), wxSize(0, -1));
        textColour(view.text.Letters());
        steps.push_back(fontStep(font));
    }
    return still;
}

std::vector<wxRect> ScopePainter::DrawStill(wxDC& dc, const Still& still) {
    std::vector<wxRect> boxes;
    int charWidth = 0;
    int charHeight = 0;
    for (const Step& step : still.steps) {
        switch (step.kind) {
        case Step::Kind::Clear:
            dc.SetBackground(wxBrush(step.colour, wxBRUSHSTYLE_SOLID));
            dc.Clear();
            dc.SetBrush(wxBrush(ScopePalette::Black(), wxBRUSHSTYLE_TRANSPARENT));
            break;
        case Step::Kind::Pen:
            dc.SetPen(wxPen(step.colour, step.size, step.style));
            break;
        case Step::Kind::Circle:
            dc.DrawCircle(step.at, step.size);
            break;
        case Step::Kind::Line:
            dc.DrawLine(step.at, step.to);
            break;
        case Step::Kind::Typeface:
            dc.SetFont(step.font);
            charWidth = dc.GetCharWidth();
            charHeight = dc.GetCharHeight();
            break;
        case Step::Kind::TextColour:
            dc.SetTextForeground(step.colour);
            break;
        case Step::Kind::Text: {
            const wxPoint at(step.at.x + step.chars.GetWidth() * charWidth,
                             step.at.y + step.chars.GetHeight() * charHeight);
            const wxString written =
                step.format != nullptr ? wxString::Format(step.format, step.text, step.value) : step.text;
            dc.DrawText(written, at);
            boxes.emplace_back(at, dc.GetTextExtent(written));
            break;
        }
        }
    }
    return boxes;
}

wxGraphicsContext* ScopePainter::PlainContext(wxDC& dc, const ScopeView& view) {
    wxGraphicsContext* const gc = dc.GetGraphicsContext();
    // The picture is copied over the DC, so another logical function or an opaque text background
    // could make direct drawing look different from the copy.
    if (gc == nullptr || dc.GetLogicalFunction() != wxCOPY || dc.GetBackgroundMode() != wxBRUSHSTYLE_TRANSPARENT)
        return nullptr;
    // The picture covers the DC exactly, pixel on pixel: no scaling, no shift, no canvas laid out smaller.
    if (dc.GetSize() != view.geometry.canvasSize || dc.GetContentScaleFactor() != 1.0 ||
        !gc->GetTransform().IsIdentity())
        return nullptr;
    return gc;
}

ScopePainter::CaptionPlaces ScopePainter::PlacesOf(wxDC& dc, const ScopeView& view, const wxFont& font) {
    // Measured once a font: the font decides the step, and only a step larger than the original figure can move
    // the orientation caption.
    const wxSize ppi = dc.GetPPI();
    if (!m_stepFont.IsOk() || !(font == m_stepFont) || ppi != m_stepPpi) {
        const wxFont before = dc.GetFont();
        dc.SetFont(font);
        m_lineStep = CaptionLineStep(dc, font.GetPointSize());
        dc.SetFont(before);
        m_stepFont = font;
        m_stepPpi = ppi;
    }
    CaptionPlaces places;
    places.lineStep = m_lineStep;
    if (m_lineStep > font.GetPointSize() + kCaptionGap) {
        const wxFont before = dc.GetFont();
        dc.SetFont(font);
        places.orientationOnSecondLine = OrientationCovers(dc, view);
        dc.SetFont(before);
    }
    return places;
}

void ScopePainter::Draw(wxDC& dc, const ScopeView& view) {
    const wxFont font = ScopeFont(dc);
    m_font = font;
    wxGraphicsContext* const gc = PlainContext(dc, view);
    const wxColour textBefore = dc.GetTextForeground();
    const CaptionPlaces places = PlacesOf(dc, view, font);
    Still still = StillOf(view, font, textBefore, gc != nullptr ? gc->GetAntialiasMode() : wxANTIALIAS_DEFAULT, places);
    if (gc == nullptr) {
        m_stillBoxes = DrawStill(dc, still);
        GatherCaptionBoxes(DrawFixWarning(dc, view, textBefore, places.lineStep));
        DrawBearingLine(dc, view);
        return;
    }
    const wxSize size = view.geometry.canvasSize;
    if (m_picture.IsNull() || !(still == m_still)) {
        wxBitmap bitmap(size.GetWidth(), size.GetHeight(), dc.GetDepth());
        {
            wxMemoryDC memory(bitmap);
            memory.SetTextForeground(dc.GetTextForeground());
            // Drawn as the DC itself would draw it.
            if (wxGraphicsContext* const drawn = memory.GetGraphicsContext())
                drawn->SetAntialiasMode(still.antialias);
            m_stillBoxes = DrawStill(memory, still);
        }
        m_picture = gc->CreateBitmap(bitmap);
        m_still = std::move(still);
    }
    // Every pixel of the picture is opaque: copied, it gives what blending it over would, in fewer steps.
    const wxCompositionMode mode = gc->GetCompositionMode();
    gc->SetCompositionMode(wxCOMPOSITION_SOURCE);
    gc->DrawBitmap(m_picture, 0, 0, size.GetWidth(), size.GetHeight());
    gc->SetCompositionMode(mode);
    SelectTargetState(dc, view, font);
    GatherCaptionBoxes(DrawFixWarning(dc, view, textBefore, places.lineStep));
    DrawBearingLine(dc, view);
}

void ScopePainter::GatherCaptionBoxes(const wxRect& warning) {
    m_captionBoxes = m_stillBoxes;
    if (!warning.IsEmpty())
        m_captionBoxes.push_back(warning);
}

void ScopePainter::DrawOwnShip(wxDC& dc, const ScopeView& view) const {
    if (!view.ownShipMarksOn)
        return;
    dc.SetBrush(wxBrush(ScopePalette::Black(), wxBRUSHSTYLE_TRANSPARENT));
    dc.SetPen(wxPen(view.lines, kOwnShipPenWidth, wxPENSTYLE_SOLID));
    dc.DrawCircle(view.geometry.centre, ScopeGeometry::kOwnShipRadius);
    dc.SetFont(m_font.IsOk() ? m_font : ScopeFont(dc));
    OwnShipMarks::Draw(dc, view.geometry, view.rangeNm, view.northUp ? 0.0 : view.ownCourseDeg, view.ownShip,
                       CourseCaptionBox(dc, view));
}

void ScopePainter::Forget() {
    m_picture = wxGraphicsBitmap();
    m_captionBoxes.clear();
    m_stillBoxes.clear();
    m_still = Still();
    m_font = wxFont();
    m_stepFont = wxFont();
}
