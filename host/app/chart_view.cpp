// SPDX-License-Identifier: GPL-2.0-or-later
// Drawing of the plan view.
#include "chart_view.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <wx/dcbuffer.h>
#include <wx/intl.h>

#include "plan_projection.h"

namespace {

// Course and heading lines stand for this much travel.
constexpr double kVectorMinutes = 6.0;
constexpr double kMinutesPerHour = 60.0;
constexpr int kOwnShipSize = 12;
constexpr int kTargetSize = 5;
// Ring n is drawn at n/4 of the outer radius, and the first ring's radius is also the shortest
// own-ship heading line.
constexpr int kRingCount = 4;

struct Palette {
    wxColour sea, rings, text, ownShip;
    // Indexed by a target's alert state, 0 to 2; the caller must bring other values into that
    // range first.
    wxColour alert[3];
};

// The day colours sit in the default branch, so a scheme other than dusk or night still gets a
// complete palette.
Palette PaletteFor(PI_ColorScheme scheme) {
    switch (scheme) {
    case PI_GLOBAL_COLOR_SCHEME_DUSK:
        return {wxColour(38, 52, 72),
                wxColour(90, 110, 130),
                wxColour(190, 190, 190),
                wxColour(230, 180, 60),
                {wxColour(60, 170, 60), wxColour(220, 60, 60), wxColour(130, 130, 130)}};
    case PI_GLOBAL_COLOR_SCHEME_NIGHT:
        return {wxColour(12, 14, 22),
                wxColour(50, 40, 40),
                wxColour(140, 110, 110),
                wxColour(150, 100, 40),
                {wxColour(40, 110, 40), wxColour(150, 40, 40), wxColour(80, 80, 80)}};
    default:
        return {wxColour(200, 222, 240),
                wxColour(140, 170, 200),
                wxColour(20, 30, 40),
                wxColour(200, 120, 0),
                {wxColour(0, 128, 0), wxColour(255, 0, 0), wxColour(128, 128, 128)}};
    }
}

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(ChartView, wxWindow)
    EVT_PAINT(ChartView::OnPaint)
    EVT_SIZE(ChartView::OnSize)
wxEND_EVENT_TABLE();
// clang-format on

ChartView::ChartView() = default;

bool ChartView::Create(wxWindow* parent, wxWindowID id) {
    if (!wxWindow::Create(parent, id, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE))
        return false;
    // wxAutoBufferedPaintDC requires this style. The system then no longer erases the background,
    // so OnPaint has to clear the whole area itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetMinSize(wxSize(320, 240));
    return true;
}

// Only the pointers are kept and Refresh merely queues a repaint, so OnPaint reads the data later.
// Either pointer may be null: no own ship gives the notice, no list gives no targets.
void ChartView::SetPicture(const OwnShip* ownShip, const std::vector<AisTargetSnapshot>* targets) {
    m_ownShip = ownShip;
    m_targets = targets;
    Refresh();
}

void ChartView::SetScheme(PI_ColorScheme scheme) {
    m_scheme = scheme;
    Refresh();
}

// Positive steps widen the radius. The index is clamped to the table, so a step too large still
// moves as far as it can: from index 3 (4 NM), 10 steps land on index 7 (64 NM) and return true,
// and one more returns false without a repaint.
bool ChartView::Zoom(int steps) {
    const int zoom = std::clamp(m_zoom + steps, 0, static_cast<int>(std::size(kRadiiNm)) - 1);
    if (zoom == m_zoom)
        return false;
    m_zoom = zoom;
    Refresh();
    return true;
}

void ChartView::OnSize(wxSizeEvent& event) {
    Refresh();
    event.Skip();
}

void ChartView::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    const Palette palette = PaletteFor(m_scheme);
    dc.SetBackground(wxBrush(palette.sea));
    dc.Clear();

    const wxSize size = GetClientSize();
    const wxPoint centre(size.x / 2, size.y / 2);
    // The 10 pixels leave a margin around the outer ring, and the floor of 1 keeps the scale
    // positive in a tiny window. A 320 x 240 area gives 120 - 10 = 110 pixels, which at 4 NM is
    // 27.5 pixels per mile.
    const double radiusPx = std::max(1, std::min(size.x, size.y) / 2 - 10);
    const double pxPerNm = radiusPx / RadiusNm();

