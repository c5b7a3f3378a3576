// SPDX-License-Identifier: GPL-2.0-or-later
// The target the user picked, held by MMSI across repaints and across the host dropping it for a while.
#pragma once

#include <vector>

#include "target_hit_list.h"

class TargetSelection {
public:
    bool Active() const { return m_active; }
    // The picked target's MMSI; meaningful only while active.
    int Identity() const { return m_lastSeen.identity; }
    void Select(const TargetHitList::Entry& target);
    void Clear();

    // The picked target among the targets of a repaint, whose values it keeps; null where it is not among them
    // (out of sight), and then the values kept are those it last had.
    const TargetHitList::Entry* Follow(const std::vector<TargetHitList::Entry>& targets);
    bool InSight() const { return m_inSight; }
    const TargetHitList::Entry& LastSeen() const { return m_lastSeen; }

    // Picks the target `steps` places on in `order` from the picked one, round from the end to the start; from
    // none, or one not in `order`, forward picks the first and back the last. Nothing changes in an empty order.
    void Step(const std::vector<const TargetHitList::Entry*>& order, int steps);

private:
    bool m_active = false;
    bool m_inSight = false;
    TargetHitList::Entry m_lastSeen;
};
