// SPDX-License-Identifier: GPL-2.0-or-later
// Writes overlay text through the target pass's kept layouts, or the DC.
#include "overlay_text.h"

#include <wx/graphics.h>

#include "target_backend.h"
#include "target_drawer.h"

wxFont OverlayText::Font(const wxDC& dc) {
    wxFont font = dc.GetFont();
    if (!font.IsOk())
        font = *wxNORMAL_FONT;
    font.SetPointSize(TargetDrawer::kLabelPointSize);
    return font;
}

void OverlayText::Write(wxDC& dc, LabelLayoutStore& texts, const wxFont& font, const wxString& text,
                        const wxPoint& at) {
    wxGraphicsContext* const gc = dc.GetGraphicsContext();
    if (gc != nullptr && TargetBackend::WriteLabel(*gc, dc, texts, font, text, at))
        return;
    dc.SetFont(font);
    dc.DrawText(text, at);
}
