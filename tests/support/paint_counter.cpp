// SPDX-License-Identifier: GPL-2.0-or-later
// The paint counter's event table.
#include "support/paint_counter.h"

namespace testing_support {

// clang-format off
wxBEGIN_EVENT_TABLE(PaintCounter, wxEvtHandler)
    EVT_PAINT(PaintCounter::OnPaint)
wxEND_EVENT_TABLE();
// clang-format on

void PaintCounter::OnPaint(wxPaintEvent& event) {
    ++paints;
    event.Skip();
}

} // namespace testing_support
