// SPDX-License-Identifier: GPL-2.0-or-later
// Counting the time without a position fix and wording it for the scope.
#include "fix_watch.h"

#include <wx/intl.h>

namespace {

constexpr long kSecondsPerMinute = 60;

} // namespace

std::optional<long> FixWatch::QuietSeconds(Clock::time_point now) const {
    if (!m_last)
        return std::nullopt;
    const auto quiet = std::chrono::duration_cast<std::chrono::seconds>(now - *m_last);
    if (quiet < kQuiet)
        return std::nullopt;
    return static_cast<long>(quiet.count());
}

std::optional<FixWatch::Clock::duration> FixWatch::UntilQuiet(Clock::time_point now) const {
    if (!m_last || now - *m_last >= kQuiet)
        return std::nullopt;
    return *m_last + kQuiet - now;
}

wxString FixWatch::Line(long seconds) {
    if (seconds < kSecondsPerMinute) {
        // TRANSLATORS: on the scope while the position fixes have stopped; %d counts the seconds since the last.
        return wxString::Format(_("No position fix for %d s"), static_cast<int>(seconds));
    }
    // TRANSLATORS: the same after a minute, in whole minutes.
    return wxString::Format(_("No position fix for %d min"), static_cast<int>(seconds / kSecondsPerMinute));
}
