// SPDX-License-Identifier: GPL-2.0-or-later
// Where the last repaint drew each target, with the values the target details show, as plain copies.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include <wx/gdicmn.h>

#include "placed_target.h"

// Filled by the target pass as it draws and emptied at the start of every repaint, so that nothing of the host's
// list outlives the repaint that fetched it and the pointer finds exactly what is on the screen.
class TargetHitList {
public:
    // One drawn target, as the pass placed it.
    using Entry = PlacedTarget;

    TargetHitList() = default;
    explicit TargetHitList(std::vector<Entry> entries) : m_entries(std::move(entries)) {}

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
