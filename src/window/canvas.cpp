// SPDX-License-Identifier: GPL-2.0-or-later
// The scope canvas: painted through its radar window; the bearing pointer, the target details under the pointer,
// and the wheel and keys that step range and bearing line.
#include "canvas.h"

#include <algorithm>

#include "radar_frame.h"
#include "targets/target_details_text.h"
#include "targets/target_hit_list.h"

namespace {

constexpr long kCanvasStyle = wxTAB_TRAVERSAL | wxNO_BORDER;
constexpr double kBearingStepDegrees = 1.0;
constexpr double kBearingBigStepDegrees = 10.0;

// +1 for a key that lengthens the range, -1 for one that shortens it, 0 for any other key.
int RangeStepOf(int keyCode) {
    switch (keyCode) {
    case '+':
    case WXK_ADD:
    case WXK_NUMPAD_ADD:
    case WXK_PAGEUP:
    case WXK_NUMPAD_PAGEUP:
        return 1;
    case '-':
    case WXK_SUBTRACT:
    case WXK_NUMPAD_SUBTRACT:
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_PAGEDOWN:
        return -1;
    default:
        return 0;
    }
}

// +1 clockwise, -1 anticlockwise, 0 for any other key.
int BearingTurnOf(int keyCode) {
    switch (keyCode) {
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT:
        return 1;
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT:
        return -1;
    default:
        return 0;
    }
}

// +1 for the key that steps to the next less dangerous target, -1 for the one back, 0 for any other key.
int SelectionStepOf(int keyCode) {
    switch (keyCode) {
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
        return 1;
    case WXK_UP:
    case WXK_NUMPAD_UP:
        return -1;
    default:
        return 0;
    }
}

} // namespace

// clang-format off
wxIMPLEMENT_CLASS(Canvas, wxPanel);

wxBEGIN_EVENT_TABLE(Canvas, wxPanel)
    EVT_MOTION(Canvas::OnMouseMove)
    EVT_LEFT_DOWN(Canvas::OnLeftDown)
    EVT_LEFT_UP(Canvas::OnLeftUp)
    EVT_RIGHT_DOWN(Canvas::OnRightDown)
    EVT_PAINT(Canvas::OnPaint)
    EVT_MOUSEWHEEL(Canvas::OnMouseWheel)
    EVT_LEAVE_WINDOW(Canvas::OnLeaveWindow)
    EVT_KEY_DOWN(Canvas::OnKeyDown)
    EVT_CHAR(Canvas::OnChar)
wxEND_EVENT_TABLE();
// clang-format on

Canvas::Canvas(wxWindow* parent, RadarFrame* frame, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : m_frame(frame) {
    wxPanel::Create(parent, id, pos, size, kCanvasStyle, wxPanelNameStr);
}

Canvas::~Canvas() = default;

// A drag is about the bearing line: it shows no target details.
void Canvas::OnMouseMove(wxMouseEvent& event) {
    m_pointer = event.GetPosition();
    if (m_dragging) {
        m_frame->SetBearingFromPoint(event.GetPosition());
        ShowDetails(wxString());
    } else {
        ShowDetailsAt(event.GetPosition());
    }
    event.Skip();
}

void Canvas::DoSetSize(int x, int y, int width, int height, int sizeFlags) {
    wxPanel::DoSetSize(x, y, std::min(width, kLargestSide), std::min(height, kLargestSide), sizeFlags);
}

// The mouse is not captured: a release outside the canvas leaves the drag on until the canvas sees a release.
void Canvas::OnLeftDown(wxMouseEvent& event) {
    m_dragging = true;
    ShowDetails(wxString());
    m_frame->SetBearingFromPoint(event.GetPosition());
    event.Skip();
}

void Canvas::OnLeftUp(wxMouseEvent& event) {
    m_dragging = false;
    event.Skip();
}

// Selects what lies under the pointer, or clears the selection over open water.
void Canvas::OnRightDown(wxMouseEvent& event) {
    if (m_frame->SelectionOn()) {
        SetFocus();
        m_frame->SelectAt(event.GetPosition());
    }
    event.Skip();
}

void Canvas::OnPaint(wxPaintEvent& event) {
    m_frame->OnPaint(event);
}

// Wheel away from the user lengthens the range. A fine-grained wheel sends parts of a notch: they add up.
void Canvas::OnMouseWheel(wxMouseEvent& event) {
    if (event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL || event.GetWheelDelta() <= 0) {
        event.Skip();
        return;
    }
    m_wheelRotation += event.GetWheelRotation();
    const int steps = m_wheelRotation / event.GetWheelDelta();
    m_wheelRotation -= steps * event.GetWheelDelta();
    if (steps != 0)
        m_frame->StepRange(steps);
}

void Canvas::OnLeaveWindow(wxMouseEvent& event) {
    m_pointer.reset();
    ShowDetails(wxString());
    event.Skip();
}

// The navigation keys are taken before the toolkit can move the focus with them; the keys that produce
// characters ('+', '-') arrive with OnChar, where the keyboard layout has made them.
void Canvas::OnKeyDown(wxKeyEvent& event) {
    const int code = event.GetKeyCode();
    const int turn = BearingTurnOf(code);
    if (turn != 0 && !event.HasAnyModifiers()) {
        m_frame->TurnBearingLine(turn * kBearingStepDegrees);
        return;
    }
    if (turn != 0 && event.GetModifiers() == wxMOD_SHIFT) {
        m_frame->TurnBearingLine(turn * kBearingBigStepDegrees);
        return;
    }
    if (SelectionStepOf(code) != 0 && !event.HasAnyModifiers() && m_frame->SelectionOn()) {
        m_frame->StepSelection(SelectionStepOf(code));
        return;
    }
    if (code != '+' && code != '-' && RangeStepOf(code) != 0 && !event.HasAnyModifiers()) {
        m_frame->StepRange(RangeStepOf(code));
        return;
    }
    event.Skip();
}

void Canvas::OnChar(wxKeyEvent& event) {
    const int step = RangeStepOf(event.GetUnicodeKey() != WXK_NONE ? event.GetUnicodeKey() : event.GetKeyCode());
    if (step != 0 && (event.GetModifiers() & (wxMOD_CONTROL | wxMOD_ALT | wxMOD_META)) == 0) {
        m_frame->StepRange(step);
        return;
    }
    event.Skip();
}

void Canvas::ShowDetailsAt(const wxPoint& point) {
    const std::vector<const TargetHitList::Entry*> under = m_frame->TargetHits().At(point);
    std::vector<int> described;
    described.reserve(under.size());
    for (const TargetHitList::Entry* entry : under)
        described.push_back(entry->identity);
    ShowDetails(TargetDetailsText::For(under), described);
}

void Canvas::FollowRepaint() {
    if (m_details.empty() || m_dragging || !m_pointer)
        return;
    ShowDetailsAt(*m_pointer);
}

// Only a change is handed to the toolkit, so that a tooltip on show does not flicker with every motion. The
// toolkit places a tooltip where the pointer is when it opens and keeps it there while its text changes: one that
// comes to describe other targets is closed first, and opens again at the pointer once the toolkit has seen it
// close.
void Canvas::ShowDetails(const wxString& text, const std::vector<int>& described) {
    if (text == m_details)
        return;
    const bool others = !m_details.empty() && !text.empty() && described != m_described;
    m_details = text;
    m_described = described;
    if (text.empty()) {
        UnsetToolTip();
    } else if (others) {
        UnsetToolTip();
        CallAfter([this] {
            if (!m_details.empty())
                SetToolTip(m_details);
        });
    } else {
        SetToolTip(text);
    }
}
