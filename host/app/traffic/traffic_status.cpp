// SPDX-License-Identifier: GPL-2.0-or-later
// The status bar's texts about alarms and the tracker.
#include "traffic_status.h"

#include <algorithm>
#include <cstring>

#include <wx/intl.h>

#include "target_tracker.h"

namespace {

// AIS pads names with '@' and blanks; "Unknown" is the host's own stand-in for none.
const wxString kNoName = "Unknown";

wxString WhyNoAlarms(const OwnShip& own) {
    if (!own.courseKnown && !own.speedKnown)
        return _("No CPA alarms: own course and speed unknown");
    if (!own.courseKnown)
        return _("No CPA alarms: own course unknown");
    return _("No CPA alarms: own speed unknown");
}

} // namespace

wxString TrafficStatus::OwnShipText(const OwnShip& own, std::size_t targetCount) {
    if (!own.hasFix)
        return wxString::Format(_("No own-ship fix yet; %zu targets"), targetCount);
    const double lat = own.position.latDeg;
    const double lon = own.position.lonDeg;
    // The last course or speed heard is not shown once it counts as unknown: it would be an invented one.
    if (!own.courseKnown && !own.speedKnown)
        return wxString::Format(_("Own ship %.4f %.4f, course and speed unknown; %zu targets"), lat, lon, targetCount);
    if (!own.courseKnown)
        return wxString::Format(_("Own ship %.4f %.4f, course unknown, %.1f kn; %zu targets"), lat, lon,
                                own.motion.speedKnots, targetCount);
    if (!own.speedKnown)
        return wxString::Format(_("Own ship %.4f %.4f, course %.0f, speed unknown; %zu targets"), lat, lon,
                                own.motion.courseDeg, targetCount);
    return wxString::Format(_("Own ship %.4f %.4f, course %.0f, %.1f kn; %zu targets"), lat, lon, own.motion.courseDeg,
                            own.motion.speedKnots, targetCount);
}

wxString TrafficStatus::UnpaddedName(const AisTargetSnapshot& target) {
    const wxString name = wxString::From8BitData(target.nameText, strnlen(target.nameText, sizeof target.nameText));
    const size_t end = name.find_last_not_of("@ ");
    return end == wxString::npos ? wxString() : name.substr(0, end + 1);
}

wxString TrafficStatus::TargetName(const AisTargetSnapshot& target) {
    wxString name = UnpaddedName(target);
    if (name.empty() || name == kNoName)
        return wxString::Format(_("MMSI %d"), target.identity);
    return name;
}

wxString TrafficStatus::AlarmText(const OwnShip& own, const std::vector<AisTargetSnapshot>& targets,
                                  std::size_t droppedForRoom) {
    wxString text;
    if (own.hasFix && (!own.courseKnown || !own.speedKnown)) {
        text = WhyNoAlarms(own);
    } else {
        std::vector<const AisTargetSnapshot*> alarmed;
        for (const AisTargetSnapshot& target : targets)
            if (target.alertState == kAlertDanger)
                alarmed.push_back(&target);
        std::sort(alarmed.begin(), alarmed.end(), [](const AisTargetSnapshot* a, const AisTargetSnapshot* b) {
            return a->tcpaMinutes < b->tcpaMinutes;
        });
        wxString named;
        for (std::size_t i = 0; i < alarmed.size() && i < kNamedAlarms; ++i) {
            if (!named.empty())
                named += ", ";
            // TRANSLATORS: a target in alarm: its name, its CPA in nautical miles and its TCPA in minutes.
            named += wxString::Format(_("%s CPA %.2f NM TCPA %.1f min"), TargetName(*alarmed[i]), alarmed[i]->cpaNm,
                                      alarmed[i]->tcpaMinutes);
        }
        if (alarmed.size() > kNamedAlarms)
            named += ", ...";
        if (!alarmed.empty())
            // TRANSLATORS: the number of targets in alarm, then the first few of them.
            text = wxString::Format(_("CPA alarm (%zu): %s"), alarmed.size(), named);
    }
    if (droppedForRoom > 0) {
        if (!text.empty())
            text += "; ";
        text += wxString::Format(_("tracker full at %zu targets: %zu dropped, longest unheard first"),
                                 kMaxTrackedTargets, droppedForRoom);
    }
    return text;
}
