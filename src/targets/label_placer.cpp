// SPDX-License-Identifier: GPL-2.0-or-later
// Label places by first fit among five sides, with the boxes already taken kept in a grid of buckets.
#include "label_placer.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace {

// Pixels between a label and the icon it stands beside.
constexpr int kGap = 2;
// A bucket's side in pixels: a few labels wide, so that a box touches few buckets and a bucket holds few boxes.
constexpr int kBucketSide = 64;

// The boxes taken so far, found by the buckets they touch, so that a harbour of hundreds of targets is not
// compared box with box.
class TakenBoxes {
public:
    void Add(const wxRect& box) {
        const std::size_t index = m_boxes.size();
        m_boxes.push_back(box);
        ForBuckets(box, [&](std::uint64_t key) {
            m_buckets[key].push_back(index);
            return true;
        });
    }

    bool Overlaps(const wxRect& box) const {
        bool overlaps = false;
        ForBuckets(box, [&](std::uint64_t key) {
            const auto found = m_buckets.find(key);
            if (found == m_buckets.end())
                return true;
            overlaps = std::any_of(found->second.begin(), found->second.end(),
                                   [&](std::size_t index) { return m_boxes[index].Intersects(box); });
            return !overlaps;
        });
        return overlaps;
    }

private:
    static std::int64_t Bucket(int pixel) {
        // Rounded towards minus infinity, so that negative pixels get buckets of their own.
        const std::int64_t p = pixel;
        return p >= 0 ? p / kBucketSide : -((-p - 1) / kBucketSide) - 1;
    }

    // Calls `visit` with the key of every bucket the box touches until it returns false.
    template <typename Visit> static void ForBuckets(const wxRect& box, Visit visit) {
        // A bucket's row in the upper half of the key, its column in the lower, both as unsigned bits.
        constexpr int kKeyShift = 32;
        for (std::int64_t by = Bucket(box.GetTop()); by <= Bucket(box.GetBottom()); ++by)
            for (std::int64_t bx = Bucket(box.GetLeft()); bx <= Bucket(box.GetRight()); ++bx)
                if (!visit(static_cast<std::uint64_t>(static_cast<std::uint32_t>(by)) << kKeyShift |
                           static_cast<std::uint32_t>(bx)))
                    return;
    }

    std::vector<wxRect> m_boxes;
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> m_buckets;
};

} // namespace

std::vector<wxRect> LabelPlacer::Place(const std::vector<Symbol>& symbols, const std::vector<std::size_t>& order) {
    std::vector<wxRect> placed(symbols.size());
    TakenBoxes taken;
    for (const Symbol& symbol : symbols)
        if (!symbol.icon.IsEmpty())
            taken.Add(symbol.icon);

    for (const std::size_t index : order) {
        const Symbol& s = symbols[index];
        if (s.text.GetWidth() <= 0 || s.text.GetHeight() <= 0)
            continue;
        const int w = s.text.GetWidth();
        const int h = s.text.GetHeight();
        const wxRect& icon = s.icon;
        const wxPoint sides[] = {
            s.usualText,
            {icon.GetRight() + 1 + kGap, s.at.y - h / 2},
            {icon.GetLeft() - kGap - w, s.at.y - h / 2},
            {s.at.x - w / 2, icon.GetTop() - kGap - h},
            {s.at.x - w / 2, icon.GetBottom() + 1 + kGap},
        };
        for (const wxPoint& corner : sides) {
            const wxRect box = wxRect(corner, s.text).Inflate(kInkMargin);
            if (!taken.Overlaps(box)) {
                placed[index] = box;
                taken.Add(box);
                break;
            }
        }
    }
    return placed;
}
