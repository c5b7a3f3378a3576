// SPDX-License-Identifier: GPL-2.0-or-later
// Places, turns and labels one AIS target on the scope.
#include "target_symbol.h"

#include <cmath>
#include <cstddef>
#include <cstring>

// The labels and pictures go to cairo and Pango directly on GTK only; other ports draw them with the DC.
#if defined(__WXGTK__) && !defined(SKARVO_PORTABLE_DRAWING)
#include <cairo.h>
#endif

#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/image.h>
#include <wx/pen.h>

#include "scope/course_vector.h"
#include "target_colour_table.h"
#include "target_icon_table.h"
#include "target_palette.h"
#include "turned_image.h"

namespace {

// A target is drawn only below this many ranges from own ship, so some lie outside the outer ring.
constexpr double kCutoffFactor = 1.4;
// pi / 180 and pi / 2 from pi cut off after its twelfth decimal, as the positions have always been computed.
constexpr double kDegreesToRadians = 0.01745329251993889;
constexpr double kQuarterTurn = 1.5707963267945;
constexpr double kSlowLimitKnots = CourseVector::kSlowLimitKnots;
constexpr double kMinutesPerHour = 60.0;
constexpr double kTickLengthPixels = 10.0;
constexpr int kVectorPenWidth = 1;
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

} // namespace

TargetSymbol::TargetSymbol()
    : m_centre(0, 0), m_pivot(TargetIconTable[0]->GetWidth() / 2, TargetIconTable[0]->GetHeight() / 2) {}

void TargetSymbol::SetCanvas(const wxPoint& centre, int radius) {
    m_centre = centre;
    m_radius = radius;
}

void TargetSymbol::SetView(double range, double heading, bool showCog, int cogMinutes) {
    m_range = range;
    m_heading = heading;
    m_showCog = showCog;
    m_cogMinutes = cogMinutes;
}

void TargetSymbol::SetTarget(int identity, const wxString& name, double distance, double bearing, double cog,
                             double sog, int targetClass, int state, int rateOfTurn) {
    m_identity = identity;
    m_name = name;
    m_distance = distance;
    m_bearing = bearing;
    m_cog = cog;
    m_sog = sog;
    m_class = targetClass;
    if (state >= 0 && state < kAlertStateCount)
        m_state = state;
    m_rateOfTurn = rateOfTurn;
}

wxString TargetSymbol::LabelText() const {
    if (m_name.StartsWith("Unknown"))
        return wxString::Format("%07d", m_identity);
    return m_name;
}

std::optional<wxPoint> TargetSymbol::Position() const {
    // Written so that a distance that is not a number fails.
    if (!(kCutoffFactor * m_range > m_distance))
        return std::nullopt;

    double px = m_centre.x;
    double py = m_centre.y;
    if (m_distance > 0) {
        const double d = m_distance / m_range * m_radius;
        const double a = (m_bearing - m_heading) * kDegreesToRadians;
        px = m_centre.x + std::sin(a) * d;
        py = m_centre.y - std::cos(a) * d;
    }
    // A bearing or heading that is not a finite number has no place on the scope.
    if (!std::isfinite(px) || !std::isfinite(py))
        return std::nullopt;
    return wxPoint(Truncate(px), Truncate(py));
}

wxPoint TargetSymbol::UsualLabelPlace(const wxPoint& at) const {
    return {at.x + (m_name.StartsWith("Unknown") ? kIdentityLabelOffset : kNameLabelOffset), at.y - kLabelRise};
}

std::optional<TargetSymbol::Layout> TargetSymbol::Locate() const {
    const std::optional<wxPoint> at = Position();
    if (!at)
        return std::nullopt;
    const double c = (m_cog - m_heading) * kDegreesToRadians;
    wxSize size;
    if (m_class == kFixedStationClass)
        size = House().GetSize();
    else if (std::isfinite(c))
        size = TurnedSize(Icon(), -c, m_pivot);
    else
        size = Icon().GetSize();
    const wxRect icon(at->x - size.GetWidth() / 2, at->y - size.GetHeight() / 2, size.GetWidth(), size.GetHeight());
    return Layout{*at, icon, UsualLabelPlace(*at)};
}

