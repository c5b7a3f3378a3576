// SPDX-License-Identifier: GPL-2.0-or-later
// One AIS target at a time through the target pass's steps: laid out, its label placed, drawn.
#include "target_symbol.h"

// Keeps the scope's and one target's values between calls and turns them into a View and a Record
// whenever Locate or Draw runs. Both go through TargetLayout::Place, so they agree on position and
// icon; only Draw applies the label mode. The drawer is declared after the symbol's own stores, so
// these exist when it is given them.
TargetSymbol::TargetSymbol() : m_centre(0, 0), m_pivot(TargetLayout::Pivot()), m_drawer(m_ownIcons, m_ownLabels) {}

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
    // The state indexes arrays of kAlertStateCount entries, so one outside them must not get in.
    if (state >= 0 && state < kAlertStateCount)
        m_state = state;
    m_rateOfTurn = rateOfTurn;
}

wxString TargetSymbol::LabelText() const {
    return TargetLayout::LabelOf(m_name, m_identity);
}

// Own course and speed stay not a number and relative vectors off, so vectors here are over
// ground.
TargetLayout::View TargetSymbol::View() const {
    TargetLayout::View view;
    view.centre = m_centre;
    view.radius = m_radius;
    view.rangeNm = m_range;
    view.headingDeg = m_heading;
    view.showCog = m_showCog;
    view.cogMinutes = m_cogMinutes;
    view.palette = m_palette;
    view.pivot = m_pivot;
    return view;
}

TargetLayout::Record TargetSymbol::Record() const {
    TargetLayout::Record record;
    record.identity = m_identity;
    record.name = m_name;
    record.rangeNm = m_distance;
    record.bearingDeg = m_bearing;
    record.courseDeg = m_cog;
    record.speedKnots = m_sog;
    record.targetClass = m_class;
    record.alertState = m_state;
    // The state was already checked in SetTarget, so the given and the shown one are the same
    // here, unlike in the painter's pass.
    record.shownState = m_state;
    record.rateOfTurn = m_rateOfTurn;
    return record;
}

std::optional<TargetSymbol::Layout> TargetSymbol::Locate() const {
    const std::optional<PlacedTarget> placed = TargetLayout::Place(View(), Record());
    if (!placed)
        return std::nullopt;
    // This is the usual label place, whatever label mode is set.
    return Layout{placed->at, placed->icon, placed->labelAt};
}

wxRect TargetSymbol::Draw(wxDC& dc) {
    std::optional<PlacedTarget> placed = TargetLayout::Place(View(), Record());
    if (!placed)
        return {};
    // The usual mode needs no branch, as Place has already put the label there.
    if (m_labelMode == LabelMode::None)
        placed->labelShown = false;
    else if (m_labelMode == LabelMode::At)
        placed->labelAt = m_labelAt;
    // Passed on at each Draw because m_pivot is a public member: drawer and layout must turn the
    // icon about the same point.
    m_drawer.SetPivot(m_pivot);
    m_drawer.Draw(dc, *placed);
    return placed->icon;
}

void TargetSymbol::SetPalette(const TargetPalette* palette) {
    // Its own pictures may be the old palette's; a store it is given is the painter's to keep right.
    if (palette != m_palette)
        m_ownIcons.Clear();
    m_palette = palette;
    m_drawer.SetPalette(palette);
}
