// SPDX-License-Identifier: GPL-2.0-or-later
// The interpolating turn of wxImage::Rotate with the same floating-point steps in the same order, so that every
// byte agrees, but with what does not depend on the pixel taken out of the loop and the empty corners skipped.
#include "turned_image.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// Closer than this (squared pixels) to a source pixel takes that pixel as it is.
constexpr double kOnGridEpsilon = 1e-10;
// A destination pixel is painted when its source lies within this margin of the image, as in wxImage::Rotate.
constexpr double kNearMargin = 0.25;
constexpr double kFarMargin = 0.75;
constexpr unsigned kOpaque = 255;

// The rectangle that holds the turned image, and what the loop needs of the turn.
struct Turn {
    double cosA, sinA, p0x, p0y;
    int x1a, y1a, width, height;
};

Turn TurnOf(const wxImage& image, double angle, const wxPoint& pivot) {
    // Screen coordinates are a mirror image of the turn's.
    angle = -angle;
    Turn t{std::cos(angle), std::sin(angle), double(pivot.x), double(pivot.y), 0, 0, 0, 0};
    const int w = image.GetWidth();
    const int h = image.GetHeight();
    const double cx[4] = {0, 0, double(w), double(w)};
    const double cy[4] = {0, double(h), 0, double(h)};
    double xs[4], ys[4];
    for (int i = 0; i < 4; ++i) {
        xs[i] = t.p0x + (cx[i] - t.p0x) * t.cosA - (cy[i] - t.p0y) * t.sinA;
        ys[i] = t.p0y + (cy[i] - t.p0y) * t.cosA + (cx[i] - t.p0x) * t.sinA;
    }
    t.x1a = static_cast<int>(std::floor(std::min({xs[0], xs[1], xs[2], xs[3]})));
    t.y1a = static_cast<int>(std::floor(std::min({ys[0], ys[1], ys[2], ys[3]})));
    const int x2a = static_cast<int>(std::ceil(std::max({xs[0], xs[1], xs[2], xs[3]})));
    const int y2a = static_cast<int>(std::ceil(std::max({ys[0], ys[1], ys[2], ys[3]})));
    t.width = x2a - t.x1a + 1;
    t.height = y2a - t.y1a + 1;
    return t;
}

