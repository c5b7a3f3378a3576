// SPDX-License-Identifier: GPL-2.0-or-later
// Draws the host's AIS targets onto the scope from a plain view value: the target pass.
#pragma once

#include <wx/dc.h>

#include "host/ais_target_snapshot.h"
#include "target_hit_list.h"
#include "target_view.h"

class TargetPainter {
public:
    // Selects the targets of the list to show and draws each with one target symbol, in list order, from the
    // state the scope left on the DC. Returns where it drew each, with copies of its values.
    TargetHitList Draw(wxDC& dc, const TargetView& view, const AisTargetArray& targets) const;

private:
    // The view's labels kept clear: the targets' places and label places worked out first, then drawn.
    static TargetHitList DrawKeepingLabelsClear(wxDC& dc, const TargetView& view, const AisTargetArray& targets);
};
