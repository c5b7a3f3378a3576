// SPDX-License-Identifier: GPL-2.0-or-later
// Draws the host's AIS targets onto the scope from a plain view value: the target pass.
#pragma once

#include <memory>

#include <wx/dc.h>

#include "host/ais_target_snapshot.h"
#include "label_layout_store.h"
#include "target_hit_list.h"
#include "target_view.h"
#include "turned_icon_store.h"

class TargetPainter {
public:
    // Selects the targets of the list to show, lays each out, places their labels as the view asks and draws
    // them, from the state the scope left on the DC. Returns the placed targets, as drawn.
    TargetHitList Draw(wxDC& dc, const TargetView& view, const AisTargetArray& targets);
    // Drops what is kept from one pass to the next.
    void Forget() {
        m_icons.Clear();
        m_labels.Clear();
        m_palette.reset();
    }
    const TurnedIconStore& Icons() const { return m_icons; }
    const LabelLayoutStore& Labels() const { return m_labels; }

private:
    TurnedIconStore m_icons;
    LabelLayoutStore m_labels;
    // The palette the kept pictures are of, held so that no other palette takes its place in memory.
    std::shared_ptr<const TargetPalette> m_palette;
};
