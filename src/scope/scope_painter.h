// SPDX-License-Identifier: GPL-2.0-or-later
// Draws the scope without its targets from a plain view value onto any DC.
#pragma once

#include <cstdint>
#include <vector>

#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/graphics.h>
#include <wx/string.h>

#include "scope_view.h"

// Keeps the last picture of everything but the bearing line, which stays the same from one repaint to the next
// while nothing it shows changes: at most one picture of the canvas's size, 4 bytes a pixel.
class ScopePainter {
public:
    // Clears the DC and draws rings, cross, own ship, captions, orientation and the bearing line. Leaves the
    // scope font, the letters' text colour, the dotted pen and the outline brush selected: the targets are
    // drawn from that state.
    void Draw(wxDC& dc, const ScopeView& view);
    // Drops the kept picture.
    void Forget();
    // Where the last Draw wrote its captions, orientation and compass letters or course label: boxes on the
    // canvas that target labels kept clear stay out of.
    const std::vector<wxRect>& CaptionBoxes() const { return m_captionBoxes; }
    // Whether a picture is kept, for tests and benchmarks.
    bool Keeps() const { return !m_picture.IsNull(); }

private:
    // Everything that changes a pixel of the kept picture.
    struct Key {
        wxSize canvas;
        wxPoint centre;
        int radius = 0;
        wxColour background;
        wxColour lines;
        wxColour caption;
        wxColour letters;
        // The text colour the DC held before: the captions take it when the scheme gives none.
        wxColour textBefore;
        wxString font;
        wxString texts;
        std::uint64_t rangeBits = 0;
        bool northUp = true;
        bool marksOn = false;
        std::uint64_t marksBits[3] = {};
        int marksMinutes = 0;
        wxColour marksColour;
        bool operator==(const Key& other) const;
    };

    Key KeyOf(const ScopeView& view, const wxFont& font, const wxColour& textBefore) const;
    // The graphics context a kept picture can be drawn through unchanged, or null when the DC draws otherwise.
    static wxGraphicsContext* PlainContext(wxDC& dc, const ScopeView& view);

    Key m_key;
    wxGraphicsBitmap m_picture;
    std::vector<wxRect> m_captionBoxes;
};
