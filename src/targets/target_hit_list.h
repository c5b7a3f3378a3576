// SPDX-License-Identifier: GPL-2.0-or-later
// Where the last repaint drew each target, with the values the target details show, as plain copies.
#pragma once

#include <cstddef>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/string.h>

#include "closest_approach.h"

// Filled by the target pass as it draws and emptied at the start of every repaint, so that nothing of the host's
// list outlives the repaint that fetched it and the pointer finds exactly what is on the screen.
class TargetHitList {
public:
    // One drawn target: its icon's rectangle on the canvas and copies of the record's values.
    struct Entry {
        wxRect icon;
        wxString label;  // as the scope's label shows it, also where the label was left out
        wxRect labelBox; // where the label was placed clear of the rest; empty where it was not placed
        int identity = 0;
        wxString callSign;
        double rangeNm = 0.0;
        double bearingDeg = 0.0;
        double speedKnots = 0.0;
        double courseDeg = 0.0;
        int rateOfTurn = 0;
        int alertState = 0;
        // Seconds since the host last heard the target, as the host gives it; not a number where it gives none.
        double lastHeardSeconds = 0.0;
        // Worked out with own course and speed as they were at that repaint.
        ClosestApproach approach;
    };

    void Clear() { m_entries.clear(); }
    void Add(const Entry& entry) { m_entries.push_back(entry); }
    std::size_t Count() const { return m_entries.size(); }
    // In drawing order.
    const std::vector<Entry>& Entries() const { return m_entries; }

    // The targets whose icon, grown by a few pixels, holds the point: nearest icon centre first, and of equal
    // distance the one drawn later (on top) first.
    std::vector<const Entry*> At(const wxPoint& point) const;

private:
    std::vector<Entry> m_entries;
};
