// SPDX-License-Identifier: GPL-2.0-or-later
// The panel the scope is drawn on; turns left-button presses and drags into the bearing line's angle, shows the
// details of the targets under the pointer, and steps range and bearing line by wheel and keys.
#pragma once

#include <wx/panel.h>
#include <wx/string.h>

class RadarFrame;

// Paints through its radar window; every mouse event is passed on after handling.
class Canvas : public wxPanel {
public:
    Canvas(wxWindow* parent, RadarFrame* frame, wxWindowID id, const wxPoint& pos, const wxSize& size);
    ~Canvas() override;

    // True from a left press on the canvas until the next left release the canvas receives.
    bool IsDragging() const { return m_dragging; }

    // Tab reaches the canvas and a click gives it the focus, so that its keys work without the mouse. A panel
    // without children does so already; said here so that it stays so.
    bool AcceptsFocus() const override { return true; }
    bool AcceptsFocusFromKeyboard() const override { return true; }

private:
    void OnMouseMove(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnLeaveWindow(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnChar(wxKeyEvent& event);

    // Sets the tooltip to the details of the targets at `point`, or removes it over empty water.
    void ShowDetailsAt(const wxPoint& point);
    void ShowDetails(const wxString& text);

    RadarFrame* const m_frame;
    bool m_dragging = false;
    wxString m_details;      // the tooltip's text; empty while there is none
    int m_wheelRotation = 0; // wheel turned but not yet a whole step

    // Its class information is how the host and the tests find it: it has no window identifier.
    wxDECLARE_CLASS(Canvas);
    wxDECLARE_EVENT_TABLE();
};
