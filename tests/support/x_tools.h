// SPDX-License-Identifier: GPL-2.0-or-later
// The X server's own view of the desktop, through its command-line tools: xprop, xwininfo and xwd.
#pragma once

#include <string>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/image.h>

namespace testing_support {

// A top-level window as the window manager lists it.
struct ClientWindow {
    unsigned long id = 0;
    std::string title;
    wxRect client;                  // the program's own window, in root coordinates
    wxRect frame;                   // with the window manager's decorations around it
    unsigned long transientFor = 0; // 0: none
};

class XTools {
public:
    // The name the running window manager gives itself; empty without one.
    static std::string WindowManagerName();
    // The managed windows from bottom to top (_NET_CLIENT_LIST_STACKING); empty without a window manager.
    static std::vector<ClientWindow> Stacking();
    // The window of `stacking` with this title; null when there is none.
    static const ClientWindow* Find(const std::vector<ClientWindow>& stacking, const std::string& title);
    // Whether the window manager has framed and shown the window: the frame's extents set on it, its ICCCM state
    // normal and the window viewable. Only from then on does the window manager hear what the window asks of it.
    static bool Managed(unsigned long id);
    // Its place from the bottom of `stacking`; -1 when it is not there.
    static int Level(const std::vector<ClientWindow>& stacking, const std::string& title);
    // The whole screen as `xwd -root` captures it, written through `file`: what a user sees, nothing raised or
    // repainted first. An invalid image when xwd fails or writes what this does not read.
    static wxImage CaptureRoot(const std::string& file);
    // The pixels of an XWD file's image in true colour; invalid for anything else.
    static wxImage ReadXwd(const std::string& bytes);
};

} // namespace testing_support
