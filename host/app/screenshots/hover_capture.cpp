// SPDX-License-Identifier: GPL-2.0-or-later
// Resting the pointer through the toolkit's input simulator, and drawing the tooltip into the window's picture.
#include "hover_capture.h"

#include <algorithm>
#include <iterator>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/settings.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "window_capture.h"

namespace {

constexpr unsigned long kPollMilliseconds = 20;
// The canvas answers a motion at once: this only bounds the wait over empty water, where no text comes.
constexpr long kAnswerWaitMilliseconds = 2000;
// GTK puts a tooltip this far below the pointer's hot spot; the padding and the arrow are its look.
const wxPoint kTooltipOffset(0, 20);
constexpr int kTooltipPadding = 6;
constexpr int kArrowLength = 14;

// Lets the toolkit work until `done` holds; false when it still does not after `limit` milliseconds.
template <typename Condition> bool WaitFor(Condition done, long limit) {
    const wxStopWatch clock;
    while (!done()) {
        if (clock.Time() > limit)
            return false;
        wxTheApp->Yield(true);
        wxMilliSleep(kPollMilliseconds);
    }
    return true;
}

// A plain arrow pointer with its hot spot at `tip`, so that the picture shows where the pointer rests.
void DrawArrow(wxDC& dc, const wxPoint& tip) {
    const wxPoint arrow[] = {{0, 0},
                             {0, kArrowLength},
                             {kArrowLength / 4, kArrowLength * 3 / 4},
                             {kArrowLength / 2, kArrowLength + 2},
                             {kArrowLength * 5 / 8, kArrowLength * 15 / 16},
                             {kArrowLength * 7 / 16, kArrowLength * 11 / 16},
                             {kArrowLength * 3 / 4, kArrowLength * 11 / 16}};
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawPolygon(static_cast<int>(std::size(arrow)), arrow, tip.x, tip.y);
}

} // namespace

HoverCapture::HoverCapture(wxWindow* window, wxWindow* canvas, const wxPoint& at)
    : m_window(window), m_canvas(canvas), m_at(at) {}

void HoverCapture::MoveThePointer() {
    const wxPoint target = m_canvas->ClientToScreen(m_at);
    const wxPoint before = target - wxPoint(1, 1);
    wxUIActionSimulator pointer;
    // From a pixel beside it, so that the canvas sees a motion even when the pointer was already there.
    pointer.MouseMove(before);
    WaitFor([&before] { return wxGetMousePosition() == before; }, kAnswerWaitMilliseconds);
    wxTheApp->Yield(true);
    const wxString beside = m_canvas->GetToolTipText();
    pointer.MouseMove(target);
    WaitFor([this, &target, &beside] { return wxGetMousePosition() == target && m_canvas->GetToolTipText() != beside; },
            kAnswerWaitMilliseconds);
}

bool HoverCapture::Take() {
    m_picture = wxImage();
    m_text.clear();
    m_tooltip = wxRect();
    m_window->Raise();
    m_window->Refresh();
    m_window->Update();
    MoveThePointer();
    m_text = m_canvas->GetToolTipText();
    if (!WindowCapture::Window(m_window).IsOk())
        return false;

    const wxRect display = wxDisplay(m_window).GetGeometry();
    const wxRect window = WindowCapture::ScreenRect(m_window);
    const wxPoint pointer = m_canvas->ClientToScreen(m_at);
    wxRect tooltip;
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    if (!m_text.empty()) {
        wxBitmap measure(1, 1);
        wxMemoryDC dc(measure);
        dc.SetFont(font);
        const wxSize text = dc.GetMultiLineTextExtent(m_text);
        tooltip = wxRect(pointer + kTooltipOffset - wxPoint(text.x / 2 + kTooltipPadding, 0),
                         text + wxSize(2 * kTooltipPadding, 2 * kTooltipPadding));
        // Kept on the display as the toolkit keeps it.
        tooltip.x = std::max(display.x, std::min(tooltip.x, display.GetRight() + 1 - tooltip.width));
        tooltip.y = std::max(display.y, std::min(tooltip.y, display.GetBottom() + 1 - tooltip.height));
    }
    const wxRect area = wxRect(window).Union(tooltip).Intersect(display);
    const wxImage screen = WindowCapture::Screen(area);
    if (!screen.IsOk())
        return false;

    wxBitmap picture(screen, 24);
    {
        wxMemoryDC dc(picture);
        dc.SetDeviceOrigin(-area.x, -area.y);
        if (!tooltip.IsEmpty()) {
            dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT)));
            dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK)));
            dc.DrawRectangle(tooltip);
            dc.SetFont(font);
            dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT));
            dc.DrawText(m_text, tooltip.GetPosition() + wxPoint(kTooltipPadding, kTooltipPadding));
            m_tooltip = wxRect(tooltip.GetPosition() - area.GetPosition(), tooltip.GetSize());
        }
        DrawArrow(dc, pointer);
    }
    m_picture = picture.ConvertToImage();
    m_origin = area.GetPosition();
    return m_picture.IsOk();
}
