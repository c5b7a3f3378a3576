// SPDX-License-Identifier: GPL-2.0-or-later
// Moves a colour along one path from itself to white (or black) by halving steps, checking every rounded colour.
#include "scheme_contrast.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "scope_palette.h"
#include "scope_text_colours.h"

namespace {

constexpr double kFull = 255.0;
// Steps the path is cut into: finer than a channel's step, so the least colour that reaches the floor is found.
constexpr int kSteps = 1024;

wxColour Mix(const wxColour& from, const wxColour& to, double t) {
    const auto channel = [t](unsigned char a, unsigned char b) {
        return static_cast<unsigned char>(std::lround(a + (b - a) * t));
    };
    return {channel(from.Red(), to.Red()), channel(from.Green(), to.Green()), channel(from.Blue(), to.Blue())};
}

// The colour as it shows `alpha` opaque over the background.
wxColour Over(const wxColour& colour, unsigned char alpha, const wxColour& background) {
    return Mix(background, colour, alpha / kFull);
}

// The first of kSteps + 1 points on the path for which `holds` is true; kSteps when none is.
int FirstHolding(const std::function<bool(int)>& holds) {
    int low = 0;
    int high = kSteps;
    if (!holds(high))
        return kSteps;
    while (low < high) {
        const int middle = (low + high) / 2;
        if (holds(middle))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

} // namespace

SchemeContrast::SchemeContrast(const wxColour& background, const wxColour& ceiling, double floor)
    : m_background(background), m_ceiling(ceiling.IsOk() ? ceiling : ScopePalette::White()), m_floor(floor) {}

wxColour SchemeContrast::StandingOut(const wxColour& colour, unsigned char alpha) const {
    if (!colour.IsOk() || !m_background.IsOk())
        return colour;
    const double ceiling = ScopeTextColours::Luminance(m_ceiling);
    const auto reaches = [&](const wxColour& c) {
        return ScopeTextColours::ContrastRatio(Over(c, alpha, m_background), m_background) >= m_floor;
    };
    const auto bright = [&](const wxColour& c) {
        return ScopeTextColours::Luminance(Over(c, alpha, m_background)) > ceiling;
    };
    if (reaches(colour) && !bright(colour))
        return colour;

    const wxColour white = ScopePalette::White();
    const wxColour black = ScopePalette::Black();
    const bool lighten =
        ScopeTextColours::ContrastRatio(white, m_background) >= ScopeTextColours::ContrastRatio(black, m_background);
    // Lighter: first the colour at full strength, its hue kept, then towards white.
    const unsigned char strongest = std::max({colour.Red(), colour.Green(), colour.Blue()});
    const wxColour full = strongest == 0 ? white : Mix(black, colour, kFull / strongest);
    const auto path = [&](int step) {
        const double t = static_cast<double>(step) / kSteps;
        if (!lighten)
            return Mix(colour, black, t);
        return t <= 0.5 ? Mix(colour, full, 2 * t) : Mix(full, white, 2 * t - 1);
    };
    wxColour moved = reaches(colour) ? colour : path(FirstHolding([&](int step) { return reaches(path(step)); }));
    if (bright(moved)) {
        const wxColour top = moved;
        moved = Mix(top, black,
                    static_cast<double>(FirstHolding(
                        [&](int step) { return !bright(Mix(top, black, static_cast<double>(step) / kSteps)); })) /
                        kSteps);
    }
    return moved;
}
