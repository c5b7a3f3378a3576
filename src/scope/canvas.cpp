// SPDX-License-Identifier: GPL-2.0-or-later
// The scope canvas: painted through its radar window, and its mouse handling for the bearing pointer.
#include "canvas.h"

#include "window/radar_frame.h"

namespace {

constexpr long kCanvasStyle = wxTAB_TRAVERSAL | wxNO_BORDER;

} // namespace

// clang-format off
wxIMPLEMENT_CLASS(Canvas, wxPanel);

wxBEGIN_EVENT_TABLE(Canvas, wxPanel)
    EVT_MOTION(Canvas::OnMouseMove)
    EVT_LEFT_DOWN(Canvas::OnLeftDown)
    EVT_LEFT_UP(Canvas::OnLeftUp)
    EVT_PAINT(Canvas::OnPaint)
wxEND_EVENT_TABLE();
// clang-format on

Canvas::Canvas(wxWindow* parent, RadarFrame* frame, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : m_frame(frame) {
    wxPanel::Create(parent, id, pos, size, kCanvasStyle, wxPanelNameStr);
}

Canvas::~Canvas() = default;

void Canvas::OnMouseMove(wxMouseEvent& event) {
    if (m_dragging)
        m_frame->SetBearingFromPoint(event.GetPosition());
    event.Skip();
}

// The mouse is not captured: a release outside the canvas leaves the drag on until the canvas sees a release.
void Canvas::OnLeftDown(wxMouseEvent& event) {
    m_dragging = true;
    m_frame->SetBearingFromPoint(event.GetPosition());
    event.Skip();
}

void Canvas::OnLeftUp(wxMouseEvent& event) {
    m_dragging = false;
    event.Skip();
}

void Canvas::OnPaint(wxPaintEvent& event) {
    m_frame->OnPaint(event);
}
