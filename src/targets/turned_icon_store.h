// SPDX-License-Identifier: GPL-2.0-or-later
// Target pictures turned by exact angles, kept from one target pass to the next.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <tuple>

#include <wx/gdicmn.h>
#include <wx/graphics.h>
#include <wx/image.h>

// A picture turned by the same angle gets the same pixels without turning it again. What a pass did not use is
// dropped when it ends, and no more than kMaxKept are kept: a pass of more turns the rest each time.
class TurnedIconStore {
public:
    static constexpr std::size_t kMaxKept = 4096;

    // With a double-size picture, the bitmap is that one turned, placed at `left` and `top` from the target's
    // point and shown at half its size, so that each of its pixels is one device pixel at a content scale of 2;
    // `width` and `height` stay the picture's own.
    struct Icon {
        wxGraphicsBitmap bitmap;
        int width = 0;
        int height = 0;
        double left = 0.0, top = 0.0, shownWidth = 0.0, shownHeight = 0.0;
    };

    // `image` turned about `pivot` by `angle` radians counter-clockwise as wxImage::Rotate turns it, or as it
    // is when `turn` is false, as the graphics context's bitmap; `doubled`, when not null, its double-size
    // picture, turned about its own centre pixel instead. The images must outlive the store.
    const Icon& Get(wxGraphicsContext& gc, const wxImage& image, const wxImage* doubled, bool turn, double angle,
                    const wxPoint& pivot);
    // Ends a pass: drops every picture it did not ask for.
    void EndPass();
    void Clear();

    std::size_t Count() const { return m_icons.size(); }
    // The kept pictures' pixels, 4 bytes each.
    std::size_t PixelBytes() const { return m_bytes; }

private:
    struct Kept {
        Icon icon;
        unsigned pass = 0;
        std::size_t bytes = 0;
    };
    // The picture, its double-size one (or null), whether it is turned, and the exact bits of the angle.
    using Key = std::tuple<const wxImage*, const wxImage*, bool, std::uint64_t>;
    std::map<Key, Kept> m_icons;
    Icon m_spare;
    unsigned m_pass = 0;
    std::size_t m_bytes = 0;
};
