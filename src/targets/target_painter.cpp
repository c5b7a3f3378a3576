// SPDX-License-Identifier: GPL-2.0-or-later
// The target pass: selects the host's AIS targets and draws each with one target symbol.
#include "target_painter.h"

#include "ais_text.h"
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
    entry.approach = ClosestApproach::Of(target.rangeNm, target.bearingDeg, target.courseDeg, target.speedKnots,
                                         view.ownCourseDeg, view.ownSpeedKnots);
    return entry;
}

} // namespace

TargetHitList TargetPainter::Draw(wxDC& dc, const TargetView& view, const AisTargetArray& targets) {
    TargetHitList hits;
    TargetSymbol symbol;
    symbol.SetIconStore(&m_icons);
    symbol.SetLabelStore(&m_labels);
    symbol.SetCanvas(view.geometry.centre, view.geometry.radius);
    symbol.SetView(view.rangeNm, view.headingDeg, view.showCog, view.cogMinutes);

    for (std::size_t i = 0; i < targets.GetCount(); ++i) {
        const AisTargetSnapshot* const target = targets.Item(i);
        // Written so that values that are not numbers fail.
        if (!(target->rangeNm > 0 && target->bearingDeg > 0))
            continue;
        // A fixed station is shown even when it does not move.
        if (!view.showMoored && target->targetClass != kFixedStationClass &&
            !(target->speedKnots > view.mooredMaxSpeedKnots))
            continue;

        wxString name = AisText::Of(target->nameText, sizeof target->nameText);
        AisText::StripTrailingFill(name);
        symbol.SetTarget(target->identity, name, target->rangeNm, target->bearingDeg, target->courseDeg,
                         target->speedKnots, target->targetClass, target->alertState, target->rateOfTurn);
        const wxRect icon = symbol.Draw(dc);
        if (!icon.IsEmpty())
            hits.Add(HitOf(icon, symbol, *target, view));
    }
    m_icons.EndPass();
    m_labels.EndPass();
    return hits;
}
