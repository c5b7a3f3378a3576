// SPDX-License-Identifier: GPL-2.0-or-later
// The stand-in host application: loads one plug-in library and runs it with a chart window, a toolbar, menus,
// settings and AIS traffic, the way the real host does.
#pragma once

#include <memory>

#include <wx/app.h>
#include <wx/cmdline.h>

#include "runtime/install_layout.h"
#include "runtime/plugin_loader.h"
#include "scripting/host_options.h"
#include "settings/host_settings.h"
#include "stand_in_services.h"

class MainFrame;
class wxTranslations;

class HostApp : public wxApp {
public:
    // Fails, with one line of the host's own, when the toolkit finds no display.
    bool Initialize(int& count, wxChar** arguments) override;
    bool OnInit() override;
    int OnRun() override;
    int OnExit() override;
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;

    // Where the message catalogues were looked for, in order.
    const wxArrayString& CatalogDirectories() const { return m_catalogDirectories; }
    // Where the default module and the catalogues are: the build folder's or the install prefix's.
    const InstallLayout& Layout() const { return m_layout; }

private:
    // SIGTERM, SIGINT and SIGHUP end the host as its Quit does, with 128 + the signal as the exit status.
    static void OnQuitSignal(int signal);
    void QuitAsAsked(int signal);
    // The orderly end of the plug-in: DeInit, the deletion of every window it closed, then destroy_pi.
    void ShutDownPlugin();
    // Saves the settings file; reports on stderr when that fails.
    void SaveSettings();
    // The steps of the start, in order. Those that can fail say so with Fail and return false (or no window).
    void PrepareTheProcess();
    void SetUpTranslations();
    bool CheckTheNamedFiles();
    bool OpenTheSettings();
    MainFrame* CreateTheWindow();
    void WarnAboutTheInputs(MainFrame* frame) const;
    bool LoadThePlugin(MainFrame* frame);
    void StartTheRun(MainFrame* frame);
    // Says `message` and ends the run with `code` once OnInit returns.
    void Fail(int code, const wxString& message);
    // A screenshot run, which ends by itself and shows no toolkit messages in the window.
    bool Scripted() const;

    HostOptions m_options;
    std::unique_ptr<HostSettings> m_settings;
    // What the plug-in's service calls reach, from its creation to its end.
    StandInServices m_services;
    PluginLoader m_loader;
    InstallLayout m_layout;
    wxArrayString m_catalogDirectories;
    int m_exitCode = kExitOk;
    bool m_failed = false;
    bool m_pluginDown = false;
    bool m_saveFailureSaid = false;
    bool m_quitAsked = false;
};

wxDECLARE_APP(HostApp);
