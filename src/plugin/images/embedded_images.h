// SPDX-License-Identifier: GPL-2.0-or-later
// The plug-in's six pictures, decoded from PNG files carried inside the library.
#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>

// The target pictures, TargetIconTable and BaseStationIcon, are decoded here and declared with the targets.
#include "targets/target_icon_table.h"

// The toolbar tool's picture and the picture GetPlugInBitmap returns; null until DecodeHostBitmaps.
extern wxBitmap* ToolbarBitmap;
extern wxBitmap* ManagerBitmap;

// Decodes ManagerBitmap, then ToolbarBitmap. Called by create_pi; the bitmaps then live until unload.
void DecodeHostBitmaps();
