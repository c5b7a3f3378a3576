// SPDX-License-Identifier: GPL-2.0-or-later
// Builds the alert-state colours while the library loads.
#include "target_colour_table.h"

#include "scope/scope_grey.h"

const wxColour TargetColourTable[kAlertStateCount] = {
    wxColour(0, 128, 0, wxALPHA_OPAQUE),
    wxColour(255, 0, 0, wxALPHA_OPAQUE),
    ScopeGrey(),
};
