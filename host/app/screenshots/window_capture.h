// SPDX-License-Identifier: GPL-2.0-or-later
// Pictures of windows as they are on the screen, for screenshots.
#pragma once

#include <wx/image.h>
#include <wx/window.h>

namespace WindowCapture {

// A shown window as it is on the screen, with its menus, toolbar and status bar: raised (its own dialogs above
// it), repainted, then read back from the rectangle `ScreenRect` gives. An invalid image when the window is not shown
// or the screen cannot be read.
wxImage Window(wxWindow* window);
wxRect ScreenRect(wxWindow* window);
// The rectangle `rect` of the screen as it shows now; an invalid image when the screen cannot be read.
wxImage Screen(const wxRect& rect);
// False where the display server gives programs no pictures of the screen (Wayland: a read there is black).
bool CanReadScreen();

} // namespace WindowCapture
