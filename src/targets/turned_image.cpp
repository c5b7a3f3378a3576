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

// Debian builds wx for each architecture's baseline with GCC's default contraction of floating point: where the
// baseline has a fused multiply-add (arm64), wxImage::Rotate's products are fused into the sums that take them,
// with one rounding; elsewhere (amd64, armhf) every product is rounded on its own. This project's code is built
// without contraction, so the library's steps are spelled out here.
#if defined(__aarch64__)
constexpr bool kRotateFuses = true;
#else
constexpr bool kRotateFuses = false;
#endif

// a * b + c as wxImage::Rotate computes it where it takes the sum of a product.
double MulAdd(double a, double b, double c) {
    if constexpr (kRotateFuses)
        return std::fma(a, b, c);
    return a * b + c;
}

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
        const double dx = cx[i] - t.p0x, dy = cy[i] - t.p0y;
        // The negated product: fused or rounded, the same as subtracting it.
        xs[i] = MulAdd(-dy, t.sinA, MulAdd(dx, t.cosA, t.p0x));
        ys[i] = MulAdd(dx, t.sinA, MulAdd(dy, t.cosA, t.p0y));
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

    // Each destination pixel goes back by the opposite turn. What depends on the column alone is made once: the
    // library rounds the row's product for the source's x (it leaves the loop) and takes the column's into a sum.
    const double sinBack = -t.sinA;
    std::vector<double> columnX(t.width), columnDx(t.width);
    for (int x = 0; x < t.width; ++x) {
        columnDx[x] = (x + t.x1a) - t.p0x;
        columnX[x] = MulAdd(columnDx[x], t.cosA, t.p0x);
    }
    const double xLimit = w - kFarMargin, yLimit = h - kFarMargin;
    const double xInner = w - 1, yInner = h - 1;
    for (int y = 0; y < t.height; ++y) {
        const double dy = (y + t.y1a) - t.p0y;
        const double rowSin = dy * sinBack;
        const double rowY = MulAdd(dy, t.cosA, t.p0y);
        for (int x = 0; x < t.width; ++x) {
            const double sx = columnX[x] - rowSin;
            const double sy = MulAdd(columnDx[x], sinBack, rowY);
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
            // Weights inversely proportional to the squared distances, summed in wxImage::Rotate's order; where
            // it fuses, the second product is the one rounded on its own.
            const double w1 = 1 / d1, w2 = 1 / d2, w3 = 1 / d3, w4 = 1 / d4;
            const double weights = w1 + w2 + w3 + w4;
            const auto average = [&](unsigned a1, unsigned a2, unsigned a3, unsigned a4) {
                const double sum = MulAdd(w4, a4, MulAdd(w3, a3, MulAdd(w1, a1, w2 * a2)));
                return static_cast<unsigned char>(sum / weights);
            };
            unsigned char c[3];
            for (int k = 0; k < 3; ++k)
                c[k] = any == 0 ? 0 : average(v1[k], v2[k], v3[k], v4[k]);
            const unsigned a = hasAlpha ? average(alpha[i1], alpha[i2], alpha[i3], alpha[i4]) : kOpaque;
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
