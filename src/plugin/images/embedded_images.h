// SPDX-License-Identifier: GPL-2.0-or-later
// The plug-in's six pictures, decoded from PNG files carried inside the library.
#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>

// Target triangles indexed by alert state (green, red, grey), apex up; decoded while the library loads.
extern wxImage* TargetIconTable[3];
// The upright house drawn for fixed stations; decoded while the library loads.
extern wxImage* BaseStationIcon;

// The toolbar tool's picture and the picture GetPlugInBitmap returns; null until DecodeHostBitmaps.
extern wxBitmap* ToolbarBitmap;
extern wxBitmap* ManagerBitmap;

// Decodes ManagerBitmap, then ToolbarBitmap. Called by create_pi; the bitmaps then live until unload.
void DecodeHostBitmaps();