// Hands every destination pixel, row by row, to `put(x, y, red, green, blue, alpha)`; alpha is 255 for an image
// without one.
template <class Put> void TurnPixels(const wxImage& image, const Turn& t, Put&& put) {
    const bool hasAlpha = image.HasAlpha();
    const int w = image.GetWidth();
    const int h = image.GetHeight();
    const unsigned char* const rgb = image.GetData();
    const unsigned char* const alpha = image.GetAlpha();
    const auto alphaAt = [&](std::ptrdiff_t i) -> unsigned { return hasAlpha ? alpha[i] : kOpaque; };
    const unsigned blankAlpha = hasAlpha ? 0 : kOpaque;

    // Each destination pixel goes back by the opposite turn; the products are the same ones, made once.
    const double sinBack = -t.sinA;
    std::vector<double> columnCos(t.width), columnSin(t.width);
    for (int x = 0; x < t.width; ++x) {
        const double dx = (x + t.x1a) - t.p0x;
        columnCos[x] = dx * t.cosA;
        columnSin[x] = dx * sinBack;
    }
    const double xLimit = w - kFarMargin, yLimit = h - kFarMargin;
    const double xInner = w - 1, yInner = h - 1;
    for (int y = 0; y < t.height; ++y) {
        const double dy = (y + t.y1a) - t.p0y;
        const double rowSin = dy * sinBack;
        const double rowY = t.p0y + dy * t.cosA;
        for (int x = 0; x < t.width; ++x) {
            const double sx = t.p0x + columnCos[x] - rowSin;
            const double sy = rowY + columnSin[x];
            if (!(-kNearMargin < sx && sx < xLimit && -kNearMargin < sy && sy < yLimit)) {
                put(x, y, 0, 0, 0, blankAlpha);
                continue;
            }
            // The enclosing grid points; at the border both are the nearest one (floor and ceil of a positive
            // value, round to nearest of one within a quarter pixel of the border).
            int x1, x2, y1, y2;
            if (0 < sx && sx < xInner) {
                x1 = static_cast<int>(sx);
                x2 = x1 + (sx != x1 ? 1 : 0);
            } else {
                x1 = x2 = sx <= 0 ? 0 : w - 1;
            }
            if (0 < sy && sy < yInner) {
                y1 = static_cast<int>(sy);
                y2 = y1 + (sy != y1 ? 1 : 0);
            } else {
                y1 = y2 = sy <= 0 ? 0 : h - 1;
            }
            const double d1 = (sx - x1) * (sx - x1) + (sy - y1) * (sy - y1);
            const double d2 = (sx - x2) * (sx - x2) + (sy - y1) * (sy - y1);
            const double d3 = (sx - x2) * (sx - x2) + (sy - y2) * (sy - y2);
            const double d4 = (sx - x1) * (sx - x1) + (sy - y2) * (sy - y2);
            // Offsets, not counts: the pixel's bytes lie three times as far in.
            const std::ptrdiff_t i1 = std::ptrdiff_t{y1} * w + x1, i2 = std::ptrdiff_t{y1} * w + x2;
            const std::ptrdiff_t i3 = std::ptrdiff_t{y2} * w + x2, i4 = std::ptrdiff_t{y2} * w + x1;
            std::ptrdiff_t on = -1;
            if (d1 < kOnGridEpsilon)
                on = i1;
            else if (d2 < kOnGridEpsilon)
                on = i2;
            else if (d3 < kOnGridEpsilon)
                on = i3;
            else if (d4 < kOnGridEpsilon)
                on = i4;
            if (on >= 0) {
                put(x, y, rgb[3 * on], rgb[3 * on + 1], rgb[3 * on + 2], alphaAt(on));
                continue;
            }
            const unsigned char* const v1 = rgb + 3 * i1;
            const unsigned char* const v2 = rgb + 3 * i2;
            const unsigned char* const v3 = rgb + 3 * i3;
            const unsigned char* const v4 = rgb + 3 * i4;
            unsigned any = 0;
            for (int k = 0; k < 3; ++k)
                any |= v1[k] | v2[k] | v3[k] | v4[k];
            // Four empty neighbours average to exactly nothing: zero times any weight is zero.
            if (hasAlpha && (any | alpha[i1] | alpha[i2] | alpha[i3] | alpha[i4]) == 0) {
                put(x, y, 0, 0, 0, 0);
                continue;
            }
            // Weights inversely proportional to the squared distances, summed in wxImage::Rotate's order.
            const double w1 = 1 / d1, w2 = 1 / d2, w3 = 1 / d3, w4 = 1 / d4;
            unsigned char c[3];
            for (int k = 0; k < 3; ++k)
                c[k] = any == 0 ? 0
                                : static_cast<unsigned char>((w1 * v1[k] + w2 * v2[k] + w3 * v3[k] + w4 * v4[k]) /
                                                             (w1 + w2 + w3 + w4));
            const unsigned a =
                hasAlpha
                    ? static_cast<unsigned char>((w1 * alpha[i1] + w2 * alpha[i2] + w3 * alpha[i3] + w4 * alpha[i4]) /
                                                 (w1 + w2 + w3 + w4))
                    : kOpaque;
            put(x, y, c[0], c[1], c[2], a);
        }
    }
}

} // namespace

wxImage TurnedImage(const wxImage& image, double angle, const wxPoint& pivot) {
    if (image.HasMask() || !image.IsOk())
        return image.Rotate(angle, pivot, true);
    const Turn t = TurnOf(image, angle, pivot);
    wxImage turned(t.width, t.height, false);
    const bool hasAlpha = image.HasAlpha();
    if (hasAlpha)
        turned.SetAlpha();
    unsigned char* const rgb = turned.GetData();
    unsigned char* const alpha = hasAlpha ? turned.GetAlpha() : nullptr;
    TurnPixels(image, t, [&](int x, int y, unsigned r, unsigned g, unsigned b, unsigned a) {
        const std::ptrdiff_t i = std::ptrdiff_t{y} * t.width + x;
        rgb[3 * i] = static_cast<unsigned char>(r);
        rgb[3 * i + 1] = static_cast<unsigned char>(g);
        rgb[3 * i + 2] = static_cast<unsigned char>(b);
        if (hasAlpha)
            alpha[i] = static_cast<unsigned char>(a);
    });
    return turned;
}

wxSize TurnedSize(const wxImage& image, double angle, const wxPoint& pivot) {
    const Turn t = TurnOf(image, angle, pivot);
    return wxSize(t.width, t.height);
}

void TurnPremultiplied(const wxImage& image, double angle, const wxPoint& pivot, unsigned char* pixels, int stride) {
    const Turn t = TurnOf(image, angle, pivot);
    TurnPixels(image, t, [&](int x, int y, unsigned r, unsigned g, unsigned b, unsigned a) {
        reinterpret_cast<std::uint32_t*>(pixels + std::ptrdiff_t{y} * stride)[x] = PremultipliedPixel(r, g, b, a);
    });
}
