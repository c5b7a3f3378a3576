// SPDX-License-Identifier: GPL-2.0-or-later
// Builds the alert-state colours while the library loads.
#include "target_colour_table.h"

#include "scope/scope_palette.h"

const wxColour TargetColourTable[kAlertStateCount] = {
    ScopePalette::DayTarget(kAlertNone),
    ScopePalette::DayTarget(kAlertDanger),
    ScopePalette::DayTarget(kAlertLost),
};
