// SPDX-License-Identifier: GPL-2.0-or-later
// The selected target's details in a box in a lower corner of the scope, kept clear of own ship and the target.
#pragma once

#include <vector>

#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "label_layout_store.h"
#include "scope/scope_geometry.h"
#include "target_selection.h"

class DetailsBox {
public:
    // Space between the box and the canvas's edge, and between its frame and its text, pixels.
    static constexpr int kMargin = 4;
    static constexpr int kPadding = 4;

    // Name or MMSI, range and bearing, speed and course, the closest approach as the tooltip words it, and how
    // long ago the host last heard it where it tells; "Out of sight" under the name while it is not drawn.
    static std::vector<wxString> Lines(const TargetSelection& selection);

    // The lower left corner, or the lower right where the selected target's brackets (`avoid`, empty for none)
    // would lie under the box there. Lines that would reach own ship's circle are left out; `size` is the whole
    // text's.
    static wxRect Place(const ScopeGeometry& geometry, const wxSize& size, const wxRect& avoid);

    // Draws the box on the background colour, framed in `frame`, the lines in `text`, their layouts kept in
    // `texts`. Returns where it drew it.
    wxRect Draw(wxDC& dc, LabelLayoutStore& texts, const ScopeGeometry& geometry, const std::vector<wxString>& lines,
                const wxRect& avoid, const wxColour& background, const wxColour& frame, const wxColour& text);

private:
    // The lines last measured, in the font they were measured in, and their sizes: a repaint that shows the same
    // measures nothing again.
    std::vector<wxString> m_lines;
    wxFont m_font;
    std::vector<wxSize> m_sizes;
};
