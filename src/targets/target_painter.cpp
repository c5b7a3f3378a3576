// SPDX-License-Identifier: GPL-2.0-or-later
// The target pass: selects the host's AIS targets and draws each with one target symbol.
#include "target_painter.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "ais_text.h"
#include "label_placer.h"
#include "target_symbol.h"

namespace {

// Copies, so that the pointer can be answered after the host's list is gone.
TargetHitList::Entry HitOf(const wxRect& icon, const TargetSymbol& symbol, const AisTargetSnapshot& target,
                           const TargetView& view) {
    TargetHitList::Entry entry;
    entry.icon = icon;
    entry.label = symbol.LabelText();
    entry.identity = target.identity;
    entry.callSign = AisText::Of(target.callSignText, sizeof target.callSignText);
    AisText::StripTrailingFill(entry.callSign);
    entry.rangeNm = target.rangeNm;
    entry.bearingDeg = target.bearingDeg;
    entry.speedKnots = target.speedKnots;
    entry.courseDeg = target.courseDeg;
    entry.rateOfTurn = target.rateOfTurn;
    entry.alertState = target.alertState;
    entry.lastHeardSeconds = target.lastReportAgeSeconds;
    entry.approach = ClosestApproach::Of(target.rangeNm, target.bearingDeg, target.courseDeg, target.speedKnots,
                                         view.ownCourseDeg, view.ownSpeedKnots);
    return entry;
}

// Written so that values that are not numbers fail.
bool Shown(const TargetView& view, const AisTargetSnapshot& target) {
    // Written so that values that are not numbers fail. A bearing of 0 is north, not a missing one: a position the
    // host has not worked out already fails the range test.
    if (!(target.rangeNm > 0 && target.bearingDeg >= 0))
        return false;
    // A fixed station is shown even when it does not move.
    return view.showMoored || target.targetClass == kFixedStationClass || target.speedKnots > view.mooredMaxSpeedKnots;
}

wxString NameOf(const AisTargetSnapshot& target) {
    wxString name = AisText::Of(target.nameText, sizeof target.nameText);
    AisText::StripTrailingFill(name);
    return name;
}

void SetTarget(TargetSymbol& symbol, const AisTargetSnapshot& target) {
    symbol.SetTarget(target.identity, NameOf(target), target.rangeNm, target.bearingDeg, target.courseDeg,
                     target.speedKnots, target.targetClass, target.alertState, target.rateOfTurn);
}

// The label font as the symbol selects it: the DC's font at the symbol's point size.
wxFont LabelFont(const wxDC& dc) {
    wxFont font = dc.GetFont();
    font.SetPointSize(TargetSymbol::kLabelPointSize);
    return font;
}

} // namespace

TargetHitList TargetPainter::Draw(wxDC& dc, const TargetView& view, const AisTargetArray& targets) {
    if (view.palette != m_palette) {
        m_icons.Clear();
        m_palette = view.palette;
    }
    TargetHitList hits =
        view.keepLabelsClear ? DrawKeepingLabelsClear(dc, view, targets) : DrawInListOrder(dc, view, targets);
    m_icons.EndPass();
    m_labels.EndPass();
    return hits;
}

TargetHitList TargetPainter::DrawInListOrder(wxDC& dc, const TargetView& view, const AisTargetArray& targets) {
    TargetHitList hits;
    TargetSymbol symbol;
    symbol.SetIconStore(&m_icons);
    symbol.SetLabelStore(&m_labels);
    symbol.SetCanvas(view.geometry.centre, view.geometry.radius);
    symbol.SetView(view.rangeNm, view.headingDeg, view.showCog, view.cogMinutes);
    symbol.SetPalette(view.palette.get());

    for (std::size_t i = 0; i < targets.GetCount(); ++i) {
        const AisTargetSnapshot* const target = targets.Item(i);
        if (!Shown(view, *target))
            continue;
        SetTarget(symbol, *target);
        const wxRect icon = symbol.Draw(dc);
        if (!icon.IsEmpty())
            hits.Add(HitOf(icon, symbol, *target, view));
    }
    return hits;
}

TargetHitList TargetPainter::DrawKeepingLabelsClear(wxDC& dc, const TargetView& view, const AisTargetArray& targets) {
    TargetSymbol symbol;
    symbol.SetIconStore(&m_icons);
    symbol.SetLabelStore(&m_labels);
    symbol.SetCanvas(view.geometry.centre, view.geometry.radius);
    symbol.SetView(view.rangeNm, view.headingDeg, view.showCog, view.cogMinutes);
    symbol.SetPalette(view.palette.get());

    // Those in alarm last, so that nothing is drawn over a red one; otherwise in the list's order.
    std::vector<const AisTargetSnapshot*> drawn;
    for (std::size_t i = 0; i < targets.GetCount(); ++i)
        if (Shown(view, *targets.Item(i)))
            drawn.push_back(targets.Item(i));
    std::stable_partition(drawn.begin(), drawn.end(),
                          [](const AisTargetSnapshot* t) { return t->alertState != kAlertDanger; });

    // Where each goes: what the placer sees. A target the symbol would not draw has no place. The drawing below
    // sets the same targets in the same order, so that a state the symbol keeps from the one before is the same.
    constexpr auto kNoPlace = static_cast<std::size_t>(-1);
    const wxFont font = LabelFont(dc);
    std::vector<LabelPlacer::Symbol> places;
    std::vector<const AisTargetSnapshot*> located;
    std::vector<std::size_t> placeOf(drawn.size(), kNoPlace);
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        SetTarget(symbol, *drawn[i]);
        const std::optional<TargetSymbol::Layout> layout = symbol.Locate();
        if (!layout)
            continue;
        wxCoord width = 0;
        wxCoord height = 0;
        const wxString label = symbol.LabelText();
        if (!label.empty())
            dc.GetTextExtent(label, &width, &height, nullptr, nullptr, &font);
        placeOf[i] = places.size();
        places.push_back({layout->icon, layout->at, layout->usualText, wxSize(width, height)});
        located.push_back(drawn[i]);
    }

    // Those in alarm choose first, then the nearest.
    std::vector<std::size_t> order(located.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const bool alarmA = located[a]->alertState == kAlertDanger;
        const bool alarmB = located[b]->alertState == kAlertDanger;
        if (alarmA != alarmB)
            return alarmA;
        return located[a]->rangeNm < located[b]->rangeNm;
    });
    const std::vector<wxRect> labels = LabelPlacer::Place(places, order);

    TargetHitList hits;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        SetTarget(symbol, *drawn[i]);
        if (placeOf[i] == kNoPlace)
            continue;
        const wxRect& label = labels[placeOf[i]];
        if (label.IsEmpty())
            symbol.LeaveLabelOut();
        else
            symbol.SetLabelAt(label.GetTopLeft() + wxSize(LabelPlacer::kInkMargin, LabelPlacer::kInkMargin));
        const wxRect icon = symbol.Draw(dc);
        if (icon.IsEmpty())
            continue;
        TargetHitList::Entry entry = HitOf(icon, symbol, *drawn[i], view);
        entry.labelBox = label;
        hits.Add(entry);
    }
    return hits;
}
