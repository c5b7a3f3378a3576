// SPDX-License-Identifier: GPL-2.0-or-later
// Where own ship and a target meet: both at the closest point of approach, joined by a line and captioned.
#pragma once

#include <optional>
#include <vector>

#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "closest_approach.h"
#include "label_layout_store.h"
#include "scope/scope_geometry.h"
#include "target_hit_list.h"

class CpaGeometry {
public:
    // The half size of each mark, pixels.
    static constexpr int kMarkRadius = 3;

    // Own ship's and the target's places at the closest approach on the canvas, unclipped. Nothing for an approach
    // not worked out (a course or speed unknown, no relative motion), one already passed, or a range that is not
    // a positive number.
    struct Marks {
        wxRealPoint own;
        wxRealPoint target;
    };
    static std::optional<Marks> Of(const ClosestApproach& approach, const ScopeGeometry& geometry, double rangeNm,
                                   double headingDeg);

    // "0.12 NM 6.5 min", the numbers as the tooltip writes them.
    static wxString Caption(const ClosestApproach& approach);

    // Draws the marks, the line and the caption of each target's approach in `colour`; whatever lies beyond the
    // outer ring is left out, so that nothing reaches the scope's captions. The captions' layouts are kept in
    // `texts`. Leaves its pen, brush and text colour on the DC.
    static void Draw(wxDC& dc, LabelLayoutStore& texts, const ScopeGeometry& geometry, double rangeNm,
                     double headingDeg, const wxColour& colour,
                     const std::vector<const TargetHitList::Entry*>& targets);
};
