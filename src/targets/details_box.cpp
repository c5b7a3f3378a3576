// SPDX-License-Identifier: GPL-2.0-or-later
// Words, place and drawing of the selected target's details box.
#include "details_box.h"

#include <algorithm>
#include <cmath>

#include <wx/intl.h>

#include "overlay_strokes.h"
#include "overlay_text.h"
#include "target_details_text.h"

// Words the selected target as lines of text, then measures, places and paints them as a framed
// box. Lines returns nothing without a selection, and Draw answers an empty list with an empty
// rectangle. Draw keeps its measurements from call to call, drops the lines that do not fit, and
// only then asks Place for a corner, since the box's size depends on what is left. The ground is
// painted first, then the frame, then the text, each over the one before.
std::vector<wxString> DetailsBox::Lines(const TargetSelection& selection) {
    std::vector<wxString> lines;
    if (!selection.Active())
        return lines;
    const TargetHitList::Entry& target = selection.LastSeen();
    // TRANSLATORS: the target's AIS identity number (MMSI), nine digits.
    lines.push_back(target.label.empty() ? wxString::Format(_("MMSI %09d"), target.identity) : target.label);
    // The name above comes from the last seen entry and is still good; the figures below would be
    // out of date, so the lines end here.
    if (!selection.InSight()) {
        // TRANSLATORS: the selected target is not on the scope now (out of range, or no longer reported).
        lines.push_back(_("Out of sight"));
        return lines;
    }
    lines.push_back(TargetDetailsText::RangeAndBearing(target));
    lines.push_back(TargetDetailsText::SpeedAndCourse(target));
    const wxString approach = TargetDetailsText::Approach(target.approach);
    if (!approach.empty())
        lines.push_back(approach);
    // A time that is not finite or is negative gives no line, so a target in sight has three to
    // five lines.
    if (std::isfinite(target.lastHeardSeconds) && target.lastHeardSeconds >= 0.0)
        // TRANSLATORS: how many seconds ago the target's last AIS report came in.
        lines.push_back(
            wxString::Format(_("Last report %s s ago"), TargetDetailsText::Number("%.0f", target.lastHeardSeconds)));
    return lines;
}

wxRect DetailsBox::Place(const ScopeGeometry& geometry, const wxSize& size, const wxRect& avoid) {
    const wxSize canvas = geometry.canvasSize;
    // Both corners share this top edge. On a canvas 400 by 400, a box 120 by 60 has its top at 336
    // and its left edge at 4, or at 276 in the right corner.
    const int bottom = canvas.GetHeight() - kMargin - size.GetHeight();
    const wxRect left(kMargin, bottom, size.GetWidth(), size.GetHeight());
    if (avoid.IsEmpty() || !left.Intersects(avoid))
        return left;
    return {canvas.GetWidth() - kMargin - size.GetWidth(), bottom, size.GetWidth(), size.GetHeight()};
}

wxRect DetailsBox::Draw(wxDC& dc, LabelLayoutStore& texts, const ScopeGeometry& geometry,
                        const std::vector<wxString>& lines, const wxRect& avoid, const wxColour& background,
                        const wxColour& frame, const wxColour& text) {
    if (lines.empty())
        return {};
    const wxFont font = OverlayText::Font(dc);
    // The sizes are read by line index further down, so they must match `lines` one for one. A
    // change of text or font measures all lines again.
    if (lines != m_lines || !font.IsSameAs(m_font) || m_sizes.size() != lines.size()) {
        m_lines = lines;
        m_font = font;
        m_sizes.clear();
        for (const wxString& line : lines) {
            wxCoord w = 0;
            wxCoord h = 0;
            dc.GetTextExtent(line, &w, &h, nullptr, nullptr, &font);
            m_sizes.emplace_back(w, h);
        }
    }
    // The box never reaches own ship's circle: below it there is room for this much.
    const int room =
        geometry.canvasSize.GetHeight() - kMargin - (geometry.centre.y + ScopeGeometry::kOwnShipRadius + kMargin);
    int width = 0;
    // Starts with the padding above and below, so that the test against `room` is for the whole
    // box.
    int height = 2 * kPadding;
    std::size_t shown = 0;
    for (const wxSize& size : m_sizes) {
        if (height + size.GetHeight() > room)
            break;
        width = std::max(width, size.GetWidth());
        height += size.GetHeight();
        ++shown;
    }
    // Not even the name fits, as on a very low canvas where `room` may be negative.
    if (shown == 0)
        return {};
    // The width comes from the lines shown, so a long line left out does not widen the box.
    const wxRect box = Place(geometry, wxSize(width + 2 * kPadding, height), avoid);
    OverlayStrokes ground;
    ground.Box(box);
    ground.Draw(dc, background);
    OverlayStrokes edge;
    edge.Outline(box);
    edge.Draw(dc, frame);
    dc.SetTextForeground(text);
    int y = box.GetTop() + kPadding;
    for (std::size_t i = 0; i < shown; ++i) {
        OverlayText::Write(dc, texts, font, lines[i], wxPoint(box.GetLeft() + kPadding, y));
        // Steps by each line's own measured height, the same heights that were added up for the
        // box.
        y += m_sizes[i].GetHeight();
    }
    return box;
}
