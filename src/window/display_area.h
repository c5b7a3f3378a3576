// SPDX-License-Identifier: GPL-2.0-or-later
// What the displays can show: the largest window size worth having, whether a window can be seen at all and
// whether the places of windows are known.
#pragma once

#include <wx/gdicmn.h>

// Both answer as if the displays were unlimited when the toolkit knows none.
struct DisplayArea {
    // The widest and the tallest of the displays, each measured on its own.
    static wxSize Largest();
    // Whether the rectangle shares at least one pixel with some display; exact for any int values.
    static bool Reaches(int x, int y, int width, int height);
    // False where the display server tells programs nothing of where their windows are (Wayland): the
    // positions the toolkit reports there are not places on the screen.
    static bool KnowsWindowPositions();
};
