// SPDX-License-Identifier: GPL-2.0-or-later
// What one InsertPlugInTool call passed, with the id the host gave the tool.
#pragma once

#include <wx/bitmap.h>
#include <wx/object.h>
#include <wx/string.h>

class orvenna_plugin;

struct InsertedTool {
    int id = 0;
    wxString label;
    wxBitmap* bitmap = nullptr;
    wxBitmap* bitmapRollover = nullptr;
    int kind = 0;
    wxString shortHelp;
    wxString longHelp;
    wxObject* clientData = nullptr;
    int position = 0;
    int toolboxPanel = 0;
    orvenna_plugin* plugin = nullptr;
};
