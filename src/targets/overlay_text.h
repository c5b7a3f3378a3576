// SPDX-License-Identifier: GPL-2.0-or-later
// Text drawn over the targets (closest approaches, the details box) in the labels' font, from kept layouts.
#pragma once

#include <wx/dc.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "label_layout_store.h"

class OverlayText {
public:
    // The DC's font at the labels' size.
    static wxFont Font(const wxDC& dc);
    // Writes one line with its top left corner at `at` in the DC's text colour: from a layout kept in `texts`
    // where the DC draws through a graphics context that takes one, by the DC's own call otherwise.
    static void Write(wxDC& dc, LabelLayoutStore& texts, const wxFont& font, const wxString& text, const wxPoint& at);
};
