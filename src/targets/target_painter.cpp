// SPDX-License-Identifier: GPL-2.0-or-later
// The target pass: selects the host's AIS targets, lays each out, places the labels, then draws them.
#include "target_painter.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "ais_text.h"
#include "label_placer.h"
#include "target_drawer.h"
#include "target_layout.h"

namespace {

// Written so that values that are not numbers fail.
bool Shown(const TargetView& view, const AisTargetSnapshot& target) {
    // Written so that values that are not numbers fail. A bearing of 0 is north, not a missing one: a position the
    // host has not worked out already fails the range test.
    if (!(target.rangeNm > 0 && target.bearingDeg >= 0))
        return false;
    // A fixed station is shown even when it does not move.
    return view.showMoored || target.targetClass == kFixedStationClass || target.speedKnots > view.mooredMaxSpeedKnots;
}

wxString Stripped(const char* text, std::size_t size) {
    wxString stripped = AisText::Of(text, size);
    AisText::StripTrailingFill(stripped);
    return stripped;
}

TargetLayout::View LayoutView(const TargetView& view) {
    TargetLayout::View layout;
    layout.centre = view.geometry.centre;
    layout.radius = view.geometry.radius;
    layout.rangeNm = view.rangeNm;
    layout.headingDeg = view.headingDeg;
    layout.showCog = view.showCog;
    layout.cogMinutes = view.cogMinutes;
    layout.ownCourseDeg = view.ownCourseDeg;
    layout.ownSpeedKnots = view.ownSpeedKnots;
    layout.relativeVectors = view.relativeVectors;
    layout.palette = view.palette.get();
    return layout;
}

// The targets shown, in the order they are drawn: the list's, or with labels kept clear those in alarm last, so
// that nothing is drawn over a red one.
std::vector<const AisTargetSnapshot*> DrawingOrder(const TargetView& view, const AisTargetArray& targets) {
    std::vector<const AisTargetSnapshot*> drawn;
    drawn.reserve(targets.GetCount());
    for (std::size_t i = 0; i < targets.GetCount(); ++i)
        if (Shown(view, *targets.Item(i)))
            drawn.push_back(targets.Item(i));
    if (view.keepLabelsClear)
        std::stable_partition(drawn.begin(), drawn.end(),
                              [](const AisTargetSnapshot* t) { return t->alertState != kAlertDanger; });
    return drawn;
}

// Every target the scope has a place for, in drawing order. An alert state outside 0 to 2 draws the target in
// the state of the one drawn before it.
std::vector<PlacedTarget> PlaceAll(const TargetView& view, const std::vector<const AisTargetSnapshot*>& drawn) {
    const TargetLayout::View layout = LayoutView(view);
    std::vector<PlacedTarget> placed;
    placed.reserve(drawn.size());
    int shownState = 0;
    for (const AisTargetSnapshot* const target : drawn) {
        if (target->alertState >= 0 && target->alertState < kAlertStateCount)
            shownState = target->alertState;
        TargetLayout::Record record;
        record.identity = target->identity;
        record.name = Stripped(target->nameText, sizeof target->nameText);
        record.callSign = Stripped(target->callSignText, sizeof target->callSignText);
        record.rangeNm = target->rangeNm;
        record.bearingDeg = target->bearingDeg;
        record.courseDeg = target->courseDeg;
        record.speedKnots = target->speedKnots;
        record.targetClass = target->targetClass;
        record.alertState = target->alertState;
        record.shownState = shownState;
        record.rateOfTurn = target->rateOfTurn;
        std::optional<PlacedTarget> one = TargetLayout::Place(layout, record);
        if (!one)
            continue;
        one->lastHeardSeconds = target->lastReportAgeSeconds;
        placed.push_back(std::move(*one));
    }
    return placed;
}

// Each label moved where it covers no symbol, no caption and no label placed before it, or left out. Those in
// alarm choose first, then the nearest. A target whose symbol is off the canvas keeps neither label nor vector,
// which would stand at the canvas's edge without it.
void KeepLabelsClear(const wxDC& dc, const TargetView& view, LabelLayoutStore& labels,
                     std::vector<PlacedTarget>& placed) {
    const wxFont font = TargetDrawer::LabelFont(dc);
    const wxRect canvas(wxPoint(0, 0), view.geometry.canvasSize);
    std::vector<LabelPlacer::Symbol> symbols;
    symbols.reserve(placed.size());
    for (PlacedTarget& t : placed) {
        if (!t.icon.Intersects(canvas)) {
            t.vectorShown = false;
            t.tickShown = false;
            symbols.push_back({wxRect(), t.at, t.labelAt, wxSize()});
            continue;
        }
        symbols.push_back({t.icon, t.at, t.labelAt, t.label.empty() ? wxSize() : labels.Extent(dc, font, t.label)});
    }
    std::vector<std::size_t> order(placed.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const bool alarmA = placed[a].alertState == kAlertDanger;
        const bool alarmB = placed[b].alertState == kAlertDanger;
        if (alarmA != alarmB)
            return alarmA;
        return placed[a].rangeNm < placed[b].rangeNm;
    });
    const std::vector<wxRect> boxes = LabelPlacer::Place(symbols, order, view.obstacles);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        placed[i].labelBox = boxes[i];
        placed[i].labelShown = !boxes[i].IsEmpty();
        if (placed[i].labelShown)
            placed[i].labelAt = boxes[i].GetTopLeft() + wxSize(LabelPlacer::kInkMargin, LabelPlacer::kInkMargin);
    }
}

} // namespace

TargetHitList TargetPainter::Draw(wxDC& dc, const TargetView& view, const AisTargetArray& targets) {
    if (view.palette != m_palette) {
        m_icons.Clear();
        m_palette = view.palette;
    }
    std::vector<PlacedTarget> placed = PlaceAll(view, DrawingOrder(view, targets));
    if (view.keepLabelsClear)
        KeepLabelsClear(dc, view, m_labels, placed);

    TargetDrawer drawer(m_icons, m_labels);
    drawer.SetPalette(view.palette.get());
    drawer.SetPivot(TargetLayout::Pivot());
    drawer.SetMarks(view.markDangerous && view.dangerRingShown, view.markDangerous);
    for (const PlacedTarget& target : placed)
        drawer.Draw(dc, target);
    m_icons.EndPass();
    m_labels.EndPass();
    return TargetHitList(std::move(placed));
}
