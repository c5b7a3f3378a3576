// SPDX-License-Identifier: GPL-2.0-or-later
// Orders the drawn targets by alarm, time to the closest approach and range.
#include "danger_order.h"

#include <algorithm>

#include "host/ais_target_snapshot.h"

namespace {

using Entry = TargetHitList::Entry;

// Sorts pointers to the drawn targets by danger, leaving the targets themselves in place. Stepping
// and Listed both begin with InAlarmByTcpa, so the alarms come in the same order in each, and
// differ in what they append. The alert state alone decides who is in alarm, even where the
// approach has passed. The pointers lead into the caller's vector and hold only while it is
// neither changed nor destroyed.
bool InAlarm(const Entry& target) {
    return target.alertState == kAlertDanger;
}

// Those in alarm: the closest approach soonest first; one already passed or not worked out counts after all of
// those to come, nearest first.
bool AlarmBefore(const Entry* a, const Entry* b) {
    const bool comingA = DangerOrder::Approaching(*a);
    const bool comingB = DangerOrder::Approaching(*b);
    // An alarm 12 minutes ahead at 5 NM thus comes before one that passed 2 minutes ago at 0.5 NM.
    if (comingA != comingB)
        return comingA;
    // Times count only when both are to come; equal times fall through to the range.
    if (comingA && a->approach.TcpaMinutes() != b->approach.TcpaMinutes())
        return a->approach.TcpaMinutes() < b->approach.TcpaMinutes();
    return a->rangeNm < b->rangeNm;
}

std::vector<const Entry*> InAlarmByTcpa(const std::vector<Entry>& targets) {
    std::vector<const Entry*> alarms;
    for (const Entry& target : targets)
        if (InAlarm(target))
            alarms.push_back(&target);
    std::stable_sort(alarms.begin(), alarms.end(), AlarmBefore);
    return alarms;
}

} // namespace

bool DangerOrder::Approaching(const Entry& target) {
    // Computed comes first because the time stays at its default of zero otherwise.
    return target.approach.Computed() && target.approach.TcpaMinutes() > 0.0;
}

std::vector<const Entry*> DangerOrder::Stepping(const std::vector<Entry>& targets) {
    std::vector<const Entry*> order = InAlarmByTcpa(targets);
    // Where the alarms end, kept as a number because the appends below may reallocate and
    // invalidate an iterator.
    const auto others = static_cast<std::ptrdiff_t>(order.size());
    for (const Entry& target : targets)
        if (!InAlarm(target))
            order.push_back(&target);
    // Sorts the tail alone, so a near target not in alarm never overtakes a distant alarm.
    std::stable_sort(order.begin() + others, order.end(),
                     [](const Entry* a, const Entry* b) { return a->rangeNm < b->rangeNm; });
    return order;
}

std::vector<const Entry*> DangerOrder::Listed(const std::vector<Entry>& targets) {
    std::vector<const Entry*> rows = InAlarmByTcpa(targets);
    std::vector<const Entry*> approaching;
    for (const Entry& target : targets)
        if (!InAlarm(target) && Approaching(target))
            approaching.push_back(&target);
    // Keeps the sort's middle within the vector: 3 candidates give 3, 8 give 5.
    const auto more = std::min<std::size_t>(approaching.size(), kMoreApproaching);
    std::partial_sort(approaching.begin(), approaching.begin() + static_cast<std::ptrdiff_t>(more), approaching.end(),
                      [](const Entry* a, const Entry* b) {
                          if (a->approach.CpaNm() != b->approach.CpaNm())
                              return a->approach.CpaNm() < b->approach.CpaNm();
                          // A partial sort is not stable, so equal distances are settled by
                          // address; within one vector the lower address is the target drawn
                          // first.
                          return a < b;
                      });
    // The limit covers only these additions: 7 alarms and 8 approaching targets make 12 rows.
    rows.insert(rows.end(), approaching.begin(), approaching.begin() + static_cast<std::ptrdiff_t>(more));
    return rows;
}
