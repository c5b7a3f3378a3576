// SPDX-License-Identifier: GPL-2.0-or-later
// An event handler that counts a window's paint events, pushed onto the window while a test counts.
#pragma once

#include <wx/event.h>

namespace testing_support {

// Counts the paint events of the window it is pushed onto and passes them on.
class PaintCounter : public wxEvtHandler {
public:
    int paints = 0;

private:
    void OnPaint(wxPaintEvent& event);
    wxDECLARE_EVENT_TABLE();
};

} // namespace testing_support
