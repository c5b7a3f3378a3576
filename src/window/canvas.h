// SPDX-License-Identifier: GPL-2.0-or-later
// The panel the scope is drawn on; turns left-button presses and drags into the bearing line's angle, shows the
// details of the targets under the pointer, and steps range and bearing line by wheel and keys.
#pragma once

#include <optional>
#include <vector>

#include <wx/gdicmn.h>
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

    // Called at the end of every repaint: a tooltip on show describes what that repaint drew under the pointer,
    // or closes when nothing is there now.
    void FollowRepaint();

    // A side beyond every display by far, and far enough from the int range that the toolkit's rectangle of the
    // window, offset within its parent, still fits it.
    static constexpr int kLargestSide = 1 << 24;

protected:
    // Larger sides are cut to kLargestSide: the toolkit's drawing library refuses a rectangle past the int range
    // with a "*** BUG ***" line on stderr.
    void DoSetSize(int x, int y, int width, int height, int sizeFlags) override;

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
    // `described`: the identities of the targets the text is about.
    void ShowDetails(const wxString& text, const std::vector<int>& described = {});

    RadarFrame* const m_frame;
    bool m_dragging = false;
    wxString m_details;           // the tooltip's text; empty while there is none
    std::vector<int> m_described; // the targets it describes
    int m_wheelRotation = 0;      // wheel turned but not yet a whole step
    // Where the pointer last moved on the canvas, while it is on it.
    std::optional<wxPoint> m_pointer;

    // Its class information is how the host and the tests find it: it has no window identifier.
    wxDECLARE_CLASS(Canvas);
    wxDECLARE_EVENT_TABLE();
};
