// SPDX-License-Identifier: GPL-2.0-or-later
// The installed service provider, and the C-linkage services that hand every call to it.
#include "service_provider.h"

#include "host/host_services.h"

namespace {

ServiceProvider* installed = nullptr;

} // namespace

ServiceProvider* ServiceProvider::Install(ServiceProvider* provider) {
    ServiceProvider* const previous = installed;
    installed = provider;
    return previous;
}

ServiceProvider* ServiceProvider::Installed() {
    return installed;
}

// The interface passes texts by value, as the host's C services have always taken them.
// NOLINTBEGIN(performance-unnecessary-value-param)
extern "C" {

int InsertPlugInTool(wxString label, wxBitmap* bitmap, wxBitmap* bitmapRollover, int kind, wxString shortHelp,
                     wxString longHelp, wxObject* clientData, int position, int toolboxPanel, orvenna_plugin* plugin) {
    // A host that shows no tools gives out no id a real tool could have.
    constexpr int kNoTool = -1;
    if (installed == nullptr)
        return kNoTool;
    InsertedTool request;
    request.label = label;
    request.bitmap = bitmap;
    request.bitmapRollover = bitmapRollover;
    request.kind = kind;
    request.shortHelp = shortHelp;
    request.longHelp = longHelp;
    request.clientData = clientData;
    request.position = position;
    request.toolboxPanel = toolboxPanel;
    request.plugin = plugin;
    return installed->InsertTool(request);
}

void RemovePlugInTool(int toolId) {
    if (installed != nullptr)
        installed->RemoveTool(toolId);
}

AisTargetArray* GetAISTargetArray() {
    return installed != nullptr ? installed->TargetArray() : nullptr;
}

wxWindow* GetOrvennaCanvasWindow() {
    return installed != nullptr ? installed->CanvasWindow() : nullptr;
}

wxConfigBase* GetOrvennaConfigObject() {
    return installed != nullptr ? installed->Config() : nullptr;
}

void AddLocaleCatalog(wxString catalog) {
    if (installed != nullptr)
        installed->AddCatalog(catalog);
}

void DimeWindow(wxWindow* window) {
    if (installed != nullptr)
        installed->DimeWindow(window);
}

bool GetGlobalColor(wxString colorName, wxColour* colour) {
    return installed != nullptr && installed->GlobalColour(colorName, colour);
}

void RequestRefresh(wxWindow* window) {
    if (installed != nullptr)
        installed->RequestRefresh(window);
}
}
// NOLINTEND(performance-unnecessary-value-param)
