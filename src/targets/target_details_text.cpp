// SPDX-License-Identifier: GPL-2.0-or-later
// Wording and number formats of the target details, all through the message catalogue.
#include "target_details_text.h"

#include <cmath>

#include <wx/intl.h>

#include "host/ais_target_snapshot.h"
#include "host/compass_degrees.h"

namespace {

constexpr double kTenths = 10.0;

} // namespace

// Whole degrees 000 to 359, as compass values are read out.
wxString TargetDetailsText::Degrees(double value) {
    if (!std::isfinite(value))
        return "---";
    return wxString::Format(wxString::FromUTF8("%03d\u00B0"), static_cast<int>(NormaliseDeg(std::round(value))));
}

wxString TargetDetailsText::Number(const char* format, double value) {
    return std::isfinite(value) ? wxString::Format(format, value) : wxString("--");
}

wxString TargetDetailsText::Approach(const ClosestApproach& approach) {
    using Verdict = ClosestApproach::Verdict;
    switch (approach.GetVerdict()) {
    case Verdict::kNotPlaced:
        return wxString();
    case Verdict::kOwnCourseUnknown:
        // TRANSLATORS: CPA is the closest point of approach, as on a radar's target data.
        return _("No CPA (own course unknown)");
    case Verdict::kOwnSpeedUnknown:
        return _("No CPA (own speed unknown)");
    case Verdict::kTargetCourseUnknown:
        return _("No CPA (target's course unknown)");
    case Verdict::kTargetSpeedUnknown:
        return _("No CPA (target's speed unknown)");
    case Verdict::kNoRelativeMotion:
        // TRANSLATORS: the target keeps (nearly) the same speed and course as own ship.
        return _("No CPA (no relative motion)");
    case Verdict::kComputed:
        break;
    }
    // Decided on the minutes as shown: "passed 0.0 min ago" would say nothing.
    const double minutes = std::round(approach.TcpaMinutes() * kTenths) / kTenths;
    const wxString cpa = Number("%.2f", approach.CpaNm());
    if (minutes < 0)
        // TRANSLATORS: closest point of approach in nautical miles, which lies in the past, and how long ago.
        return wxString::Format(_("CPA %s NM, passed %s min ago"), cpa, Number("%.1f", -minutes));
    // TRANSLATORS: closest point of approach in nautical miles and the minutes until it (TCPA).
    return wxString::Format(_("CPA %s NM in %s min"), cpa, Number("%.1f", minutes + 0.0)); // no "-0.0"
}

wxString TargetDetailsText::RangeAndBearing(const TargetHitList::Entry& target) {
    // TRANSLATORS: distance in nautical miles and true bearing from own ship, e.g. "1.20 NM, bearing 045°".
    return wxString::Format(_("%s NM, bearing %s"), Number("%.2f", target.rangeNm), Degrees(target.bearingDeg));
}

wxString TargetDetailsText::SpeedAndCourse(const TargetHitList::Entry& target) {
    // TRANSLATORS: speed (knots) and course over ground, e.g. "SOG 12.0 kn, COG 200°".
    return wxString::Format(_("SOG %s kn, COG %s"), Number("%.1f", target.speedKnots), Degrees(target.courseDeg));
}

wxString TargetDetailsText::ForOne(const TargetHitList::Entry& target) {
    wxString text;
    if (!target.label.empty())
        text << target.label << "\n";
    const wxString approach = Approach(target.approach);
    // What raised the alarm comes first.
    const bool alarmed = target.alertState == kAlertDanger;
    if (alarmed && !approach.empty())
        text << approach << "\n";
    // TRANSLATORS: the target's AIS identity number (MMSI), nine digits.
    text << wxString::Format(_("MMSI %09d"), target.identity);
    if (!target.callSign.empty())
        // TRANSLATORS: follows the MMSI on the same line.
        text << wxString::Format(_(", call sign %s"), target.callSign);
    text << "\n" << RangeAndBearing(target) << "\n" << SpeedAndCourse(target);
    if (!alarmed && !approach.empty())
        text << "\n" << approach;
    if (target.rateOfTurn > 0)
        text << "\n" << _("Turning to starboard");
    else if (target.rateOfTurn < 0 && target.rateOfTurn != kRateOfTurnUnknown)
        text << "\n" << _("Turning to port");
    // Other states are the host's to name; the symbol shows them in the colour it held before.
    if (alarmed)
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
