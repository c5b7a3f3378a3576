// SPDX-License-Identifier: GPL-2.0-or-later
// How long own ship has gone without a position fix, and the scope's line that says so once that is too long.
#pragma once

#include <chrono>
#include <optional>

#include <wx/string.h>

// Nothing is said before the first fix: a plug-in that never had one shows the scope as it always did.
class FixWatch {
public:
    using Clock = std::chrono::steady_clock;

    // A feed this long without a fix is taken for stopped.
    static constexpr std::chrono::seconds kQuiet{10};
    // While the line shows, the window repaints this often so that its count goes on.
    static constexpr std::chrono::milliseconds kCountInterval{1000};

    // A fix came at `at`.
    void Fixed(Clock::time_point at) { m_last = at; }
    // As before the first fix.
    void Forget() { m_last.reset(); }

    // Whole seconds since the last fix, once they are kQuiet or more; nothing before the first fix or while
    // fixes come.
    std::optional<long> QuietSeconds(Clock::time_point now) const;
    // How long after `now` the line is due, while a fix came and the line is not shown yet.
    std::optional<Clock::duration> UntilQuiet(Clock::time_point now) const;

    // The scope's line for a count of seconds without a fix, in the reader's language.
    static wxString Line(long seconds);

private:
    std::optional<Clock::time_point> m_last;
};