wxRect TargetSymbol::Draw(wxDC& dc) {
    const std::optional<wxPoint> at = Position();
    if (!at)
        return {};
    const int x = at->x;
    const int y = at->y;

    const double c = (m_cog - m_heading) * kDegreesToRadians;
    const bool courseKnown = std::isfinite(c);

    if (m_showCog && m_sog > kSlowLimitKnots && courseKnown) {
        const double length = m_cogMinutes / kMinutesPerHour * m_sog / m_range * m_radius;
        if (std::isfinite(length)) {
            const int l = Truncate(length);
            const int ex = Truncate(x + std::sin(c) * l);
            const int ey = Truncate(y - std::cos(c) * l);
            wxGraphicsContext* const gc = FastContext(dc);
            if (gc != nullptr) {
                // Selected on the DC only when it changes, so the DC still holds the pen last drawn with; the
                // strokes go to the context directly, which is what DrawLine does behind its bookkeeping.
                const wxPen& pen = m_vectorPens[m_state];
                if (dc.GetPen().GetRefData() != pen.GetRefData())
                    dc.SetPen(pen);
                const wxPoint2DDouble vector[] = {{double(x), double(y)}, {double(ex), double(ey)}};
                gc->StrokeLines(2, vector);
            } else {
                dc.SetPen(wxPen(VectorColour(m_state), kVectorPenWidth, wxPENSTYLE_SOLID));
                dc.DrawLine(x, y, ex, ey);
            }
            if (m_rateOfTurn != kRateOfTurnSteady && m_rateOfTurn != kRateOfTurnUnknown) {
                const double t = m_rateOfTurn > 0 ? c + kQuarterTurn : c - kQuarterTurn;
                const int tx = Truncate(ex + std::sin(t) * kTickLengthPixels);
                const int ty = Truncate(ey - std::cos(t) * kTickLengthPixels);
                if (gc != nullptr) {
                    const wxPoint2DDouble tick[] = {{double(ex), double(ey)}, {double(tx), double(ty)}};
                    gc->StrokeLines(2, tick);
                } else {
                    dc.DrawLine(ex, ey, tx, ty);
                }
            }
        }
    }

    const bool labelShown = m_labelMode != LabelMode::None;
    const wxString label = labelShown ? LabelText() : wxString();
    const wxPoint labelAt = m_labelMode == LabelMode::At ? m_labelAt : UsualLabelPlace(*at);

    wxGraphicsContext* const gc = FastContext(dc);
    if (gc != nullptr) {
        // The picture goes to the context as it is, without a wxBitmap and its pixbuf in between.
        const TurnedIconStore::Icon& icon = TurnedIcon(*gc, -c, courseKnown);
        // Whole pixels, as DrawBitmap places the picture; whole device pixels at a content scale of 2.
        const int left = x - icon.width / 2;
        const int top = y - icon.height / 2;
        if (m_doubled)
            gc->DrawBitmap(icon.bitmap, x + icon.left, y + icon.top, icon.shownWidth, icon.shownHeight);
        else
            gc->DrawBitmap(icon.bitmap, left, top, icon.width, icon.height);
        SelectLabelFont(dc);
#if defined(__WXGTK__) && !defined(SKARVO_PORTABLE_DRAWING)
        // DrawText would measure the text once more only to widen the DC's bounding box, which nothing reads;
        // texts of several lines and opaque text backgrounds keep DrawText's own handling.
        if (label.find('\n') == wxString::npos && dc.GetBackgroundMode() == wxBRUSHSTYLE_TRANSPARENT) {
            if (!label.empty())
                DrawLabel(*gc, dc, label, labelAt.x, labelAt.y);
        } else if (labelShown) {
            dc.DrawText(label, labelAt.x, labelAt.y);
        }
#else
        if (labelShown)
            dc.DrawText(label, labelAt.x, labelAt.y);
#endif
        return {left, top, icon.width, icon.height};
    }

    // wxImage::Rotate turns positive angles counter-clockwise, so -c points the apex along the course. A course
    // that is not a number leaves the triangle upright rather than asking Rotate for a NaN turn.
    wxBitmap icon;
    if (m_class == kFixedStationClass)
        icon = wxBitmap(House(), wxBITMAP_SCREEN_DEPTH);
    else if (courseKnown)
        icon = wxBitmap(Icon().Rotate(-c, m_pivot, true), wxBITMAP_SCREEN_DEPTH);
    else
        icon = wxBitmap(Icon(), wxBITMAP_SCREEN_DEPTH);
    const wxRect drawnIcon(x - icon.GetWidth() / 2, y - icon.GetHeight() / 2, icon.GetWidth(), icon.GetHeight());
    dc.DrawBitmap(icon, drawnIcon.x, drawnIcon.y, false);

    // The text colour is the one the scope drawing left on the DC.
    wxFont font = dc.GetFont();
    font.SetPointSize(kLabelPointSize);
    dc.SetFont(font);
    if (labelShown)
        dc.DrawText(label, labelAt.x, labelAt.y);
    return drawnIcon;
}

