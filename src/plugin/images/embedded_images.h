// SPDX-License-Identifier: GPL-2.0-or-later
// The plug-in's six pictures, decoded from PNG files carried inside the library.
#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/window.h>

// The target pictures, TargetIconTable and BaseStationIcon, are decoded here and declared with the targets.
#include "targets/target_icon_table.h"

// The toolbar tool's picture and the picture GetPlugInBitmap returns; null until DecodeHostBitmaps.
extern wxBitmap* ToolbarBitmap;
extern wxBitmap* ManagerBitmap;
// The toolbar picture drawn at twice the size, with a scale factor of 2: the same 32 by 32 on a screen of
// content scale 2, each of its pixels one device pixel.
extern wxBitmap* ToolbarBitmap2x;

// The toolbar picture made for the window's content scale: ToolbarBitmap, unless `window` shows at a scale of 2
// or more; null until DecodeHostBitmaps.
wxBitmap* ToolbarBitmapFor(const wxWindow* window);

// Decodes ManagerBitmap, then ToolbarBitmap and ToolbarBitmap2x. Called by create_pi; the bitmaps then live until
// unload.
void DecodeHostBitmaps();
