// SPDX-License-Identifier: GPL-2.0-or-later
// The stand-in host's main window: the chart window, the plug-in toolbar, the menus and the traffic clock.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <wx/frame.h>
#include <wx/timer.h>

#include "host/ais_target_snapshot.h"
#include "host/host_stand_in.h"
#include "host_options.h"
#include "own_ship.h"
#include "target_tracker.h"

class ChartView;
class GpsdSource;
class GpsfakeReplay;
class HostApp;
class TrafficScenario;
class wxInfoBar;
class wxToolBar;

class MainFrame : public wxFrame {
public:
    MainFrame();
    ~MainFrame() override;
    // Two-phase creation; false when the native window cannot be made.
    bool Create(HostApp* app);

    // The chart window handed to plug-ins.
    ChartView* Chart() const { return m_chart; }

    // Starts the traffic the options ask for, before the plug-in's Init sees the first list.
    void StartTraffic();
    // After the plug-in's Init: the first fix, the scheme, the clock, and the scripted steps of the options.
    void StartRunning();

    // Switches the host's colour scheme: the host's windows, then the plug-in.
    void ApplyScheme(PI_ColorScheme scheme);
    // Presses the plug-in tool with this index in the toolbar, as a user would; false when there is none.
    bool PressTool(std::size_t index);
    // A non-modal warning across the top of the window (and on stderr).
    void Warn(const wxString& message);

    // The records plug-ins get, computed afresh when the picture changed.
    const std::vector<AisTargetSnapshot>& Snapshots();
    // Writes the screenshots (and the report) the options ask for; returns the process exit code.
    int WriteScreenshots();

private:
    void OnClose(wxCloseEvent& event);
    void OnQuit(wxCommandEvent& event);
    void OnPluginTool(wxCommandEvent& event);
    void OnPreferences(wxCommandEvent& event);
    void OnAisSettings(wxCommandEvent& event);
    void OnScheme(wxCommandEvent& event);
    void OnZoom(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnClock(wxTimerEvent& event);
    void OnScreenshotTimer(wxTimerEvent& event);

    void BuildMenus();
    void InstallHooks();
    void AddPluginTool(const InsertedTool& tool);
    void RemovePluginTool(int id);
    void LoadAlarmLimits();
    void ConnectGpsd(bool quietly);
    void SendPositionFix();
    void SendReports(const std::vector<int>& mmsis);
    void UpdateStatus();
    bool WriteReport(const wxString& path, wxWindow* radar, const wxImage& radarImage);
    double Now() const;
    // The plug-in's window: a top-level window other than this one.
    wxWindow* FindRadarWindow() const;

    HostApp* m_app = nullptr;
    ChartView* m_chart = nullptr;
    wxToolBar* m_toolBar = nullptr;
    wxInfoBar* m_infoBar = nullptr;
    wxTimer m_clock;
    wxTimer m_screenshotTimer;
    long m_startMillis = 0;

    OwnShip m_ownShip;
    TargetTracker m_tracker;
    std::vector<AisTargetSnapshot> m_snapshots;
    bool m_snapshotsDirty = true;
    PlugIn_Position_Fix m_lastFix{};
    bool m_fixSent = false;

    std::unique_ptr<TrafficScenario> m_scenario;
    std::unique_ptr<GpsdSource> m_gpsd;
    std::unique_ptr<GpsfakeReplay> m_replay;
    std::string m_gpsdHost;
    std::string m_gpsdPort;
    double m_nextConnectSeconds = 0.0;
    double m_quietConnectUntil = 0.0;
    bool m_gpsdWarned = false;
    bool m_shuttingDown = false;

    wxDECLARE_EVENT_TABLE();
};
