// SPDX-License-Identifier: GPL-2.0-or-later
// The stand-in host's main window: the chart window, the menus, and the clock that drives the traffic and the
// scripted steps of the command line.
#pragma once

#include <functional>
#include <memory>

#include <wx/confbase.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include "runtime/install_layout.h"
#include "runtime/plugin_loader.h"
#include "runtime/traffic_feed.h"
#include "scripting/host_options.h"
#include "stand_in_services.h"

class ChartView;
class PluginToolbar;
class wxInfoBar;

class MainFrame : public wxFrame {
public:
    // What the application hands its main window. All of it outlives the window.
    struct Context {
        const HostOptions* options = nullptr;
        wxConfigBase* config = nullptr;
        const PluginLoader* loader = nullptr;
        StandInServices* services = nullptr;
        // Where the module and the catalogues were looked for, for the report.
        const InstallLayout* layout = nullptr;
        // The orderly end of the plug-in, before the window goes.
        std::function<void()> shutDownPlugin;
        std::function<void()> saveSettings;
        // The exit code of the run.
        std::function<void(int)> setExitCode;
    };

    MainFrame();
    ~MainFrame() override;
    // Two-phase creation; false when the native window cannot be made.
    bool Create(const Context& context);

    // Starts the traffic the options ask for, before the plug-in's Init sees the first list.
    void StartTraffic();
    // After the plug-in's Init: the first fix, the scheme, the clock, and the scripted steps of the options.
    void StartRunning();
    // A non-modal warning across the top of the window (and on stderr).
    void Warn(const wxString& message);
    // What the toolkit said (already on stderr), in the status bar's traffic field until the traffic has news.
    void ShowToolkitMessage(const wxString& message);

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
    // Switches the host's colour scheme: the host's windows, then the plug-in; and keeps it for the next run.
    void ApplyScheme(PI_ColorScheme scheme);
    // The scheme to start with: the one asked for, else the one kept from the last run.
    PI_ColorScheme StartScheme() const;
    void LoadAlarmLimits();
    // Own ship's MMSI from the settings ("/Host/OwnMMSI"), for feeds that do not carry own ship's own reports.
    void LoadOwnIdentity();
    void UpdateStatus();
    // Takes the screenshots once the condition of --when holds, or ends the run when it has not held in time.
    void CheckScreenshotCondition();
    void TakeScreenshots();
    // The status bar's last field, there only while `text` is not empty.
    void ShowAlarmStatus(const wxString& text);
    orvenna_plugin* Plugin() const { return m_context.loader->Plugin(); }

    Context m_context;
    ChartView* m_chart = nullptr;
    wxInfoBar* m_infoBar = nullptr;
    std::unique_ptr<PluginToolbar> m_pluginToolbar;
    TrafficFeed m_feed;
    wxTimer m_clock;
    wxTimer m_screenshotTimer;
    bool m_awaitingCondition = false;
    double m_conditionDeadlineSeconds = 0.0; // on the feed's clock
    bool m_shuttingDown = false;
    wxString m_toolkitMessage;
    bool m_clockRunning = false;

    wxDECLARE_EVENT_TABLE();
};
