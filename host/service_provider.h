// SPDX-License-Identifier: GPL-2.0-or-later
// What answers the host's C-linkage services: the one provider installed at a time.
#pragma once

#include <wx/colour.h>
#include <wx/confbase.h>
#include <wx/string.h>
#include <wx/window.h>

#include "host/ais_target_snapshot.h"
#include "inserted_tool.h"

// One member per service of host/host_services.h, with that service's meaning. With no provider installed the
// services answer as a host without tools, targets, windows, settings or colours would.
class ServiceProvider {
public:
    virtual ~ServiceProvider() = default;

    // Makes `provider` (null for none) answer every service from now on; returns the one it replaces.
    static ServiceProvider* Install(ServiceProvider* provider);
    static ServiceProvider* Installed();

    // `request` as the plug-in passed it; returns the new tool's id.
    virtual int InsertTool(const InsertedTool& request) = 0;
    virtual void RemoveTool(int toolId) = 0;
    virtual AisTargetArray* TargetArray() = 0;
    virtual wxWindow* CanvasWindow() = 0;
    virtual wxConfigBase* Config() = 0;
    virtual void AddCatalog(const wxString& catalog) = 0;
    virtual void DimeWindow(wxWindow* window) = 0;
    virtual bool GlobalColour(const wxString& name, wxColour* colour) = 0;
    virtual void RequestRefresh(wxWindow* window) = 0;
};
