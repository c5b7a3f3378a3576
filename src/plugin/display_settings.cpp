// SPDX-License-Identifier: GPL-2.0-or-later
// Reads and writes the display choices, each only from the values it offers.
#include "display_settings.h"

#include <cmath>
#include <iterator>

#include <wx/string.h>

#include "skarvo/setting_reader.h"

namespace {

// Carries a DisplaySettings to and from whatever group of the store is current; the caller sets
// the path first. Load overwrites all six fields, checking numbers against a range and then the
// offered choices, while Save writes the fields as they stand. Both share these keys, so renaming
// one loses the choice already stored under it.
const wxString kDangerMarksKey = "MarkDangerousTargets";
const wxString kStrongDayKey = "StrongDayContrast";
const wxString kSafeDistanceKey = "SafeDistanceNm";
const wxString kVectorModeKey = "VectorMode";
const wxString kVectorMinutesKey = "VectorMinutes";
const wxString kPastPositionsKey = "PastPositionMinutes";
const wxString kTrueVectors = "true";
const wxString kRelativeVectors = "relative";
// Stored distances are compared to the choices this closely, so that "0.250" and "0.25" are the same.
constexpr double kDistanceSlackNm = 1e-9;

// For int the slack casts to 0, so the match is exact; for double, a NaN matches nothing and so
// ends up as off.
template <typename T, std::size_t N> bool Offered(const T (&choices)[N], T value) {
    for (const T choice : choices)
        if (std::abs(choice - value) <= static_cast<T>(kDistanceSlackNm))
            return true;
    return false;
}

} // namespace

void DisplaySettings::Load(wxConfigBase& store) {
    const SettingReader read(store);
    dangerMarks = static_cast<DangerMarks>(
        read.Int(kDangerMarksKey, 0, static_cast<int>(DangerMarks::Off), static_cast<int>(DangerMarks::Flashing)));
    strongDayContrast = read.Bool(kStrongDayKey, false);
    // The upper limit is the array's last element, so the choices must stay in ascending order.
    safeDistanceNm =
        read.Double(kSafeDistanceKey, 0.0, 0.0, kSafeDistanceChoicesNm[std::size(kSafeDistanceChoicesNm) - 1]);
    // The range alone would let 0.3 through; it is 0.05 from the nearest choice, 0.25, and becomes
    // 0.
    if (!Offered(kSafeDistanceChoicesNm, safeDistanceNm))
        safeDistanceNm = 0.0;
    wxString mode;
    // A missing key or any other text gives true vectors; surrounding blanks are ignored, but case
    // counts.
    relativeVectors = store.Read(kVectorModeKey, &mode) && mode.Strip(wxString::both) == kRelativeVectors;
    vectorMinutes = read.Int(kVectorMinutesKey, 0, 0, kVectorMinutesChoices[std::size(kVectorMinutesChoices) - 1]);
    if (!Offered(kVectorMinutesChoices, vectorMinutes))
        vectorMinutes = 0;
    pastPositionMinutes = read.Int(kPastPositionsKey, 0, 0, kPastPositionChoices[std::size(kPastPositionChoices) - 1]);
    if (!Offered(kPastPositionChoices, pastPositionMinutes))
        pastPositionMinutes = 0;
}

void DisplaySettings::Save(wxConfigBase& store) const {
    // Going back to Off must overwrite an existing entry, or a stored 2 would return as Flashing
    // at the next Load.
    if (dangerMarks != DangerMarks::Off || store.HasEntry(kDangerMarksKey))
        store.Write(kDangerMarksKey, static_cast<int>(dangerMarks));
    if (strongDayContrast || store.HasEntry(kStrongDayKey))
        store.Write(kStrongDayKey, strongDayContrast);
    // FromCDouble writes a decimal point in every locale, so 0.25 never becomes "0,25".
    if (safeDistanceNm > 0 || store.HasEntry(kSafeDistanceKey))
        store.Write(kSafeDistanceKey, wxString::FromCDouble(safeDistanceNm));
    if (relativeVectors || store.HasEntry(kVectorModeKey))
        store.Write(kVectorModeKey, relativeVectors ? kRelativeVectors : kTrueVectors);
    if (vectorMinutes > 0 || store.HasEntry(kVectorMinutesKey))
        store.Write(kVectorMinutesKey, vectorMinutes);
    if (pastPositionMinutes > 0 || store.HasEntry(kPastPositionsKey))
        store.Write(kPastPositionsKey, pastPositionMinutes);
}
