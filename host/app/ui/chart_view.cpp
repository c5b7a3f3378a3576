// SPDX-License-Identifier: GPL-2.0-or-later
// Drawing of the plan view.
#include "chart_view.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <wx/dcbuffer.h>
#include <wx/intl.h>

#include "geo/plan_projection.h"
#include "traffic/traffic_status.h"

namespace {

// Course and heading lines stand for this much travel.
constexpr double kVectorMinutes = 6.0;
constexpr double kMinutesPerHour = 60.0;
// Distance in pixels from the centre to the bow; the symbol does not grow with the zoom.
constexpr int kOwnShipSize = 12;
// Radius of a round target mark in pixels, and half the side of a square one.
constexpr int kTargetSize = 5;
constexpr int kRingCount = 4;

// The alert colours are indexed by alert state, so a new state needs a colour here and in each
// scheme below.
struct Palette {
    wxColour sea, rings, text, ownShip;
    wxColour alert[3];
};

// Day colours are the default, so a scheme without a case of its own still gets a complete
// palette.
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
    // The full repaint on resize is needed because centre and scale both depend on the window's
    // size; repainting just the uncovered strip would leave the old picture beside the new.
    if (!wxWindow::Create(parent, id, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE))
        return false;
    // Tells the toolkit that the paint handler covers the whole window, so the background is not
    // erased first. The buffered paint DC in OnPaint relies on this style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetMinSize(wxSize(320, 240));
    return true;
}

// Keeps the pointers, not copies, so both objects must outlive their use here; null is accepted
// for either. Later changes to what they point at show up through RefreshIfChanged.
void ChartView::SetPicture(const OwnShip* ownShip, const std::vector<AisTargetSnapshot>* targets) {
    m_ownShip = ownShip;
    m_targets = targets;
    Refresh();
}

void ChartView::SetScheme(PI_ColorScheme scheme) {
    m_scheme = scheme;
    Refresh();
}

bool ChartView::Zoom(int steps) {
    // The zoom is an index into the table of radii and stops at either end. False tells the caller
    // that it was already there and that nothing will be repainted.
    const int zoom = std::clamp(m_zoom + steps, 0, static_cast<int>(std::size(kRadiiNm)) - 1);
    if (zoom == m_zoom)
        return false;
    m_zoom = zoom;
    Refresh();
    return true;
}

void ChartView::OnSize(wxSizeEvent& event) {
    Refresh();
    // Lets the toolkit's own size handling go on after this handler.
    event.Skip();
}

// Positions are compared in pixels, so a target that moved by less than a pixel counts as
// unchanged.
bool ChartView::Mark::operator==(const Mark& other) const {
    return at == other.at && vectorEnd == other.vectorEnd && state == other.state && vector == other.vector &&
           square == other.square && name == other.name;
}

// A field added to the picture must be compared here as well, or RefreshIfChanged would miss its
// changes. The hull is a plain array and needs an element-by-element comparison.
bool ChartView::Picture::operator==(const Picture& other) const {
    return size == other.size && scheme == other.scheme && radiusNm == other.radiusNm && hasFix == other.hasFix &&
           courseKnown == other.courseKnown && marks == other.marks &&
           std::equal(std::begin(hull), std::end(hull), std::begin(other.hull)) && lineEnd == other.lineEnd;
}

// Composing a picture without drawing it shows whether a repaint would change anything. Before the
// first paint there is nothing to compare with, so it refreshes.
void ChartView::RefreshIfChanged() {
    if (!m_painted || !(Compose() == *m_painted))
        Refresh();
}

