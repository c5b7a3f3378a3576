// SPDX-License-Identifier: GPL-2.0-or-later
// Line and symbol colours moved just far enough to stand out from a dimmed scheme's background, never brighter
// than the scheme's text.
#pragma once

#include <wx/colour.h>

class SchemeContrast {
public:
    // The least contrast at which lines and symbols count as seen (the non-text contrast floor).
    static constexpr double kLeastContrast = 3.0;

    // For the scheme's scope background and its dialog text, the brightest anything may be drawn; `floor` is the
    // contrast to reach (small text needs more than lines do).
    SchemeContrast(const wxColour& background, const wxColour& ceiling, double floor = kLeastContrast);

    // `colour`, drawn `alpha` opaque over the background, unchanged where it reaches the floor and is no brighter
    // than the ceiling; otherwise lightened along its own hue (darkened on a light background) until it reaches
    // the floor, then dimmed to the ceiling's brightness where it would be brighter: the ceiling wins.
    wxColour StandingOut(const wxColour& colour, unsigned char alpha = wxALPHA_OPAQUE) const;

private:
    wxColour m_background;
    wxColour m_ceiling;
    double m_floor;
};
