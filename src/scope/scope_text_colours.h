// SPDX-License-Identifier: GPL-2.0-or-later
// The colours of the scope's texts for a colour scheme: the captions and the grey letters.
#pragma once

#include <wx/colour.h>

// The day scheme keeps the captions in the context's own text colour and the letters grey. A dimmed scheme takes
// the host's text colour for the captions where it is legible on the scope's background, and keeps grey for the
// letters only where grey is legible there.
class ScopeTextColours {
public:
    // The least contrast at which small text counts as legible.
    static constexpr double kLegibleContrast = 4.5;

    // Contrast ratio of two opaque colours from their relative luminances, 1 to 21.
    static double ContrastRatio(const wxColour& a, const wxColour& b);
    // The relative luminance of an opaque sRGB colour, 0 (black) to 1 (white).
    static double Luminance(const wxColour& colour);

    // The day scheme's colours.
    explicit ScopeTextColours(const wxColour& grey);
    // A dimmed scheme's colours on `background`, from the host's text colour `hostText` (invalid when the host
    // has none). Where that is missing or not legible, the captions take black or white, whichever stands out
    // more; with no valid background nothing changes from the day scheme.
    ScopeTextColours(const wxColour& background, const wxColour& hostText, const wxColour& grey);

    // Invalid: the captions keep the context's text colour.
    const wxColour& Caption() const { return m_caption; }
    // The compass letters, the course and bearing labels and the target names after them.
    const wxColour& Letters() const { return m_letters; }

private:
    wxColour m_caption;
    wxColour m_letters;
};
