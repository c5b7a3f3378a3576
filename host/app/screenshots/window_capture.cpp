// SPDX-License-Identifier: GPL-2.0-or-later
// Reading windows back from the screen.
#include "window_capture.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/utils.h>

// Copies a window's rectangle off the screen into an image, after raising and repainting the
// window. Top-level windows are measured with their frame, child windows by their client area
// alone.
wxRect WindowCapture::ScreenRect(wxWindow* window) {
    return window->GetParent() == nullptr || window->IsTopLevel()
               ? window->GetScreenRect()
               : wxRect(window->ClientToScreen(wxPoint(0, 0)), window->GetClientSize());
}

wxImage WindowCapture::Window(wxWindow* window) {
    if (window == nullptr || !window->IsShownOnScreen())
        return wxImage();
    if (wxWindow* top = wxGetTopLevelParent(window))
        top->Raise();
    window->Refresh();
    window->Update();
    // Lets pending raise and paint events run before the pixels are read. The rectangle is
    // measured afterwards, so a move they cause is taken into account.
    wxYield();
    const wxRect rect = ScreenRect(window);
    const wxSize size = rect.GetSize();
    if (size.x <= 0 || size.y <= 0)
        return wxImage();
    const wxPoint origin = rect.GetPosition();
    wxBitmap bitmap(size);
    {
        // The inner block makes the memory DC let go of the bitmap before it is converted.
        wxMemoryDC memory(bitmap);
        wxScreenDC screen;
        if (!memory.Blit(0, 0, size.x, size.y, &screen, origin.x, origin.y))
            return wxImage();
    }
    return bitmap.ConvertToImage();
}

bool WindowCapture::CanReadScreen() {
#if defined(__WXGTK__)
    return wxGetDisplayInfo().type != wxDisplayWayland;
#else
    return true;
#endif
}
