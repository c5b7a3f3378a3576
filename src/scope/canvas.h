// SPDX-License-Identifier: GPL-2.0-or-later
// The panel the scope is drawn on; turns left-button presses and drags into the bearing line's angle.
#pragma once

#include <wx/panel.h>

class RadarFrame;

// Paints through its radar window; every mouse event is passed on after handling.
class Canvas : public wxPanel {
public:
    Canvas(wxWindow* parent, RadarFrame* frame, wxWindowID id, const wxPoint& pos, const wxSize& size);
    ~Canvas() override;

    // True from a left press on the canvas until the next left release the canvas receives.
    bool IsDragging() const { return m_dragging; }

private:
    void OnMouseMove(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnPaint(wxPaintEvent& event);

    RadarFrame* const m_frame;
    bool m_dragging = false;

    // Its class information is how the host and the tests find it: it has no window identifier.
    wxDECLARE_CLASS(Canvas);
    wxDECLARE_EVENT_TABLE();
};
