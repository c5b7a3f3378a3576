// SPDX-License-Identifier: GPL-2.0-or-later
// Picking, following and stepping the selected target by its MMSI.
#include "target_selection.h"

#include <algorithm>

// Holds the picked target as a copy of its entry, so it outlasts the list it came from. Follow
// refreshes that copy by MMSI or just marks it out of sight, and Step ends in Select. Clear leaves
// the copy in place, hence the checks of the active flag.
void TargetSelection::Select(const TargetHitList::Entry& target) {
    m_active = true;
    m_inSight = true;
    m_lastSeen = target;
}

void TargetSelection::Clear() {
    m_active = false;
    m_inSight = false;
}

const TargetHitList::Entry* TargetSelection::Follow(const std::vector<TargetHitList::Entry>& targets) {
    m_inSight = false;
    if (!m_active)
        return nullptr;
    const auto found = std::find_if(targets.begin(), targets.end(),
                                    [this](const TargetHitList::Entry& t) { return t.identity == Identity(); });
    if (found == targets.end())
        return nullptr;
    m_inSight = true;
    m_lastSeen = *found;
    // Points into the caller's vector, so it lasts only until that changes.
    return &*found;
}

void TargetSelection::Step(const std::vector<const TargetHitList::Entry*>& order, int steps) {
    const int count = static_cast<int>(order.size());
    if (count == 0 || steps == 0)
        return;
    const auto at = std::find_if(order.begin(), order.end(), [this](const TargetHitList::Entry* t) {
        return m_active && t->identity == Identity();
    });
    int index = 0;
    if (at == order.end())
        index = steps > 0 ? steps - 1 : count + steps;
    else
        index = static_cast<int>(at - order.begin()) + steps;
    // The remainder of a negative index is negative: with 5 targets, -1 becomes 4, the last.
    index = ((index % count) + count) % count;
    Select(*order[static_cast<std::size_t>(index)]);
}
