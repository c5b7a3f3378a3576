// SPDX-License-Identifier: GPL-2.0-or-later
// What the target pass hands to the toolkit's drawing library directly where the port has one, as cairo on GTK.
#pragma once

#include <wx/dc.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/string.h>

class LabelLayoutStore;

// The build links one of its two bodies: target_backend_cairo.cpp on GTK, target_backend_portable.cpp
// elsewhere (and where the build asks for the portable one), which goes through wx's own calls only.
class TargetBackend {
public:
    // `image` turned about `pivot` by `angle` radians as wxImage::Rotate turns it, or as it is when `turn` is
    // false, as the graphics context's bitmap, with the very pixels DrawBitmap would give it through a wxBitmap.
    static wxGraphicsBitmap Bitmap(wxGraphicsContext& gc, const wxImage& image, bool turn, double angle,
                                   const wxPoint& pivot);
    // Writes `label` with its top left corner at `at` in `font` and the DC's text colour straight to the
    // context, from the layouts kept in `labels`; false where it cannot, and the DC has to write it.
    static bool WriteLabel(wxGraphicsContext& gc, const wxDC& dc, LabelLayoutStore& labels, const wxFont& font,
                           const wxString& label, const wxPoint& at);
};
