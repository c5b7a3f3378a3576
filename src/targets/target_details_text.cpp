// SPDX-License-Identifier: GPL-2.0-or-later
// Wording and number formats of the target details, all through the message catalogue.
#include "target_details_text.h"

#include <cmath>

#include <wx/intl.h>

#include "host/ais_target_snapshot.h"
#include "host/compass_degrees.h"

namespace {

// Whole degrees 000 to 359, as compass values are read out; "---" for a value that is not a number.
wxString Degrees(double value) {
    if (!std::isfinite(value))
        return "---";
    return wxString::Format(wxString::FromUTF8("%03d\u00B0"), static_cast<int>(NormaliseDeg(std::round(value))));
}

wxString Number(const char* format, double value) {
    return std::isfinite(value) ? wxString::Format(format, value) : wxString("--");
}

} // namespace

wxString TargetDetailsText::ForOne(const TargetHitList::Entry& target) {
    wxString text;
    if (!target.label.empty())
        text << target.label << "\n";
    // TRANSLATORS: the target's AIS identity number (MMSI), nine digits.
    text << wxString::Format(_("MMSI %09d"), target.identity);
    if (!target.callSign.empty())
        // TRANSLATORS: follows the MMSI on the same line.
        text << wxString::Format(_(", call sign %s"), target.callSign);
    // TRANSLATORS: distance in nautical miles and true bearing from own ship, e.g. "1.20 NM, bearing 045°".
    const wxString rangeAndBearing = _("%s NM, bearing %s");
    text << "\n" << wxString::Format(rangeAndBearing, Number("%.2f", target.rangeNm), Degrees(target.bearingDeg));
    // TRANSLATORS: speed (knots) and course over ground, e.g. "SOG 12.0 kn, COG 200°".
    const wxString speedAndCourse = _("SOG %s kn, COG %s");
    text << "\n" << wxString::Format(speedAndCourse, Number("%.1f", target.speedKnots), Degrees(target.courseDeg));
    if (target.rateOfTurn > 0)
        text << "\n" << _("Turning to starboard");
    else if (target.rateOfTurn < 0 && target.rateOfTurn != kRateOfTurnUnknown)
        text << "\n" << _("Turning to port");
    // Other states are the host's to name; the symbol shows them in the colour it held before.
    if (target.alertState == kAlertDanger)
        // TRANSLATORS: the target's alert state: its closest approach comes too near too soon.
        text << "\n" << _("Collision alarm");
    else if (target.alertState == kAlertLost)
        // TRANSLATORS: an AIS target not heard from for a while.
        text << "\n" << _("Lost");
    return text;
}

wxString TargetDetailsText::For(const std::vector<const TargetHitList::Entry*>& targets) {
    wxString text;
    const int count = static_cast<int>(targets.size());
    for (int i = 0; i < count && i < kMaxTargets; ++i) {
        if (i > 0)
            text << "\n\n";
        text << ForOne(*targets[i]);
    }
    if (count > kMaxTargets) {
        const int more = count - kMaxTargets;
        // TRANSLATORS: after the details of five targets under the pointer: how many more there are.
        text << "\n\n" << wxString::Format(wxPLURAL("and %d more", "and %d more", more), more);
    }
    return text;
}
