// SPDX-License-Identifier: GPL-2.0-or-later
// Recolours the target pictures: each pixel keeps its place between outline and fill, and its opacity.
#include "target_palette.h"

#include <algorithm>
#include <cmath>

#include "scope/scope_palette.h"
#include "target_colour_table.h"
#include "target_icon_table.h"

namespace {

// Builds a dimmed scheme's pictures from the shared tables: in a copy of each it finds the colour
// to move, asks the contrast for one that stands out, and rewrites RGB while leaving alpha alone.
// The constructor does this up front for each alert state and picture size, so the accessors only
// hand out finished results. The static functions choose between such a palette and the shared
// tables, which lets a caller pass null by day.
wxColour PixelAt(const wxImage& image, int x, int y) {
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

// The triangle with its fill, the colour at its pivot, replaced by `fill`: a pixel between the outline (the
// darkest opaque pixel) and the old fill lies as far between the outline and the new one.
wxImage Refilled(const wxImage& source, const SchemeContrast& contrast) {
    wxImage image = source.Copy();
    // The scan below reads alpha at each pixel, so a picture without it goes back as a plain copy.
    if (!image.IsOk() || !image.HasAlpha())
        return image;
    // Integer halves: a 25 by 25 picture is sampled at (12, 12). That pixel has to lie in the
    // fill, as the blend below is measured from it.
    const wxColour oldFill = PixelAt(image, image.GetWidth() / 2, image.GetHeight() / 2);
    const wxColour fill = contrast.StandingOut(oldFill);
    if (fill == oldFill)
        return image;
    // Starting from the fill means that a picture with no darker opaque pixel ends with outline
    // and fill equal, a zero length, and a return before the division.
    wxColour outline = oldFill;
    int darkest = oldFill.Red() + oldFill.Green() + oldFill.Blue();
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) {
            const wxColour p = PixelAt(image, x, y);
            const int sum = p.Red() + p.Green() + p.Blue();
            if (image.GetAlpha(x, y) == wxALPHA_OPAQUE && sum < darkest) {
                darkest = sum;
                outline = p;
            }
        }
    const double span[] = {double(oldFill.Red()) - outline.Red(), double(oldFill.Green()) - outline.Green(),
                           double(oldFill.Blue()) - outline.Blue()};
    const double length = span[0] * span[0] + span[1] * span[1] + span[2] * span[2];
    if (length <= 0)
        return image;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) {
            const wxColour p = PixelAt(image, x, y);
            // Projects the pixel onto the line from outline to old fill: 0 is the outline, 1 the
            // fill. With outline (0, 0, 0) and old fill (200, 0, 0), a pixel (100, 0, 0) gives
            // 20000 / 40000 = 0.5; a new fill of (100, 50, 0) then makes it (50, 25, 0).
            const double along = ((p.Red() - outline.Red()) * span[0] + (p.Green() - outline.Green()) * span[1] +
                                  (p.Blue() - outline.Blue()) * span[2]) /
                                 length;
            // Pixels beyond either end take that end's colour, which also keeps each channel
            // within 0 to 255 for the cast.
            const double w = std::clamp(along, 0.0, 1.0);
            const auto channel = [w](unsigned char from, unsigned char to) {
                return static_cast<unsigned char>(std::lround(from + (to - from) * w));
            };
            image.SetRGB(x, y, channel(outline.Red(), fill.Red()), channel(outline.Green(), fill.Green()),
                         channel(outline.Blue(), fill.Blue()));
        }
    return image;
}

// The house's lines are one colour at several opacities: the colour that stands out at the most opaque of them.
wxImage Relined(const wxImage& source, const SchemeContrast& contrast) {
    wxImage image = source.Copy();
    if (!image.IsOk() || !image.HasAlpha())
        return image;
    // Only a strictly greater alpha replaces the choice, so the first pixel of the highest opacity
    // wins and fully transparent ones never count.
    unsigned char most = 0;
    wxColour line = ScopePalette::Black();
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.GetAlpha(x, y) > most) {
                most = image.GetAlpha(x, y);
                line = PixelAt(image, x, y);
            }
    const wxColour moved = contrast.StandingOut(line, most);
    if (moved == line)
        return image;
    // One colour goes everywhere, even under transparent pixels; the untouched alpha still draws
    // the shape.
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            image.SetRGB(x, y, moved.Red(), moved.Green(), moved.Blue());
    return image;
}

} // namespace

TargetPalette::TargetPalette(const ScopePalette& palette) {
    // A palette without a contrast is the day's, whose pictures are the shared tables' own.
    const SchemeContrast contrast = palette.Contrast().value_or(SchemeContrast(wxColour(), wxColour()));
    for (int state = 0; state < kAlertStateCount; ++state) {
        m_vectors[state] = palette.TargetVector(state);
        // A missing table entry leaves the member a default wxImage, which is not IsOk; for the
        // double-size pictures that is how Icon2x and House2x know to return null.
        if (TargetIconTable[state] != nullptr)
            m_icons[state] = Refilled(*TargetIconTable[state], contrast);
        if (TargetIconTable2x[state] != nullptr)
            m_icons2x[state] = Refilled(*TargetIconTable2x[state], contrast);
    }
    if (BaseStationIcon != nullptr)
        m_house = Relined(*BaseStationIcon, contrast);
    if (BaseStationIcon2x != nullptr)
        m_house2x = Relined(*BaseStationIcon2x, contrast);
}

const wxColour& TargetPalette::VectorOf(const TargetPalette* palette, int state) {
    return palette != nullptr ? palette->Vector(state) : TargetColourTable[state];
}

// By day the table's entry must exist, since it is dereferenced; a palette's picture is valid only
// as long as the palette.
const wxImage& TargetPalette::IconOf(const TargetPalette* palette, int state) {
    return palette != nullptr ? palette->Icon(state) : *TargetIconTable[state];
}

const wxImage& TargetPalette::HouseOf(const TargetPalette* palette) {
    return palette != nullptr ? palette->House() : *BaseStationIcon;
}

const wxImage* TargetPalette::Icon2xOf(const TargetPalette* palette, int state) {
    return palette != nullptr ? palette->Icon2x(state) : TargetIconTable2x[state];
}

const wxImage* TargetPalette::House2xOf(const TargetPalette* palette) {
    return palette != nullptr ? palette->House2x() : BaseStationIcon2x;
}