// Turns own ship and the targets into pixel positions, colour states and names, without drawing.
// OnPaint and RefreshIfChanged share it, so what is compared is what would be drawn.
ChartView::Picture ChartView::Compose() const {
    Picture picture;
    picture.size = GetClientSize();
    picture.scheme = m_scheme;
    picture.radiusNm = RadiusNm();
    picture.hasFix = m_ownShip != nullptr && m_ownShip->hasFix;
    // Without a fix the projection has no reference point, so targets are left out too.
    if (!picture.hasFix)
        return picture;

    const wxSize size = picture.size;
    const wxPoint centre(size.x / 2, size.y / 2);
    const double radiusPx = RadiusPx(size);
    // For a window of 600 by 400 the outer ring has a radius of 190 pixels; at a radius of 9.5 NM
    // that makes 20 pixels per nautical mile.
    const double pxPerNm = radiusPx / RadiusNm();
    const PlanProjection projection(m_ownShip->position, centre, pxPerNm);
    const auto along = [&](const wxPoint& from, double courseDeg, double lengthPx) {
        return projection.Along(from, courseDeg, lengthPx);
    };

    if (m_targets != nullptr) {
        for (const AisTargetSnapshot& target : *m_targets) {
            Mark mark;
            // A latitude and longitude of exactly 0 together stand for no position. Such targets,
            // and those the projection refuses, get no mark.
            if ((target.latitude == 0.0 && target.longitude == 0.0) ||
                !projection.Project(target.latitude, target.longitude, &mark.at))
                continue;
            // Draw uses the state as an index into the colours, so a value out of range must be
            // replaced here.
            mark.state =
                target.alertState >= 0 && target.alertState < kAlertStateCount ? target.alertState : kAlertNone;
            // A course that is not available draws no vector.
            mark.vector = target.speedKnots > 0.2 && std::isfinite(target.courseDeg);
            // At 12 knots the vector stands for 12 * 6 / 60 = 1.2 NM. Without a vector the end
            // point keeps its default, so it cannot make two pictures differ.
            if (mark.vector)
                mark.vectorEnd =
                    along(mark.at, target.courseDeg, target.speedKnots * kVectorMinutes / kMinutesPerHour * pxPerNm);
            mark.square = target.targetClass == 3;
            mark.name = TrafficStatus::UnpaddedName(target);
            picture.marks.push_back(mark);
        }
    }

    // Own ship: a triangle along its course and a heading line of six minutes' travel, at least to the edge of
    // the first ring. Without a known course there is nothing to point along: a plain disc.
    picture.courseKnown = m_ownShip->courseKnown;
    if (!picture.courseKnown)
        return picture;
    const double course = m_ownShip->motion.courseDeg;
    const wxPoint bow = along(centre, course, kOwnShipSize);
    picture.hull[0] = bow;
    // The two stern corners lie 25 degrees either side of dead astern and slightly nearer the
    // centre than the bow.
    picture.hull[1] = along(centre, course + 155.0, kOwnShipSize * 0.9);
    picture.hull[2] = along(centre, course - 155.0, kOwnShipSize * 0.9);
    // The order of the arguments matters: if the speed is not a number the comparison fails and
    // max returns the first, the distance to the first ring.
    const double lineLength =
        std::max(radiusPx / kRingCount, m_ownShip->motion.speedKnots * kVectorMinutes / kMinutesPerHour * pxPerNm);
    picture.lineEnd = along(centre, course, lineLength);
    return picture;
}

double ChartView::RadiusPx(const wxSize& size) {
    // Leaves a margin of 10 pixels around the outer ring. The lower bound of 1 keeps the scale
    // positive for a tiny window: a size of 0 would otherwise give -10.
    return std::max(1, std::min(size.x, size.y) / 2 - 10);
}

// Draws one composed picture and then keeps that same one, so later comparisons are against what
// is really on the screen. The move has to come after Draw, which still needs the contents.
void ChartView::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    Picture picture = Compose();
    Draw(dc, picture);
    m_painted = std::move(picture);
}

// Works from the picture alone, not from own ship or the targets, so a difference on the screen
// always has a difference in the picture behind it.
void ChartView::Draw(wxDC& dc, const Picture& picture) {
    const Palette palette = PaletteFor(picture.scheme);
    dc.SetBackground(wxBrush(palette.sea));
    dc.Clear();

    const wxSize size = picture.size;
    // Must be the same centre and radius as in Compose, or the rings would not fit the marks.
    const wxPoint centre(size.x / 2, size.y / 2);
    const double radiusPx = RadiusPx(size);

    dc.SetPen(wxPen(palette.rings, 1, wxPENSTYLE_DOT));
    // Rings are outlines; a filled brush would let each larger ring cover the smaller ones drawn
    // before it.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    for (int ring = 1; ring <= kRingCount; ++ring)
        dc.DrawCircle(centre, static_cast<int>(radiusPx * ring / kRingCount));
    dc.SetTextForeground(palette.text);
    dc.SetFont(wxFont(wxFontInfo(8)));
    dc.DrawText(wxString::Format(_("Chart, north up, %g NM to the outer ring"), picture.radiusNm), 6, 4);

    // The rings and the caption are already drawn, so a chart without a fix still shows its scale.
    if (!picture.hasFix) {
        dc.DrawText(_("No own-ship position"), 6, 18);
        return;
    }

    // Marks are drawn in list order, so a later one covers an earlier one where they overlap; own
    // ship follows after them and stays on top.
    for (const Mark& mark : picture.marks) {
        dc.SetPen(wxPen(palette.alert[mark.state], 1));
        if (mark.vector)
            dc.DrawLine(mark.at, mark.vectorEnd);
        dc.SetBrush(wxBrush(palette.alert[mark.state]));
        if (mark.square)
            dc.DrawRectangle(mark.at.x - kTargetSize, mark.at.y - kTargetSize, 2 * kTargetSize, 2 * kTargetSize);
        else
            dc.DrawCircle(mark.at, kTargetSize);
        // The offset of 8 pixels puts the name clear of the mark, which reaches 5 pixels from its
        // centre.
        dc.DrawText(mark.name, mark.at.x + 8, mark.at.y - 6);
    }

    dc.SetPen(wxPen(palette.ownShip, 2));
    dc.SetBrush(wxBrush(palette.ownShip));
    if (!picture.courseKnown) {
        dc.DrawCircle(centre, kOwnShipSize / 2);
        return;
    }
    dc.DrawPolygon(3, picture.hull);
    // Starts at the bow, but the end was measured from the centre, so the visible line is shorter
    // than its length by the size of the hull.
    dc.DrawLine(picture.hull[0], picture.lineEnd);
}
