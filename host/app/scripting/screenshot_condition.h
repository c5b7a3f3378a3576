// SPDX-License-Identifier: GPL-2.0-or-later
// What must be true before a scripted run takes its screenshot: own ship known, so many targets, and so on.
#pragma once

#include <cstddef>

#include <wx/string.h>

class ScreenshotCondition {
public:
    // What the host knows at one moment, in the terms of a condition.
    struct State {
        bool ownShipKnown = false;
        std::size_t targets = 0;
        std::size_t reports = 0;
        bool radarShown = false;
    };

    // Reads "own,targets=N,reports=N,radar" (any of them, in any order); false with `error` set for anything
    // else. The text is kept for messages.
    bool Parse(const wxString& text, wxString* error);
    bool Given() const { return !m_text.empty(); }
    const wxString& Text() const { return m_text; }

    bool HeldBy(const State& state) const;
    // `state` in the condition's own words, for the message when it did not hold in time.
    static wxString Describe(const State& state);

private:
    wxString m_text;
    bool m_ownShip = false;
    bool m_radar = false;
    unsigned long m_targets = 0;
    unsigned long m_reports = 0;
};
