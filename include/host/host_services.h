// SPDX-License-Identifier: GPL-2.0-or-later
// The services the host exports to its plug-ins, with C linkage so that a loaded library finds them by name.
#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/confbase.h>
#include <wx/string.h>
#include <wx/window.h>

#include "ais_target_snapshot.h"

class orvenna_plugin;

extern "C" {

// Adds a toolbar tool that calls the plug-in's OnToolbarToolCallback; returns the tool's id.
int InsertPlugInTool(wxString label, wxBitmap* bitmap, wxBitmap* bitmapRollover, int kind, wxString shortHelp,
                     wxString longHelp, wxObject* clientData, int position, int toolboxPanel, orvenna_plugin* plugin);
void RemovePlugInTool(int toolId);

// A new heap array of new heap records, owned by the caller from then on; null when the host has none.
AisTargetArray* GetAISTargetArray();

wxWindow* GetOrvennaCanvasWindow();
// The host's configuration store; may be null.
wxConfigBase* GetOrvennaConfigObject();

void AddLocaleCatalog(wxString catalog);
// Recolours a window tree for the host's current colour scheme.
void DimeWindow(wxWindow* window);
// Fills in the named colour of the current scheme; returns false for an unknown name.
bool GetGlobalColor(wxString colorName, wxColour* colour);
void RequestRefresh(wxWindow* window);
}
