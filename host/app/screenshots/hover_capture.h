// SPDX-License-Identifier: GPL-2.0-or-later
// The real pointer rested on a pixel of the plug-in's canvas, and a picture of the window with the tooltip.
#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>
#include <wx/window.h>

// The toolkit shows a tooltip in a window of its own that a picture of the screen does not reliably hold (under
// Xvfb it is mapped but never painted), so the picture gets the canvas's tooltip text drawn in the system's
// tooltip colours below the pointer, where the toolkit puts it.
class HoverCapture {
public:
    // `canvas` is a child of the shown top-level `window`; `at` is in canvas pixels.
    HoverCapture(wxWindow* window, wxWindow* canvas, const wxPoint& at);

    // Moves the pointer onto the canvas pixel as a hand does, waits until the canvas has answered with its
    // tooltip (a moment at most over empty water, where none comes) and takes the picture. False when the window
    // cannot be read from the screen.
    bool Take();

    // The smallest part of the screen holding the window and the tooltip, the tooltip drawn in.
    const wxImage& Picture() const { return m_picture; }
    // The canvas's tooltip text while the pointer rested there; empty over empty water.
    const wxString& TooltipText() const { return m_text; }
    // Where the tooltip is in Picture(); empty when there is none.
    const wxRect& Tooltip() const { return m_tooltip; }
    // Where Picture()'s top left corner is on the screen: left of or above the window's where the tooltip sticks
    // out there.
    const wxPoint& Origin() const { return m_origin; }

private:
    void MoveThePointer();

    wxWindow* const m_window;
    wxWindow* const m_canvas;
    const wxPoint m_at;
    wxImage m_picture;
    wxString m_text;
    wxRect m_tooltip;
    wxPoint m_origin;
};