    dc.SetPen(wxPen(palette.rings, 1, wxPENSTYLE_DOT));
    // Rings are drawn from the inside out, so a filled brush would let each larger one cover those
    // before it.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    for (int ring = 1; ring <= kRingCount; ++ring)
        dc.DrawCircle(centre, static_cast<int>(radiusPx * ring / kRingCount));
    dc.SetTextForeground(palette.text);
    dc.SetFont(wxFont(wxFontInfo(8)));
    dc.DrawText(wxString::Format(_("Chart, north up, %g NM to the outer ring"), RadiusNm()), 6, 4);

    // The projection is centred on own ship, so without a fix no target can be placed either.
    if (m_ownShip == nullptr || !m_ownShip->hasFix) {
        dc.DrawText(_("No own-ship position"), 6, 18);
        return;
    }
    const PlanProjection projection(m_ownShip->position, centre, pxPerNm);
    const auto along = [&](const wxPoint& from, double courseDeg, double lengthPx) {
        return projection.Along(from, courseDeg, lengthPx);
    };

    if (m_targets != nullptr) {
        for (const AisTargetSnapshot& target : *m_targets) {
            wxPoint at;
            // A position of exactly 0, 0 counts as not received; a target the projection rejects
            // is skipped as well.
            if ((target.latitude == 0.0 && target.longitude == 0.0) ||
                !projection.Project(target.latitude, target.longitude, &at))
                continue;
            // Any state outside 0 to 2 is drawn as state 0, which keeps the palette index in
            // bounds.
            const int state = target.alertState >= 0 && target.alertState <= 2 ? target.alertState : 0;
            dc.SetPen(wxPen(palette.alert[state], 1));
            // A course that is not available draws no vector.
            if (target.speedKnots > 0.2 && std::isfinite(target.courseDeg))
                dc.DrawLine(
                    at, along(at, target.courseDeg, target.speedKnots * kVectorMinutes / kMinutesPerHour * pxPerNm));
            dc.SetBrush(wxBrush(palette.alert[state]));
            if (target.targetClass == 3)
                dc.DrawRectangle(at.x - kTargetSize, at.y - kTargetSize, 2 * kTargetSize, 2 * kTargetSize);
            else
                dc.DrawCircle(at, kTargetSize);
            // The name may fill its array without a terminating zero, so the length is bounded by
            // the array size.
            dc.DrawText(wxString::From8BitData(target.nameText, strnlen(target.nameText, sizeof target.nameText)),
                        at.x + 8, at.y - 6);
        }
    }

    // Own ship: a triangle along its course and a heading line of six minutes' travel, at least to the edge of
    // the first ring. Without a known course there is nothing to point along: a plain disc.
    dc.SetPen(wxPen(palette.ownShip, 2));
    dc.SetBrush(wxBrush(palette.ownShip));
    if (!m_ownShip->courseKnown) {
        dc.DrawCircle(centre, kOwnShipSize / 2);
        return;
    }
    const double course = m_ownShip->motion.courseDeg;
    const wxPoint bow = along(centre, course, kOwnShipSize);
    const wxPoint port = along(centre, course - 155.0, kOwnShipSize * 0.9);
    const wxPoint starboard = along(centre, course + 155.0, kOwnShipSize * 0.9);
    const wxPoint hull[] = {bow, starboard, port};
    dc.DrawPolygon(3, hull);
    // With 27.5 pixels per mile and a radius of 110, 12 knots covers 1.2 NM or 33 pixels, while 5
    // knots would give 13.75 and is raised to 27.5. The length counts from the centre, though the
    // line starts at the bow.
    const double lineLength =
        std::max(radiusPx / kRingCount, m_ownShip->motion.speedKnots * kVectorMinutes / kMinutesPerHour * pxPerNm);
    dc.DrawLine(bow, along(centre, course, lineLength));
}
