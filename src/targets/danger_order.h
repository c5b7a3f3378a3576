// SPDX-License-Identifier: GPL-2.0-or-later
// The drawn targets in order of danger, for stepping through them and for the dangerous-target list.
#pragma once

#include <vector>

#include "target_hit_list.h"

class DangerOrder {
public:
    // How many approaching targets not in alarm the list shows after those in alarm.
    static constexpr int kMoreApproaching = 5;

    // Every target: those in alarm first, by time to the closest approach (those with none to come after them, by
    // range), then all others by range. Of equal keys, the one drawn first comes first.
    static std::vector<const TargetHitList::Entry*> Stepping(const std::vector<TargetHitList::Entry>& targets);

    // The list's rows: those in alarm as above, then up to kMoreApproaching targets not in alarm whose closest
    // approach is still to come, by the distance at it.
    static std::vector<const TargetHitList::Entry*> Listed(const std::vector<TargetHitList::Entry>& targets);

    // Whether the target's closest approach is worked out and still to come.
    static bool Approaching(const TargetHitList::Entry& target);
};
