// SPDX-License-Identifier: GPL-2.0-or-later
// Which display server the toolkit talks to, for what the plug-in and the stand-in host cannot learn on Wayland.
#pragma once

#include <wx/utils.h>

namespace DisplayServer {

// True where the toolkit runs on Wayland, which tells programs neither where their windows are on the screen
// nor what the screen shows (a read there is black).
inline bool IsWayland() {
#if defined(__WXGTK__)
    return wxGetDisplayInfo().type == wxDisplayWayland;
#else
    return false;
#endif
}

} // namespace DisplayServer
