// SPDX-License-Identifier: GPL-2.0-or-later
// Label places by first fit among five sides, with the boxes already taken kept in a grid of buckets.
#include "label_placer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace {

// Pixels between a label and the icon it stands beside.
constexpr int kGap = 2;
// A bucket's side in pixels: a few labels wide, so that a box touches few buckets and a bucket holds few boxes.
constexpr int kBucketSide = 64;

// Boxes found by the buckets they touch, so that a harbour of hundreds of targets is not compared box with box.
class BoxGrid {
public:
    // `id` is handed back with the box.
    void Add(const wxRect& box, std::size_t id) {
        const std::size_t index = m_boxes.size();
        m_boxes.push_back({box, id});
        ForBuckets(box, [&](std::uint64_t key) {
            m_buckets[key].push_back(index);
            return true;
        });
    }

    // Whether `test(box, id)` holds for a box in a bucket that `area` touches.
    template <typename Test> bool Any(const wxRect& area, Test test) const {
        bool found = false;
        ForBuckets(area, [&](std::uint64_t key) {
            const auto bucket = m_buckets.find(key);
            if (bucket == m_buckets.end())
                return true;
            found = std::any_of(bucket->second.begin(), bucket->second.end(),
                                [&](std::size_t index) { return test(m_boxes[index].box, m_boxes[index].id); });
            return !found;
        });
        return found;
    }

    bool Overlaps(const wxRect& box) const {
        return Any(box, [&](const wxRect& taken, std::size_t) { return taken.Intersects(box); });
    }

private:
    struct Entry {
        wxRect box;
        std::size_t id;
    };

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

    std::vector<Entry> m_boxes;
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> m_buckets;
};

// The pixels between two boxes, squared: 0 where they touch or overlap.
std::int64_t SquaredGap(const wxRect& a, const wxRect& b) {
    const std::int64_t apartX =
        std::max(std::int64_t{a.GetLeft()} - b.GetRight(), std::int64_t{b.GetLeft()} - a.GetRight()) - 1;
    const std::int64_t apartY =
        std::max(std::int64_t{a.GetTop()} - b.GetBottom(), std::int64_t{b.GetTop()} - a.GetBottom()) - 1;
    const std::int64_t dx = apartX > 0 ? apartX : 0;
    const std::int64_t dy = apartY > 0 ? apartY : 0;
    return dx * dx + dy * dy;
}

// Whether a symbol other than `own` lies nearer the box than `own` does, so that the label would read as its.
// Symbols as near as its own (drawn on top of it) do not take it away.
bool NearerToAnother(const BoxGrid& icons, const wxRect& box, std::size_t own, const wxRect& ownIcon) {
    const std::int64_t ownGap = SquaredGap(box, ownIcon);
    // Any nearer icon touches the box grown by the own icon's distance.
    const auto reach = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(ownGap))));
    return icons.Any(wxRect(box).Inflate(reach),
                     [&](const wxRect& icon, std::size_t id) { return id != own && SquaredGap(box, icon) < ownGap; });
}

} // namespace

std::vector<wxRect> LabelPlacer::Place(const std::vector<Symbol>& symbols, const std::vector<std::size_t>& order,
                                       const std::vector<wxRect>& obstacles) {
    std::vector<wxRect> placed(symbols.size());
    BoxGrid taken;
    BoxGrid icons;
    for (std::size_t i = 0; i < symbols.size(); ++i)
        if (!symbols[i].icon.IsEmpty()) {
            taken.Add(symbols[i].icon, i);
            icons.Add(symbols[i].icon, i);
        }
    for (const wxRect& obstacle : obstacles)
        if (!obstacle.IsEmpty())
            taken.Add(obstacle, symbols.size());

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
            if (!taken.Overlaps(box) && !NearerToAnother(icons, box, index, icon)) {
                placed[index] = box;
                taken.Add(box, index);
                break;
            }
        }
    }
    return placed;
}
