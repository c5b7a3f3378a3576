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
    // Own ship's circle, course line and vector, drawn after the targets so that none covers own ship; nothing
    // while its marks are off (the circle is then part of the scope). In the font of the last Draw.
    void DrawOwnShip(wxDC& dc, const ScopeView& view) const;
    // Drops the kept picture.
    void Forget();
    // Where the last Draw wrote its captions, orientation and compass letters or course label: boxes on the
    // canvas that target labels kept clear stay out of.
    const std::vector<wxRect>& CaptionBoxes() const { return m_captionBoxes; }
    // Whether a picture is kept, for tests and benchmarks.
    bool Keeps() const { return !m_picture.IsNull(); }

private:
    // One drawing step of everything but the bearing line. The picture is kept by the very steps that draw it,
    // so that nothing the view adds to the picture can be missing from what says whether the kept one still
    // shows it.
    struct Step {
        enum class Kind { Clear, Pen, Circle, Line, Typeface, TextColour, Text };
        Kind kind = Kind::Clear;
        wxColour colour;                     // Clear, Pen, TextColour
        int size = 0;                        // Pen: its width; Circle: its radius
        wxPenStyle style = wxPENSTYLE_SOLID; // Pen
        wxPoint at, to;                      // Circle: the centre; Line: its ends; Text: see `chars`
        // Text: its top left corner is `at` plus this many of the font's average characters across and lines
        // down.
        wxSize chars;
        wxString text; // Text; Typeface: its description
        // Text: where not null, the text written is `format` filled with `text` and `value`, so that the
        // comparison need not write it.
        const char* format = nullptr;
        double value = 0.0;
        wxFont font; // Typeface, compared by its description
        bool operator==(const Step& other) const;
    };
    // The still picture: its size, the antialiasing of the DC it is shown on, and its steps.
    struct Still {
        wxSize canvas;
        wxAntialiasMode antialias = wxANTIALIAS_DEFAULT;
        std::vector<Step> steps;
        bool operator==(const Still& other) const {
            return canvas == other.canvas && antialias == other.antialias && steps == other.steps;
        }
    };

    // Where the captions' second line begins, and whether the orientation caption goes there.
    struct CaptionPlaces {
        int lineStep = 0;
        bool orientationOnSecondLine = false;
    };
    CaptionPlaces PlacesOf(wxDC& dc, const ScopeView& view, const wxFont& font);
    // The caption boxes: the still picture's and the line of a stopped feed, where one is drawn.
    void GatherCaptionBoxes(const wxRect& warning);

    // The steps the view asks for, in `font`, the captions in `textBefore` where the scheme gives them no colour.
    static Still StillOf(const ScopeView& view, const wxFont& font, const wxColour& textBefore,
                         wxAntialiasMode antialias, const CaptionPlaces& places);
    // Performs them; returns where the texts went.
    static std::vector<wxRect> DrawStill(wxDC& dc, const Still& still);
    // The graphics context a kept picture can be drawn through unchanged, or null when the DC draws otherwise.
    static wxGraphicsContext* PlainContext(wxDC& dc, const ScopeView& view);

    Still m_still;
    wxGraphicsBitmap m_picture;
    std::vector<wxRect> m_stillBoxes;
    std::vector<wxRect> m_captionBoxes;
    // The font of the last Draw, for own ship's marks drawn after the targets.
    wxFont m_font;
    // The font and resolution the caption line step was measured in, and the step.
    wxFont m_stepFont;
    wxSize m_stepPpi;
    int m_lineStep = 0;
};
