// SPDX-License-Identifier: GPL-2.0-or-later
// The stand-in host's one implementation of the plug-in services, owned and fed by whoever runs the plug-in.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "host/plugin_records.h"
#include "service_provider.h"

// Keeps what the host keeps (the settings store, the colour scheme, the tools and catalogues plug-ins added) and
// asks its owner for the rest: the chart window, the target records, and a toolbar to show the tools on.
class StandInServices : public ServiceProvider {
public:
    // Tool ids are handed out counting up from here; a host toolbar reserves the range to the last one.
    static constexpr int kFirstToolId = 1000;
    static constexpr int kLastToolId = 1999;

    // The records of the moment; null while the host has no target list.
    using TargetSource = std::function<const std::vector<AisTargetSnapshot>*()>;

    // Told about every tool a plug-in adds or removes, after the services' own list changed.
    class ToolListener {
    public:
        virtual ~ToolListener() = default;
        virtual void ToolInserted(const InsertedTool& tool) = 0;
        virtual void ToolRemoved(int toolId) = 0;
    };

    void SetConfig(wxConfigBase* config) { m_config = config; }
    void SetChartWindow(wxWindow* window) { m_chartWindow = window; }
    void SetTargetSource(TargetSource source) { m_targetSource = std::move(source); }
    void SetToolListener(ToolListener* listener) { m_toolListener = listener; }
    // Forgets the chart window, the target source and the tool listener, for an owner that goes.
    void Detach();

    void SetScheme(PI_ColorScheme scheme) { *m_scheme = scheme; }
    PI_ColorScheme Scheme() const { return *m_scheme; }
    // The tools installed now, in insertion order.
    const std::vector<InsertedTool>& Tools() const { return m_tools; }
    void ForgetTools() { m_tools.clear(); }
    // Every catalogue a plug-in asked for, in order.
    const std::vector<wxString>& Catalogs() const { return m_catalogs; }
    // Whether AddCatalog also searches the build's catalogues; an installed host takes its prefix's alone.
    void SetBuildCatalogues(bool search) { m_buildCatalogues = search; }

    int InsertTool(const InsertedTool& request) override;
    void RemoveTool(int toolId) override;
    AisTargetArray* TargetArray() override;
    wxWindow* CanvasWindow() override { return m_chartWindow; }
    wxConfigBase* Config() override { return m_config; }
    void AddCatalog(const wxString& catalog) override;
    void DimeWindow(wxWindow* window) override;
    bool GlobalColour(const wxString& name, wxColour* colour) override;
    void RequestRefresh(wxWindow* window) override;

private:
    wxConfigBase* m_config = nullptr;
    wxWindow* m_chartWindow = nullptr;
    TargetSource m_targetSource;
    ToolListener* m_toolListener = nullptr;
    // Shared with the windows dimed when they are shown, which may outlive these services.
    std::shared_ptr<PI_ColorScheme> m_scheme = std::make_shared<PI_ColorScheme>(PI_GLOBAL_COLOR_SCHEME_DAY);
    std::vector<InsertedTool> m_tools;
    std::vector<wxString> m_catalogs;
    bool m_buildCatalogues = true;
    int m_nextToolId = kFirstToolId;
};
