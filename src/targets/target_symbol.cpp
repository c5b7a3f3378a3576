// SPDX-License-Identifier: GPL-2.0-or-later
// Places, turns and labels one AIS target on the scope.
#include "target_symbol.h"

#include <cmath>

#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/image.h>
#include <wx/pen.h>

#include "plugin/images/embedded_images.h"
#include "target_colour_table.h"

namespace {

// A target is drawn only below this many ranges from own ship, so some lie outside the outer ring.
constexpr double kCutoffFactor = 1.4;
// pi / 180 and pi / 2 from pi cut off after its twelfth decimal, as the positions have always been computed.
constexpr double kDegreesToRadians = 0.01745329251993889;
constexpr double kQuarterTurn = 1.5707963267945;
// At or below this speed (knots) a target gets no course vector.
constexpr double kSlowLimitKnots = 0.2;
constexpr double kMinutesPerHour = 60.0;
constexpr double kTickLengthPixels = 10.0;
constexpr int kVectorPenWidth = 1;
// AIS rate-of-turn values that mean "not turning" and "no information".
constexpr int kRateOfTurnSteady = 0;
constexpr int kRateOfTurnUnknown = -128;
constexpr int kFixedStationClass = 3;
constexpr int kStateCount = 3;
constexpr int kLabelPointSize = 8;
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
    if (state >= 0 && state < kStateCount)
        m_state = state;
    m_rateOfTurn = rateOfTurn;
}

wxString TargetSymbol::LabelText() const {
    if (m_name.StartsWith("Unknown"))
        return wxString::Format("%07d", m_identity);
    return m_name;
}

wxRect TargetSymbol::Draw(wxDC& dc) const {
    // Written so that a distance that is not a number fails.
    if (!(kCutoffFactor * m_range > m_distance))
        return {};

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
        return {};
    const int x = Truncate(px);
    const int y = Truncate(py);

    const double c = (m_cog - m_heading) * kDegreesToRadians;
    const bool courseKnown = std::isfinite(c);

    if (m_showCog && m_sog > kSlowLimitKnots && courseKnown) {
        const double length = m_cogMinutes / kMinutesPerHour * m_sog / m_range * m_radius;
        if (std::isfinite(length)) {
            const int l = Truncate(length);
            const int ex = Truncate(x + std::sin(c) * l);
            const int ey = Truncate(y - std::cos(c) * l);
            dc.SetPen(wxPen(TargetColourTable[m_state], kVectorPenWidth, wxPENSTYLE_SOLID));
            dc.DrawLine(x, y, ex, ey);
            if (m_rateOfTurn != kRateOfTurnSteady && m_rateOfTurn != kRateOfTurnUnknown) {
                const double t = m_rateOfTurn > 0 ? c + kQuarterTurn : c - kQuarterTurn;
                const int tx = Truncate(ex + std::sin(t) * kTickLengthPixels);
                const int ty = Truncate(ey - std::cos(t) * kTickLengthPixels);
                dc.DrawLine(ex, ey, tx, ty);
            }
        }
    }

    // wxImage::Rotate turns positive angles counter-clockwise, so -c points the apex along the course. A course
    // that is not a number leaves the triangle upright rather than asking Rotate for a NaN turn.
    wxBitmap icon;
    if (m_class == kFixedStationClass)
        icon = wxBitmap(*BaseStationIcon, wxBITMAP_SCREEN_DEPTH);
    else if (courseKnown)
        icon = wxBitmap(TargetIconTable[m_state]->Rotate(-c, m_pivot, true), wxBITMAP_SCREEN_DEPTH);
    else
        icon = wxBitmap(*TargetIconTable[m_state], wxBITMAP_SCREEN_DEPTH);
    const wxRect drawnIcon(x - icon.GetWidth() / 2, y - icon.GetHeight() / 2, icon.GetWidth(), icon.GetHeight());
    dc.DrawBitmap(icon, drawnIcon.x, drawnIcon.y, false);

    // The text colour is the one the scope drawing left on the DC.
    wxFont font = dc.GetFont();
    font.SetPointSize(kLabelPointSize);
    dc.SetFont(font);
    const int labelOffset = m_name.StartsWith("Unknown") ? kIdentityLabelOffset : kNameLabelOffset;
    dc.DrawText(LabelText(), x + labelOffset, y - kLabelRise);
    return drawnIcon;
}
