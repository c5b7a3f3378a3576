// SPDX-License-Identifier: GPL-2.0-or-later
// The tests' view of the host: records every service call the plug-in makes, then lets the stand-in host's own
// implementation answer it.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "stand_in_services.h"

class ServiceRecorder : public ServiceProvider {
public:
    ServiceRecorder();

    // A fresh implementation behind, no records, no targets, no reactions.
    void Reset();

    // The implementation's settings.
    void SetConfig(wxConfigBase* config) { m_services->SetConfig(config); }
    void SetChartWindow(wxWindow* window) { m_services->SetChartWindow(window); }
    void SetScheme(PI_ColorScheme scheme) { m_services->SetScheme(scheme); }
    // The tools installed now, in insertion order.
    const std::vector<InsertedTool>& Tools() const { return m_services->Tools(); }
    void ForgetTools() { m_services->ForgetTools(); }

    // The host's target list, the traffic of a test: GetAISTargetArray returns null while hasTargets is false.
    bool hasTargets = false;
    std::vector<AisTargetSnapshot> targets;
    // Colour names this host does not know: GetGlobalColor answers false for them and leaves the colour as it was.
    std::vector<wxString> unknownColours;
    // Replaces the host's refresh when set.
    std::function<void(wxWindow*)> onRefreshRequested;

    // Records of the calls, in order.
    std::vector<InsertedTool> insertCalls;
    std::vector<int> removeCalls;
    std::vector<wxString> catalogs;
    std::vector<wxWindow*> refreshRequests;
    std::vector<wxWindow*> dimedWindows;
    std::vector<wxString> colourRequests;
    int targetArrayRequests = 0;

    int InsertTool(const InsertedTool& request) override;
    void RemoveTool(int toolId) override;
    AisTargetArray* TargetArray() override;
    wxWindow* CanvasWindow() override { return m_services->CanvasWindow(); }
    wxConfigBase* Config() override { return m_services->Config(); }
    void AddCatalog(const wxString& catalog) override;
    void DimeWindow(wxWindow* window) override;
    bool GlobalColour(const wxString& name, wxColour* colour) override;
    void RequestRefresh(wxWindow* window) override;

private:
    std::unique_ptr<StandInServices> m_services;
};
