// SPDX-License-Identifier: GPL-2.0-or-later
// Counts a window's paint events through a handler bound to the window while a test counts.
#pragma once

#include <wx/event.h>
#include <wx/window.h>

namespace testing_support {

// Sees the paints of the windows it watches before their own handlers, which still run.
class PaintCounter : public wxEvtHandler {
public:
    // Counts the window's paints from now on.
    void Watch(wxWindow* window);
    // Stops counting the window's paints; nothing when they are not counted.
    void Unwatch(wxWindow* window);

    int paints = 0;

private:
    void OnPaint(wxPaintEvent& event);
};

} // namespace testing_support
