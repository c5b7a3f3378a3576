// SPDX-License-Identifier: GPL-2.0-or-later
// The radar window's target pass: selects the host's AIS targets and draws each with one target symbol.
#include <cstring>

#include "plugin/skarvo_pi.h"
#include "target_symbol.h"
#include "window/radar_frame.h"

namespace {

// The host's class value of a fixed (base) station, which is shown even when it does not move.
constexpr int kFixedStationClass = 3;
// AIS six-bit text pads unused character positions with '@'.
constexpr char kAisFill = '@';
constexpr char kSpace = ' ';

// A text field's bytes up to the first NUL, each byte the character of the same code; a text filling the whole
// field has no NUL and ends with the field.
wxString TextOf(const char* text, std::size_t fieldSize) {
    const void* const nul = std::memchr(text, '\0', fieldSize);
    const std::size_t length = nul != nullptr ? static_cast<const char*>(nul) - text : fieldSize;
    return wxString::From8BitData(text, length);
}

wxString NameOf(const AisTargetSnapshot& target) {
    return TextOf(target.nameText, sizeof target.nameText);
}

} // namespace

void RadarFrame::StripTrailingFill(wxString& text) {
    while (!text.empty() && (text.Last() == kAisFill || text.Last() == kSpace))
        text.RemoveLast();
}

void RadarFrame::RenderTargets(wxDC& dc, const ScopeGeometry& geometry) {
    m_targetHits.Clear();
    // The check box is asked, not the stored presentation: it is what the user sees.
    double heading = m_plugin->m_ownCourse;
    if (m_northUpCheckBox->GetValue())
        heading = 0.0;

    const bool showMoored = m_plugin->GetShowMooredTargets();
    const double mooredMaxSpeed = m_plugin->GetMooredTargetMaxSpeed();
    const bool showCog = m_plugin->GetShowCOGArrows();
    const int cogMinutes = m_plugin->GetCogArrowMinutes();

    TargetSymbol symbol;
    const AisTargetArray* const targets = m_plugin->RefreshTargetArray();
    if (targets == nullptr)
        return;

    symbol.SetCanvas(geometry.centre, geometry.radius);
    symbol.SetView(SelectedRangeNm(), heading, showCog, cogMinutes);

    for (std::size_t i = 0; i < targets->GetCount(); ++i) {
        const AisTargetSnapshot* const target = targets->Item(i);
        // Written so that values that are not numbers fail. A bearing of 0 is north, not a missing one: a
        // position the host has not worked out already fails the range test.
        if (!(target->rangeNm > 0 && target->bearingDeg >= 0))
            continue;
        if (!showMoored && target->targetClass != kFixedStationClass && !(target->speedKnots > mooredMaxSpeed))
            continue;

        wxString name = NameOf(*target);
        StripTrailingFill(name);
        symbol.SetTarget(target->identity, name, target->rangeNm, target->bearingDeg, target->courseDeg,
                         target->speedKnots, target->targetClass, target->alertState, target->rateOfTurn);
        const wxRect icon = symbol.Draw(dc);
        if (!icon.IsEmpty())
            RecordHit(icon, symbol, *target);
    }
}

// Copies, so that the pointer can be answered after the host's list is gone.
void RadarFrame::RecordHit(const wxRect& icon, const TargetSymbol& symbol, const AisTargetSnapshot& target) {
    TargetHitList::Entry entry;
    entry.icon = icon;
    entry.label = symbol.LabelText();
    entry.identity = target.identity;
    entry.callSign = TextOf(target.callSignText, sizeof target.callSignText);
    StripTrailingFill(entry.callSign);
    entry.rangeNm = target.rangeNm;
    entry.bearingDeg = target.bearingDeg;
    entry.speedKnots = target.speedKnots;
    entry.courseDeg = target.courseDeg;
    entry.rateOfTurn = target.rateOfTurn;
    entry.alertState = target.alertState;
    m_targetHits.Add(entry);
}
