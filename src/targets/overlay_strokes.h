// SPDX-License-Identifier: GPL-2.0-or-later
// Lines and small filled boxes drawn over the targets, gathered and drawn in one go.
#pragma once

#include <vector>

#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/gdicmn.h>

// Where the DC draws through a graphics context, the lines go into one path stroked once and the boxes into one
// filled once, placed as the DC's own calls place them; otherwise each by the DC's own call. Boxes on whole
// pixels fill far faster than any outline strokes.
class OverlayStrokes {
public:
    void Line(const wxPoint& from, const wxPoint& to) { m_lines.push_back({from, to}); }
    void Box(const wxRect& box) { m_boxes.push_back(box); }
    // The one-pixel frame just inside `box`, as four boxes.
    void Outline(const wxRect& box);
    // A square frame `2 * half + 1` pixels on a side around `centre`.
    void Frame(const wxPoint& centre, int half) {
        Outline({centre.x - half, centre.y - half, 2 * half + 1, 2 * half + 1});
    }
    bool Empty() const { return m_lines.empty() && m_boxes.empty(); }
    // Strokes the lines one pixel wide and fills the boxes, in `colour`; leaves its pen and brush on the DC.
    void Draw(wxDC& dc, const wxColour& colour) const;

private:
    struct Segment {
        wxPoint from, to;
    };
    std::vector<Segment> m_lines;
    std::vector<wxRect> m_boxes;
};
