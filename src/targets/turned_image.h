// SPDX-License-Identifier: GPL-2.0-or-later
// An icon turned about a point with interpolation, pixel for pixel as wxImage::Rotate turns it, in fewer steps.
#pragma once

#include <cstdint>

#include <wx/gdicmn.h>
#include <wx/image.h>

// The result of image.Rotate(angle, pivot, true): same size, colours and alpha. Images with a mask go to
// wxImage::Rotate itself.
wxImage TurnedImage(const wxImage& image, double angle, const wxPoint& pivot);

// The size of that result.
wxSize TurnedSize(const wxImage& image, double angle, const wxPoint& pivot);

// One pixel as cairo's ARGB32 holds it: colours premultiplied by alpha and rounded to the nearest, as GDK does
// when a bitmap's pixels reach a cairo surface.
inline std::uint32_t PremultipliedPixel(unsigned red, unsigned green, unsigned blue, unsigned alpha) {
    constexpr unsigned kOpaque = 255;
    if (alpha == 0)
        return 0;
    if (alpha == kOpaque)
        return kOpaque << 24 | red << 16 | green << 8 | blue;
    const auto times = [alpha](unsigned colour) {
        const unsigned t = colour * alpha + 0x80;
        return ((t >> 8) + t) >> 8;
    };
    return alpha << 24 | times(red) << 16 | times(green) << 8 | times(blue);
}

// The same turn of an image with alpha and without a mask, written as premultiplied pixels into rows of
// TurnedSize, `stride` bytes apart.
void TurnPremultiplied(const wxImage& image, double angle, const wxPoint& pivot, unsigned char* pixels, int stride);
