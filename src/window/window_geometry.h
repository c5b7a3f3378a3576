// SPDX-License-Identifier: GPL-2.0-or-later
// The radar window's last known screen position and canvas size.
#pragma once

#include <cstdint>

// The size is the canvas's, not the dialog's: the dialog is always fitted around the canvas.
struct WindowGeometry {
    // The canvas size of a first opening; the window can always be brought back down to it.
    static constexpr std::int32_t kDefaultWidth = 300;
    static constexpr std::int32_t kDefaultHeight = 300;
    // The smallest canvas side the window opens with, whatever was stored: a scope smaller shows nothing one
    // could read (a stored height of 1 gave a canvas one pixel high).
    static constexpr std::int32_t kSmallestSide = 100;

    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};
