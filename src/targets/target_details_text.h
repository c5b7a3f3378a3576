// SPDX-License-Identifier: GPL-2.0-or-later
// The text of the canvas's tooltip for the targets under the pointer.
#pragma once

#include <vector>

#include <wx/string.h>

#include "target_hit_list.h"

class TargetDetailsText {
public:
    // At most this many targets are described; the rest are counted.
    static constexpr int kMaxTargets = 5;

    // One block of lines per target, in the given order, blocks apart by an empty line, then "and N more" when
    // there are more than kMaxTargets. Empty when there is no target.
    static wxString For(const std::vector<const TargetHitList::Entry*>& targets);

    // The lines of one target: label, identity and call sign, range and bearing, speed and course, the closest
    // approach (or why there is none), the turn and the alert state when there are any. A target in alarm has
    // its closest approach right under the label.
    static wxString ForOne(const TargetHitList::Entry& target);

    // Single lines of those details, shared with the other views of a target: "1.20 NM, bearing 045°",
    // "SOG 12.0 kn, COG 200°", and the closest approach or why there is none (empty where the target has no place).
    static wxString RangeAndBearing(const TargetHitList::Entry& target);
    static wxString SpeedAndCourse(const TargetHitList::Entry& target);
    static wxString Approach(const ClosestApproach& approach);
    // The number formats of those lines: "--" or "---" for a value that is not a finite number.
    static wxString Number(const char* format, double value);
    static wxString Degrees(double value);
};
