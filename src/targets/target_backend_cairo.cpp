// SPDX-License-Identifier: GPL-2.0-or-later
// The target pass's pictures and labels handed to cairo and Pango directly, on GTK.
#include "target_backend.h"

#include <cstddef>
#include <cstdint>

#include <cairo.h>

#include <wx/bitmap.h>

#include "label_layout_store.h"
#include "turned_image.h"

wxGraphicsBitmap TargetBackend::Bitmap(wxGraphicsContext& gc, const wxImage& image, bool turn, double angle,
                                       const wxPoint& pivot) {
    // Made straight from the image instead of through a pixbuf; a picture with a mask or without alpha keeps
    // the wxBitmap's own way.
    if (!image.HasAlpha() || image.HasMask())
        return gc.CreateBitmap(wxBitmap(turn ? TurnedImage(image, angle, pivot) : image, wxBITMAP_SCREEN_DEPTH));
    constexpr std::size_t kBytesPerPixel = 4;
    static_assert(sizeof(std::uint32_t) == kBytesPerPixel, "cairo's ARGB32 pixel is 32 bits");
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
}

bool TargetBackend::WriteLabel(wxGraphicsContext& gc, const wxDC& dc, LabelLayoutStore& labels, const wxFont& font,
                               const wxString& label, const wxPoint& at) {
    // DrawText would measure the text once more only to widen the DC's bounding box, which nothing reads; texts
    // of several lines and opaque text backgrounds keep DrawText's own handling.
    if (label.find('\n') != wxString::npos || dc.GetBackgroundMode() != wxBRUSHSTYLE_TRANSPARENT)
        return false;
    if (label.empty())
        return true;
    // A colour channel's full value, as cairo takes colours from 0 to 1.
    constexpr double kChannelMax = 255.0;
    // What wxGraphicsContext::DrawText does on cairo, with layouts kept by text and font instead of one made and
    // dropped for every label: same font, same colour, same point.
    auto* const cr = static_cast<cairo_t*>(gc.GetNativeContext());
    const wxColour& colour = dc.GetTextForeground();
    cairo_set_source_rgba(cr, colour.Red() / kChannelMax, colour.Green() / kChannelMax, colour.Blue() / kChannelMax,
                          colour.Alpha() / kChannelMax);
    labels.Show(cr, font, label, at.x, at.y);
    return true;
}
