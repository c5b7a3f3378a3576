// SPDX-License-Identifier: GPL-2.0-or-later
// Choosing legible scope text colours by their contrast with the background.
#include "scope_text_colours.h"

#include <algorithm>
#include <cmath>

#include "scope_palette.h"

namespace {

// The sRGB transfer function's linear segment and the luminance weights of the three channels.
constexpr double kLinearLimit = 0.03928;
constexpr double kLinearSlope = 12.92;
constexpr double kGammaOffset = 0.055;
constexpr double kGammaScale = 1.055;
constexpr double kGamma = 2.4;
constexpr double kRedWeight = 0.2126;
constexpr double kGreenWeight = 0.7152;
constexpr double kBlueWeight = 0.0722;
// The flare added to both luminances, so that black on black is 1 and black on white 21.
constexpr double kFlare = 0.05;

double Linear(unsigned char channel) {
    const double v = channel / 255.0;
    return v <= kLinearLimit ? v / kLinearSlope : std::pow((v + kGammaOffset) / kGammaScale, kGamma);
}

} // namespace

double ScopeTextColours::Luminance(const wxColour& c) {
    return kRedWeight * Linear(c.Red()) + kGreenWeight * Linear(c.Green()) + kBlueWeight * Linear(c.Blue());
}

double ScopeTextColours::ContrastRatio(const wxColour& a, const wxColour& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + kFlare) / (std::min(la, lb) + kFlare);
}

ScopeTextColours::ScopeTextColours(const wxColour& grey) : m_letters(grey) {}

ScopeTextColours::ScopeTextColours(const wxColour& background, const wxColour& hostText, const wxColour& grey)
    : m_letters(grey) {
    if (!background.IsOk())
        return;
    if (hostText.IsOk() && ContrastRatio(hostText, background) >= kLegibleContrast) {
        m_caption = hostText;
    } else {
        // One of the two always reaches 4.5 to 1, whatever the background.
        const wxColour black = ScopePalette::Black();
        const wxColour white = ScopePalette::White();
        m_caption = ContrastRatio(black, background) >= ContrastRatio(white, background) ? black : white;
    }
    if (ContrastRatio(grey, background) < kLegibleContrast)
        m_letters = m_caption;
}
