// SPDX-License-Identifier: GPL-2.0-or-later
// Recording the plug-in's service calls in front of the stand-in host's implementation.
#include "support/service_recorder.h"

#include <algorithm>

// Stands between the plug-in and a StandInServices object, noting calls in public lists and
// passing them on for the real answer. Tests steer the replies through the target list, the
// unknown colours and the refresh hook. Reset replaces the object behind and empties the records,
// so settings such as the config and chart window have to be given again afterwards.
ServiceRecorder::ServiceRecorder() {
    Reset();
}

void ServiceRecorder::Reset() {
    m_services = std::make_unique<StandInServices>();
    // The lambda reads hasTargets and targets when it is called, so a test may change them at any
    // time after Reset.
    m_services->SetTargetSource([this]() { return hasTargets ? &targets : nullptr; });
    hasTargets = false;
    targets.clear();
    onRefreshRequested = nullptr;
    insertCalls.clear();
    removeCalls.clear();
    catalogs.clear();
    refreshRequests.clear();
    dimedWindows.clear();
    colourRequests.clear();
    unknownColours.clear();
    targetArrayRequests = 0;
}

int ServiceRecorder::InsertTool(const InsertedTool& request) {
    InsertedTool tool = request;
    // The record holds the id given by the implementation, not the one in the request.
    tool.id = m_services->InsertTool(request);
    insertCalls.push_back(tool);
    return tool.id;
}

void ServiceRecorder::RemoveTool(int toolId) {
    removeCalls.push_back(toolId);
    m_services->RemoveTool(toolId);
}

AisTargetArray* ServiceRecorder::TargetArray() {
    ++targetArrayRequests;
    return m_services->TargetArray();
}

void ServiceRecorder::AddCatalog(const wxString& catalog) {
    catalogs.push_back(catalog);
    m_services->AddCatalog(catalog);
}

void ServiceRecorder::DimeWindow(wxWindow* window) {
    dimedWindows.push_back(window);
    m_services->DimeWindow(window);
}

bool ServiceRecorder::GlobalColour(const wxString& name, wxColour* colour) {
    colourRequests.push_back(name);
    if (std::find(unknownColours.begin(), unknownColours.end(), name) != unknownColours.end())
        return false;
    return m_services->GlobalColour(name, colour);
}

void ServiceRecorder::RequestRefresh(wxWindow* window) {
    refreshRequests.push_back(window);
    if (onRefreshRequested)
        onRefreshRequested(window);
    else
        m_services->RequestRefresh(window);
}
