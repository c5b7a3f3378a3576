// SPDX-License-Identifier: GPL-2.0-or-later
// Strokes the gathered overlay lines as one path and fills its boxes as another, or shape by shape.
#include "overlay_strokes.h"

#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/pen.h>

void OverlayStrokes::Outline(const wxRect& box) {
    Box({box.x, box.y, box.width, 1});
    Box({box.x, box.GetBottom(), box.width, 1});
    Box({box.x, box.y + 1, 1, box.height - 2});
    Box({box.GetRight(), box.y + 1, 1, box.height - 2});
}

void OverlayStrokes::Draw(wxDC& dc, const wxColour& colour) const {
    const wxPen pen(colour, 1, wxPENSTYLE_SOLID);
    const wxBrush brush(colour, wxBRUSHSTYLE_SOLID);
    wxGraphicsContext* const gc = dc.GetGraphicsContext();
    if (gc == nullptr) {
        dc.SetPen(pen);
        for (const Segment& s : m_lines)
            dc.DrawLine(s.from, s.to);
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(brush);
        for (const wxRect& box : m_boxes)
            dc.DrawRectangle(box);
        return;
    }
    // The context puts a one-pixel line on the pixel centres itself, as it does for the DC's own calls.
    if (!m_lines.empty()) {
        wxGraphicsPath lines = gc->CreatePath();
        for (const Segment& s : m_lines) {
            lines.MoveToPoint(s.from.x, s.from.y);
            lines.AddLineToPoint(s.to.x, s.to.y);
        }
        gc->SetPen(pen);
        gc->StrokePath(lines);
    }
    if (!m_boxes.empty()) {
        wxGraphicsPath boxes = gc->CreatePath();
        for (const wxRect& box : m_boxes)
            boxes.AddRectangle(box.x, box.y, box.width, box.height);
        gc->SetBrush(brush);
        // Without a pen the context fills on whole pixels; with a one-pixel pen it would shift the boxes by half.
        gc->SetPen(wxNullGraphicsPen);
        gc->FillPath(boxes, wxWINDING_RULE);
    }
    dc.SetPen(pen);
    dc.SetBrush(brush);
}
