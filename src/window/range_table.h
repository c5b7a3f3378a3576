// SPDX-License-Identifier: GPL-2.0-or-later
// The nine display ranges the radar window offers, and the texts of its range selector.
#pragma once

// The index of an entry is the position of its item in the range selector and the stored "RADARRange".
struct RangeTable {
    static constexpr int kCount = 9;
    static constexpr double kRangesNm[kCount] = {0.25, 0.5, 1, 2, 4, 8, 12, 16, 32};
    static constexpr const char* kItemTexts[kCount] = {"0.25", "0.5", "1", "2", "4", "8", "12", "16", "32"};
    static constexpr int kDefaultIndex = 4;

    static constexpr bool Contains(int index) { return index >= 0 && index < kCount; }
    // The entry of exactly this range; -1 for none (a value that is not a number included).
    static constexpr int IndexOfRange(double rangeNm) {
        for (int i = 0; i < kCount; ++i)
            if (kRangesNm[i] == rangeNm)
                return i;
        return -1;
    }
};
