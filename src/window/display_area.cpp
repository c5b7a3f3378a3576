// SPDX-License-Identifier: GPL-2.0-or-later
// Measures the displays through the toolkit.
#include "display_area.h"

#include <climits>
#include <cstdint>

#include <wx/display.h>

#include "skarvo/display_server.h"

// Answers questions about the screens from what wxDisplay reports during the call, keeping no
// state of its own; RadarFrame caps its window size with the first answer and stores a moved
// window's position only if the last one allows it.
wxSize DisplayArea::Largest() {
    const unsigned count = wxDisplay::GetCount();
    if (count == 0)
        return wxSize(INT_MAX, INT_MAX);
    // Width and height grow separately: displays of 1920x1080 and 1080x1920 give 1920x1920, a size
    // neither has.
    wxSize largest(0, 0);
    for (unsigned i = 0; i < count; ++i)
        largest.IncTo(wxDisplay(i).GetGeometry().GetSize());
    return largest;
}

// In 64 bits, as the far corner of a stored rectangle may lie past INT_MAX.
bool DisplayArea::Reaches(int x, int y, int width, int height) {
    const unsigned count = wxDisplay::GetCount();
    if (count == 0)
        return true;
    for (unsigned i = 0; i < count; ++i) {
        const wxRect screen = wxDisplay(i).GetGeometry();
        // Strict comparisons leave out mere touching: on a screen from 0 with width 1920, x = 1919
        // overlaps and x = 1920 does not.
        const bool acrossX =
            std::int64_t{x} < std::int64_t{screen.x} + screen.width && std::int64_t{screen.x} < std::int64_t{x} + width;
        const bool acrossY = std::int64_t{y} < std::int64_t{screen.y} + screen.height &&
                             std::int64_t{screen.y} < std::int64_t{y} + height;
        // Both overlaps must hold on the same display, as sharing columns with one and rows with
        // another shows nothing.
        if (acrossX && acrossY)
            return true;
    }
    return false;
}

bool DisplayArea::KnowsWindowPositions() {
    return !DisplayServer::IsWayland();
}