void TargetSymbol::SetPalette(const TargetPalette* palette) {
    // Its own pictures may be the old palette's; a store it is given is the painter's to keep right.
    if (palette != m_palette)
        m_ownIcons.Clear();
    m_palette = palette;
    // The pens and pictures made for the context are the old palette's.
    m_context = nullptr;
}

const wxImage& TargetSymbol::Icon() const {
    return m_palette != nullptr ? m_palette->Icon(m_state) : *TargetIconTable[m_state];
}

const wxImage& TargetSymbol::House() const {
    return m_palette != nullptr ? m_palette->House() : *BaseStationIcon;
}

const wxImage* TargetSymbol::Icon2x() const {
    return m_palette != nullptr ? m_palette->Icon2x(m_state) : TargetIconTable2x[m_state];
}

const wxImage* TargetSymbol::House2x() const {
    return m_palette != nullptr ? m_palette->House2x() : BaseStationIcon2x;
}

const wxColour& TargetSymbol::VectorColour(int state) const {
    return m_palette != nullptr ? m_palette->Vector(state) : TargetColourTable[state];
}

wxGraphicsContext* TargetSymbol::FastContext(wxDC& dc) {
    wxGraphicsContext* const gc = dc.GetGraphicsContext();
    // Other raster operations than copying are the DC's own business.
    if (gc == nullptr || dc.GetLogicalFunction() != wxCOPY)
        return nullptr;
    const bool doubled = dc.GetContentScaleFactor() >= 2.0;
    if (gc != m_context || doubled != m_doubled) {
        m_context = gc;
        m_doubled = doubled;
        for (int state = 0; state < kAlertStateCount; ++state)
            m_vectorPens[state] = wxPen(VectorColour(state), kVectorPenWidth, wxPENSTYLE_SOLID);
        m_labelFont = wxFont();
        m_labels->NewContext();
    }
    return gc;
}

const TurnedIconStore::Icon& TargetSymbol::TurnedIcon(wxGraphicsContext& gc, double angle, bool courseKnown) {
    const bool house = m_class == kFixedStationClass;
    const wxImage& image = house ? House() : Icon();
    const wxImage* const doubled = m_doubled ? (house ? House2x() : Icon2x()) : nullptr;
    return m_icons->Get(gc, image, doubled != nullptr && doubled->IsOk() ? doubled : nullptr, !house && courseKnown,
                        angle, m_pivot);
}

void TargetSymbol::SelectLabelFont(wxDC& dc) {
    // The DC still holds the 8-point copy this pass made unless something selected another font since.
    if (m_labelFont.IsOk() && dc.GetFont().GetRefData() == m_labelFont.GetRefData())
        return;
    wxFont font = dc.GetFont();
    font.SetPointSize(kLabelPointSize);
    dc.SetFont(font);
    m_labelFont = dc.GetFont();
}

#if defined(__WXGTK__) && !defined(SKARVO_PORTABLE_DRAWING)
void TargetSymbol::DrawLabel(wxGraphicsContext& gc, const wxDC& dc, const wxString& label, int x, int y) {
    // A colour channel's full value, as cairo takes colours from 0 to 1.
    constexpr double kChannelMax = 255.0;
    // What wxGraphicsContext::DrawText does on cairo, with layouts kept by text and font instead of one made and
    // dropped for every label: same font, same colour, same point.
    auto* const cr = static_cast<cairo_t*>(gc.GetNativeContext());
    const wxColour& colour = dc.GetTextForeground();
    cairo_set_source_rgba(cr, colour.Red() / kChannelMax, colour.Green() / kChannelMax, colour.Blue() / kChannelMax,
                          colour.Alpha() / kChannelMax);
    m_labels->Show(cr, m_labelFont, label, x, y);
}
#endif
