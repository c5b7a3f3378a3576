// SPDX-License-Identifier: GPL-2.0-or-later
// Finds each target label a place beside its symbol where it covers no symbol and no other label.
#pragma once

#include <cstddef>
#include <vector>

#include <wx/gdicmn.h>

// A step of its own before anything is drawn: it sees only boxes on the canvas, never a DC.
class LabelPlacer {
public:
    static constexpr int kInkMargin = 1;

    // One drawn symbol and its label, in canvas pixels.
    struct Symbol {
        wxRect icon;       // the symbol's picture
        wxPoint at;        // the target's position
        wxPoint usualText; // the label's top left corner where it has always been written
        wxSize text;       // the label's size in its font
    };

    // The label boxes of `symbols`, index for index: each at the first free one of its usual place, right of the
    // icon, left of it, above and below; empty where none is free or the label has no text. A place is free where
    // it covers no symbol, no label placed before and none of `obstacles` (the scope's captions), and no other
    // symbol lies nearer it than its own, so that it cannot be read as another's. A box reaches
    // kInkMargin around the text, where glyphs may ink beyond their extent; the text goes at its top left corner
    // plus the margin. Labels are given their places in `order` (indices into `symbols`), so that those placed
    // first have the widest choice.
    static std::vector<wxRect> Place(const std::vector<Symbol>& symbols, const std::vector<std::size_t>& order,
                                     const std::vector<wxRect>& obstacles = {});
};
