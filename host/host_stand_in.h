// SPDX-License-Identifier: GPL-2.0-or-later
// The stand-in for the host's side of the plug-in services: a plain object that records every call and hands
// out what a test or the stand-in application put into it.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/confbase.h>
#include <wx/string.h>
#include <wx/window.h>

#include "host/ais_target_snapshot.h"
#include "host/plugin_records.h"

class orvenna_plugin;

// What one InsertPlugInTool call passed.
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

// The one object behind the services. Everything is public so that tests read and set it directly.
class HostStandIn {
public:
    static HostStandIn& Get();

    // Forgets every record and every setting, hooks included.
    void Reset();

    // Handed out by the services.
    wxConfigBase* config = nullptr;
    wxWindow* chartWindow = nullptr;
    bool hasTargets = false;                // GetAISTargetArray returns null while false
    std::vector<AisTargetSnapshot> targets; // copied into every fresh array
    PI_ColorScheme scheme = PI_GLOBAL_COLOR_SCHEME_DAY;

    // Records of the calls.
    std::vector<InsertedTool> tools; // tools currently installed, in insertion order
    std::vector<InsertedTool> insertCalls;
    std::vector<int> removeCalls;
    std::vector<wxString> catalogs;
    std::vector<wxWindow*> refreshRequests;
    std::vector<wxWindow*> dimedWindows;
    std::vector<wxString> colourRequests;
    int targetArrayRequests = 0;
    int nextToolId = 1000;

    // Optional reactions, for the stand-in application.
    std::function<void(const InsertedTool&)> onToolInserted;
    std::function<void(int)> onToolRemoved;
    std::function<void(wxWindow*)> onRefreshRequested;
    std::function<AisTargetArray*()> targetSource; // replaces hasTargets/targets when set

    // The host colour of a name for a scheme; invalid for an unknown name.
    static wxColour SchemeColour(PI_ColorScheme scheme, const wxString& name);

    // Recolours a window tree the way DimeWindow does (see WindowDimmer).
    void Dime(wxWindow* window) const;
};
