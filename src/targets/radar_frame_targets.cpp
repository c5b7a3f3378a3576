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

// The name's bytes up to the first NUL, each byte the character of the same code; a name filling the whole
// field has no NUL and ends with the field.
wxString NameOf(const AisTargetSnapshot& target) {
    const char* const text = target.nameText;
    const void* const nul = std::memchr(text, '\0', sizeof target.nameText);
    const std::size_t length = nul != nullptr ? static_cast<const char*>(nul) - text : sizeof target.nameText;
    return wxString::From8BitData(text, length);
}

} // namespace

void RadarFrame::StripTrailingFill(wxString& text) {
    while (!text.empty() && (text.Last() == kAisFill || text.Last() == kSpace))
        text.RemoveLast();
}

void RadarFrame::RenderTargets(wxDC& dc, const ScopeGeometry& geometry) const {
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
        // Written so that values that are not numbers fail.
        if (!(target->rangeNm > 0 && target->bearingDeg > 0))
            continue;
        if (!showMoored && target->targetClass != kFixedStationClass && !(target->speedKnots > mooredMaxSpeed))
            continue;

        wxString name = NameOf(*target);
        StripTrailingFill(name);
        symbol.SetTarget(target->identity, name, target->rangeNm, target->bearingDeg, target->courseDeg,
                         target->speedKnots, target->targetClass, target->alertState, target->rateOfTurn);
        symbol.Draw(dc);
    }
}
