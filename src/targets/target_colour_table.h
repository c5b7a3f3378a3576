// SPDX-License-Identifier: GPL-2.0-or-later
// The colours of the three AIS alert states, shared by every target symbol.
#pragma once

#include <wx/colour.h>

#include "host/ais_target_snapshot.h"

// Indexed by alert state: 0 green, 1 red, 2 grey. Built while the library loads, read-only afterwards.
extern const wxColour TargetColourTable[kAlertStateCount];
