// SPDX-License-Identifier: GPL-2.0-or-later
// The target pass's pictures and labels through wx's own calls, for the ports without cairo.
#include "target_backend.h"

#include <wx/bitmap.h>

#include "turned_image.h"

wxGraphicsBitmap TargetBackend::Bitmap(wxGraphicsContext& gc, const wxImage& image, bool turn, double angle,
                                       const wxPoint& pivot) {
    return gc.CreateBitmap(wxBitmap(turn ? TurnedImage(image, angle, pivot) : image, wxBITMAP_SCREEN_DEPTH));
}

bool TargetBackend::WriteLabel(wxGraphicsContext& /*gc*/, const wxDC& /*dc*/, LabelLayoutStore& /*labels*/,
                               const wxFont& /*font*/, const wxString& /*label*/, const wxPoint& /*at*/) {
    return false;
}
