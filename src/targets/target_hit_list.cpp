// SPDX-License-Identifier: GPL-2.0-or-later
// Finding the drawn targets under a canvas point.
#include "target_hit_list.h"

#include <algorithm>
#include <cstdint>

namespace {

// A symbol is hard to hit exactly with a pointer: this many pixels around the icon count as on it.
constexpr int kHitMarginPixels = 3;

std::int64_t SquaredDistance(const wxPoint& a, const wxPoint& b) {
    const std::int64_t dx = static_cast<std::int64_t>(a.x) - b.x;
    const std::int64_t dy = static_cast<std::int64_t>(a.y) - b.y;
    return dx * dx + dy * dy;
}

} // namespace

std::vector<const TargetHitList::Entry*> TargetHitList::At(const wxPoint& point) const {
    struct Hit {
        std::int64_t distance;
        std::size_t index;
    };
    std::vector<Hit> hits;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const wxRect area = wxRect(m_entries[i].icon).Inflate(kHitMarginPixels);
        if (area.Contains(point))
            hits.push_back(
                {SquaredDistance(point, m_entries[i].icon.GetPosition() + m_entries[i].icon.GetSize() / 2), i});
    }
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.index > b.index;
    });
    std::vector<const Entry*> found;
    found.reserve(hits.size());
    for (const Hit& hit : hits)
        found.push_back(&m_entries[hit.index]);
    return found;
}
