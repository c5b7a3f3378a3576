// SPDX-License-Identifier: GPL-2.0-or-later
// Reading windows back from the screen.
#include "window_capture.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include "skarvo/display_server.h"

// Copies a window's rectangle off the screen into an image, after raising and repainting the
// window. Top-level windows are measured with their frame, child windows by their client area
// alone.
wxRect WindowCapture::ScreenRect(wxWindow* window) {
    return window->GetParent() == nullptr || window->IsTopLevel()
               ? window->GetScreenRect()
               : wxRect(window->ClientToScreen(wxPoint(0, 0)), window->GetClientSize());
}

wxImage WindowCapture::Screen(const wxRect& rect) {
    wxBitmap bitmap(rect.GetSize(), 24);
    {
        wxMemoryDC memory(bitmap);
        wxScreenDC screen;
        if (!memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y))
            return wxImage();
    }
    return bitmap.ConvertToImage();
}

wxImage WindowCapture::Window(wxWindow* window) {
    if (window == nullptr || !window->IsShownOnScreen())
        return wxImage();
    if (wxWindow* top = wxGetTopLevelParent(window)) {
        top->Raise();
        // Its own dialogs stay above it, as a window manager keeps them. Without one (as under Xvfb) the raise
        // alone put the window over them, and the picture showed them or not by whether the window had repainted
        // what they had covered before the screen was read.
        for (wxWindow* const other : wxTopLevelWindows)
            if (other != top && other->GetParent() != nullptr && wxGetTopLevelParent(other->GetParent()) == top &&
                other->IsShown())
                other->Raise();
    }
    window->Refresh();
    window->Update();
    wxYield();
    const wxRect rect = ScreenRect(window);
    if (rect.width <= 0 || rect.height <= 0)
        return wxImage();
    return Screen(rect);
}

bool WindowCapture::CanReadScreen() {
    return !DisplayServer::IsWayland();
}
