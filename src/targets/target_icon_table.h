// SPDX-License-Identifier: GPL-2.0-or-later
// The target pictures every target symbol draws: triangles by alert state and the fixed station's house.
#pragma once

#include <wx/image.h>

#include "host/ais_target_snapshot.h"

// Target triangles indexed by alert state (green, red, grey), apex up; decoded while the library loads, with
// the rest of the embedded pictures.
extern wxImage* TargetIconTable[kAlertStateCount];
// The upright house drawn for fixed stations; decoded while the library loads.
extern wxImage* BaseStationIcon;
// The same pictures drawn at twice the size for a content scale of 2, shown at the size of the ones above.
extern wxImage* TargetIconTable2x[kAlertStateCount];
extern wxImage* BaseStationIcon2x;
