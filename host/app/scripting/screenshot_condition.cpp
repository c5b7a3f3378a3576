// SPDX-License-Identifier: GPL-2.0-or-later
// Reading and checking the condition of --when.
#include "screenshot_condition.h"

#include <wx/intl.h>
#include <wx/tokenzr.h>

namespace {

// Far beyond any traffic the host can carry, and safe in every counter.
constexpr unsigned long kMaxCount = 10000000;

// Digits are checked first because ToULong alone would also take a sign or leading blanks. A
// number too large for unsigned long fails in ToULong, one above kMaxCount in the last test:
// 10000000 passes, 10000001 does not.
bool ReadCount(const wxString& value, unsigned long* count) {
    return !value.empty() && value.find_first_not_of("0123456789") == wxString::npos && value.ToULong(count) &&
           *count <= kMaxCount;
}

} // namespace

bool ScreenshotCondition::Parse(const wxString& text, wxString* error) {
    *this = ScreenshotCondition();
    // Empty terms are kept, so "own," gives "own" and "", and the second one is refused.
    wxArrayString terms = wxStringTokenize(text, ",", wxTOKEN_RET_EMPTY_ALL);
    // An empty text is one empty term, not no condition at all.
    if (terms.empty())
        terms.Add(wxEmptyString);
    for (const wxString& term : terms) {
        // "targets=5" splits into "targets" and "5". hasValue tells "own" from "own=", which is
        // refused, while "targets=" gets as far as ReadCount and fails there on the empty value.
        const wxString name = term.BeforeFirst('=');
        const bool hasValue = term.Contains("=");
        const wxString value = term.AfterFirst('=');
        bool ok = false;
        if (name == "own" && !hasValue)
            ok = m_ownShip = true;
        else if (name == "radar" && !hasValue)
            ok = m_radar = true;
        else if (name == "targets" && hasValue)
            ok = ReadCount(value, &m_targets);
        else if (name == "reports" && hasValue)
            ok = ReadCount(value, &m_reports);
        if (!ok) {
            *error = wxString::Format(
                _("--when: \"%s\" is no condition (own, radar, targets=N, reports=N, separated by commas)"), term);
            *this = ScreenshotCondition();
            return false;
        }
    }
    m_text = text;
    return true;
}

// A term that was not given keeps its default, false or 0, and so holds for any state. Counts are
// minimums: targets=3 holds with 3 targets or more.
bool ScreenshotCondition::HeldBy(const State& state) const {
    return (!m_ownShip || state.ownShipKnown) && (!m_radar || state.radarShown) && state.targets >= m_targets &&
           state.reports >= m_reports;
}

wxString ScreenshotCondition::Describe(const State& state) {
    return wxString::Format("own=%d, radar=%d, targets=%zu, reports=%zu", state.ownShipKnown ? 1 : 0,
                            state.radarShown ? 1 : 0, state.targets, state.reports);
}
