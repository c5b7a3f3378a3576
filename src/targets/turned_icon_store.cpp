// SPDX-License-Identifier: GPL-2.0-or-later
// Turning target pictures into the graphics context's bitmaps once, and keeping them for the next pass.
#include "turned_icon_store.h"

#include <cstring>
#include <utility>

// The pictures go to cairo directly on GTK only; other ports make them through a wxBitmap.
#if defined(__WXGTK__) && !defined(SKARVO_PORTABLE_DRAWING)
#include <cairo.h>
#endif

#include <wx/bitmap.h>

#include "turned_image.h"

namespace {

constexpr std::size_t kBytesPerPixel = 4;

// The picture as the graphics context's own bitmap, with the very pixels DrawBitmap would give it through a
// wxBitmap, but made straight from the image instead of through a pixbuf; turned by `angle` first unless
// `turn` is false.
wxGraphicsBitmap GraphicsBitmap(wxGraphicsContext& gc, const wxImage& image, bool turn, double angle,
                                const wxPoint& pivot) {
#if defined(__WXGTK__) && !defined(SKARVO_PORTABLE_DRAWING)
    if (!image.HasAlpha() || image.HasMask())
        return gc.CreateBitmap(wxBitmap(turn ? TurnedImage(image, angle, pivot) : image, wxBITMAP_SCREEN_DEPTH));
    const wxSize size = turn ? TurnedSize(image, angle, pivot) : image.GetSize();
    cairo_surface_t* const surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.GetWidth(), size.GetHeight());
    cairo_surface_flush(surface);
    unsigned char* const pixels = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    if (turn) {
        TurnPremultiplied(image, angle, pivot, pixels, stride);
    } else {
        const unsigned char* rgb = image.GetData();
        const unsigned char* alpha = image.GetAlpha();
        for (int y = 0; y < size.GetHeight(); ++y) {
            auto* const row = reinterpret_cast<std::uint32_t*>(pixels + std::ptrdiff_t{y} * stride);
            for (int x = 0; x < size.GetWidth(); ++x, rgb += 3, ++alpha)
                row[x] = PremultipliedPixel(rgb[0], rgb[1], rgb[2], *alpha);
        }
    }
    cairo_surface_mark_dirty(surface);
    // The bitmap adopts the surface and releases it with itself.
    return gc.GetRenderer()->CreateBitmapFromNativeBitmap(surface);
#else
    return gc.CreateBitmap(wxBitmap(turn ? TurnedImage(image, angle, pivot) : image, wxBITMAP_SCREEN_DEPTH));
#endif
}

} // namespace

const TurnedIconStore::Icon& TurnedIconStore::Get(wxGraphicsContext& gc, const wxImage& image, const wxImage* doubled,
                                                  bool turn, double angle, const wxPoint& pivot) {
    std::uint64_t bits = 0;
    if (turn)
        std::memcpy(&bits, &angle, sizeof bits);
    const Key key(&image, doubled, turn, bits);
    const auto found = m_icons.find(key);
    if (found != m_icons.end()) {
        found->second.pass = m_pass;
        return found->second.icon;
    }
    const wxSize size = turn ? TurnedSize(image, angle, pivot) : image.GetSize();
    Icon icon;
    icon.width = size.GetWidth();
    icon.height = size.GetHeight();
    wxSize kept = size;
    if (doubled != nullptr) {
        const wxPoint centre(doubled->GetWidth() / 2, doubled->GetHeight() / 2);
        const wxSize big = turn ? TurnedSize(*doubled, angle, centre) : doubled->GetSize();
        icon.bitmap = GraphicsBitmap(gc, *doubled, turn, angle, centre);
        // The turned picture's centre pixel lands on the target's device pixel.
        const int pivotX = big.GetWidth() / 2;
        const int pivotY = big.GetHeight() / 2;
        icon.left = -pivotX / 2.0;
        icon.top = -pivotY / 2.0;
        icon.shownWidth = big.GetWidth() / 2.0;
        icon.shownHeight = big.GetHeight() / 2.0;
        kept = big;
    } else {
        icon.bitmap = GraphicsBitmap(gc, image, turn, angle, pivot);
    }
    if (m_icons.size() >= kMaxKept) {
        m_spare = std::move(icon);
        return m_spare;
    }
    Kept& entry = m_icons[key];
    entry.icon = std::move(icon);
    entry.pass = m_pass;
    entry.bytes =
        kBytesPerPixel * static_cast<std::size_t>(kept.GetWidth()) * static_cast<std::size_t>(kept.GetHeight());
    m_bytes += entry.bytes;
    return entry.icon;
}

void TurnedIconStore::EndPass() {
    for (auto it = m_icons.begin(); it != m_icons.end();) {
        if (it->second.pass == m_pass) {
            ++it;
            continue;
        }
        m_bytes -= it->second.bytes;
        it = m_icons.erase(it);
    }
    ++m_pass;
    m_spare = Icon();
}

void TurnedIconStore::Clear() {
    m_icons.clear();
    m_spare = Icon();
    m_bytes = 0;
}
