// SPDX-License-Identifier: GPL-2.0-or-later
// The stand-in host's record of service calls, and the services themselves on top of it.
#include "host/host_stand_in.h"

#include <wx/intl.h>
#include <wx/translation.h>

#include "host/host_services.h"
#include "host/window_dimmer.h"

// Keeps one process-wide record of what plug-ins ask of the host and answers them from it. The
// extern "C" functions are the calls a plug-in makes; they work on the object Get returns, and
// most log the request before acting. Where a hook or a target source is set, it takes part in the
// answer, which is how a running host connects its window. Nothing here locks.
HostStandIn& HostStandIn::Get() {
    static HostStandIn host;
    return host;
}

// Assigns a fresh object in place, so references from Get stay valid while the logs, hooks and
// tool ids return to their initial values.
void HostStandIn::Reset() {
    *this = HostStandIn();
}

// Any scheme other than dusk and night gets the day colour: DILG1 is (90, 90, 94) at dusk. An
// unknown name gives an invalid colour, which GetGlobalColor reports as false.
wxColour HostStandIn::SchemeColour(PI_ColorScheme scheme, const wxString& name) {
    struct Entry {
        const char* name;
        wxColour day, dusk, night;
    };
    // A few of the host's named colours; DILG1 is the dialog background the radar scope is cleared with.
    static const Entry kColours[] = {
        {"DILG0", wxColour(238, 239, 242), wxColour(114, 114, 114), wxColour(40, 40, 40)},
        {"DILG1", wxColour(212, 208, 208), wxColour(90, 90, 94), wxColour(30, 30, 32)},
        {"DILG3", wxColour(0, 0, 0), wxColour(230, 230, 230), wxColour(180, 130, 130)},
        {"UINFF", wxColour(125, 137, 140), wxColour(41, 46, 46), wxColour(21, 23, 23)},
        {"UBLCK", wxColour(0, 0, 0), wxColour(0, 0, 0), wxColour(0, 0, 0)},
    };
    for (const Entry& e : kColours) {
        if (name == e.name) {
            switch (scheme) {
            case PI_GLOBAL_COLOR_SCHEME_DUSK:
                return e.dusk;
            case PI_GLOBAL_COLOR_SCHEME_NIGHT:
                return e.night;
            default:
                return e.day;
            }
        }
    }
    return wxColour();
}

void HostStandIn::Dime(wxWindow* window) const {
    WindowDimmer([this] { return scheme; }, &SchemeColour).Dim(window);
}

extern "C" {

int InsertPlugInTool(wxString label, wxBitmap* bitmap, wxBitmap* bitmapRollover, int kind, wxString shortHelp,
                     wxString longHelp, wxObject* clientData, int position, int toolboxPanel, orvenna_plugin* plugin) {
    HostStandIn& host = HostStandIn::Get();
    InsertedTool tool;
    // Ids count up and are not reused after a removal, so an old id cannot come to mean a newer
    // tool.
    tool.id = host.nextToolId++;
    tool.label = label;
    tool.bitmap = bitmap;
    tool.bitmapRollover = bitmapRollover;
    tool.kind = kind;
    tool.shortHelp = shortHelp;
    tool.longHelp = longHelp;
    tool.clientData = clientData;
    tool.position = position;
    tool.toolboxPanel = toolboxPanel;
    tool.plugin = plugin;
    host.insertCalls.push_back(tool);
    host.tools.push_back(tool);
    // Called after both lists are updated, so the hook finds the tool already in place. It
    // receives the local copy, which stays valid if it changes the list.
    if (host.onToolInserted)
        host.onToolInserted(tool);
    return tool.id;
}

// An unknown id is still logged and passed to the hook, which has to cope with it.
void RemovePlugInTool(int toolId) {
    HostStandIn& host = HostStandIn::Get();
    host.removeCalls.push_back(toolId);
    for (auto it = host.tools.begin(); it != host.tools.end(); ++it) {
        if (it->id == toolId) {
            host.tools.erase(it);
            break;
        }
    }
    if (host.onToolRemoved)
        host.onToolRemoved(toolId);
}

AisTargetArray* GetAISTargetArray() {
    HostStandIn& host = HostStandIn::Get();
    ++host.targetArrayRequests;
    if (host.targetSource)
        return host.targetSource();
    // Null means that there is no list, while an empty array means a list without targets. The
    // array built below and its elements are new copies that the host keeps no pointer to, so they
    // pass to the caller.
    if (!host.hasTargets)
        return nullptr;
    auto* array = new AisTargetArray;
    for (const AisTargetSnapshot& target : host.targets)
        array->Add(new AisTargetSnapshot(target));
    return array;
}

wxWindow* GetOrvennaCanvasWindow() {
    return HostStandIn::Get().chartWindow;
}

wxConfigBase* GetOrvennaConfigObject() {
    return HostStandIn::Get().config;
}

void AddLocaleCatalog(wxString catalog) {
    HostStandIn::Get().catalogs.push_back(catalog);
#ifdef SKARVO_LOCALE_DIR
    // The build's own catalogues, as an installed host would find them under share/locale.
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(SKARVO_LOCALE_DIR);
#endif
    // The lookup path has to be added before this, because AddCatalog searches for the file at
    // once.
    if (wxTranslations* translations = wxTranslations::Get())
        translations->AddCatalog(catalog);
}

void DimeWindow(wxWindow* window) {
    HostStandIn& host = HostStandIn::Get();
    host.dimedWindows.push_back(window);
    host.Dime(window);
}

bool GetGlobalColor(wxString colorName, wxColour* colour) {
    HostStandIn& host = HostStandIn::Get();
    host.colourRequests.push_back(colorName);
    const wxColour found = HostStandIn::SchemeColour(host.scheme, colorName);
    // On failure the caller's colour is left as it was, though the request has been logged.
    if (!found.IsOk() || colour == nullptr)
        return false;
    *colour = found;
    return true;
}

void RequestRefresh(wxWindow* window) {
    HostStandIn& host = HostStandIn::Get();
    host.refreshRequests.push_back(window);
    // A hook replaces the direct refresh and also receives null windows.
    if (host.onRefreshRequested)
        host.onRefreshRequested(window);
    else if (window != nullptr)
        window->Refresh();
}
}
