// SPDX-License-Identifier: GPL-2.0-or-later
// The paint counter's binding to the watched window.
#include "support/paint_counter.h"

namespace testing_support {

void PaintCounter::Watch(wxWindow* window) {
    window->Bind(wxEVT_PAINT, &PaintCounter::OnPaint, this);
}

void PaintCounter::Unwatch(wxWindow* window) {
    window->Unbind(wxEVT_PAINT, &PaintCounter::OnPaint, this);
}

void PaintCounter::OnPaint(wxPaintEvent& event) {
    ++paints;
    event.Skip();
}

} // namespace testing_support
