// SPDX-License-Identifier: GPL-2.0-or-later
// The interpolating turn of wxImage::Rotate with the same floating-point steps in the same order, so that every
// byte agrees, but with what does not depend on the pixel taken out of the loop and the empty corners skipped.
#include "turned_image.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Closer than this (squared pixels) to a source pixel takes that pixel as it is.
constexpr double kOnGridEpsilon = 1e-10;
// A destination pixel is painted when its source lies within this margin of the image, as in wxImage::Rotate.
constexpr double kNearMargin = 0.25;
constexpr double kFarMargin = 0.75;

} // namespace

wxImage TurnedImage(const wxImage& image, double angle, const wxPoint& pivot) {
    if (image.HasMask() || !image.IsOk())
        return image.Rotate(angle, pivot, true);

    // Screen coordinates are a mirror image of the turn's.
    angle = -angle;
    const bool hasAlpha = image.HasAlpha();
    const int w = image.GetWidth();
    const int h = image.GetHeight();
    const unsigned char* const rgb = image.GetData();
    const unsigned char* const alpha = image.GetAlpha();
    const double cosA = std::cos(angle);
    const double sinA = std::sin(angle);
    const double p0x = pivot.x;
    const double p0y = pivot.y;

    // The box that holds the four turned corners.
    const double cx[4] = {0, 0, double(w), double(w)};
    const double cy[4] = {0, double(h), 0, double(h)};
    double xs[4], ys[4];
    for (int i = 0; i < 4; ++i) {
        xs[i] = p0x + (cx[i] - p0x) * cosA - (cy[i] - p0y) * sinA;
        ys[i] = p0y + (cy[i] - p0y) * cosA + (cx[i] - p0x) * sinA;
    }
    const int x1a = static_cast<int>(std::floor(std::min(std::min(xs[0], xs[1]), std::min(xs[2], xs[3]))));
    const int y1a = static_cast<int>(std::floor(std::min(std::min(ys[0], ys[1]), std::min(ys[2], ys[3]))));
    const int x2a = static_cast<int>(std::ceil(std::max(std::max(xs[0], xs[1]), std::max(xs[2], xs[3]))));
    const int y2a = static_cast<int>(std::ceil(std::max(std::max(ys[0], ys[1]), std::max(ys[2], ys[3]))));
    const int ow = x2a - x1a + 1;
    const int oh = y2a - y1a + 1;

    wxImage turned(ow, oh, false);
    if (hasAlpha)
        turned.SetAlpha();
    unsigned char* dst = turned.GetData();
    unsigned char* alphaDst = hasAlpha ? turned.GetAlpha() : nullptr;

    // Each destination pixel goes back by the opposite turn; the products are the same ones, made once.
    const double sinBack = -sinA;
    std::vector<double> columnCos(ow), columnSin(ow);
    for (int x = 0; x < ow; ++x) {
        const double dx = (x + x1a) - p0x;
        columnCos[x] = dx * cosA;
        columnSin[x] = dx * sinBack;
    }
    const double xLimit = w - kFarMargin, yLimit = h - kFarMargin;
    const double xInner = w - 1, yInner = h - 1;
    for (int y = 0; y < oh; ++y) {
        const double dy = (y + y1a) - p0y;
        const double rowSin = dy * sinBack;
        const double rowY = p0y + dy * cosA;
        for (int x = 0; x < ow; ++x, dst += 3) {
            const double sx = p0x + columnCos[x] - rowSin;
            const double sy = rowY + columnSin[x];
            if (!(-kNearMargin < sx && sx < xLimit && -kNearMargin < sy && sy < yLimit)) {
                dst[0] = dst[1] = dst[2] = 0;
                if (hasAlpha)
                    *alphaDst++ = 0;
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
            const int i1 = y1 * w + x1, i2 = y1 * w + x2, i3 = y2 * w + x2, i4 = y2 * w + x1;
            int on = -1;
            if (d1 < kOnGridEpsilon)
                on = i1;
            else if (d2 < kOnGridEpsilon)
                on = i2;
            else if (d3 < kOnGridEpsilon)
                on = i3;
            else if (d4 < kOnGridEpsilon)
                on = i4;
            if (on >= 0) {
                dst[0] = rgb[3 * on];
                dst[1] = rgb[3 * on + 1];
                dst[2] = rgb[3 * on + 2];
                if (hasAlpha)
                    *alphaDst++ = alpha[on];
                continue;
            }
            const unsigned char* const v1 = rgb + 3 * i1;
            const unsigned char* const v2 = rgb + 3 * i2;
            const unsigned char* const v3 = rgb + 3 * i3;
            const unsigned char* const v4 = rgb + 3 * i4;
            unsigned any = 0;
            for (int k = 0; k < 3; ++k)
                any |= v1[k] | v2[k] | v3[k] | v4[k];
            if (hasAlpha)
                any |= alpha[i1] | alpha[i2] | alpha[i3] | alpha[i4];
            // Four empty neighbours average to exactly nothing: zero times any weight is zero.
            if (any == 0) {
                dst[0] = dst[1] = dst[2] = 0;
                if (hasAlpha)
                    *alphaDst++ = 0;
                continue;
            }
            // Weights inversely proportional to the squared distances, summed in wxImage::Rotate's order.
            const double w1 = 1 / d1, w2 = 1 / d2, w3 = 1 / d3, w4 = 1 / d4;
            for (int k = 0; k < 3; ++k)
                dst[k] = static_cast<unsigned char>((w1 * v1[k] + w2 * v2[k] + w3 * v3[k] + w4 * v4[k]) /
                                                    (w1 + w2 + w3 + w4));
            if (hasAlpha)
                *alphaDst++ = static_cast<unsigned char>(
                    (w1 * alpha[i1] + w2 * alpha[i2] + w3 * alpha[i3] + w4 * alpha[i4]) / (w1 + w2 + w3 + w4));
        }
    }
    return turned;
}
