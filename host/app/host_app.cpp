// SPDX-License-Identifier: GPL-2.0-or-later
// Start-up and shut-down of the stand-in host: options, translations, settings, the plug-in's lifecycle.
#include "host_app.h"

#include <cstdio>

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/stdpaths.h>
#include <wx/translation.h>

#include "colour_schemes.h"
#include "main_frame.h"
#include "target_tracker.h"

wxIMPLEMENT_APP(HostApp);

namespace {

// What the host can drive: no more than its tracker keeps.
constexpr long kMaxTargets = static_cast<long>(kMaxTrackedTargets);
constexpr long kMaxPixel = 10000;

void PrintError(const wxString& message) {
    std::fprintf(stderr, "skarvo-host: %s\n", static_cast<const char*>(message.utf8_str()));
}

} // namespace

void HostApp::OnInitCmdLine(wxCmdLineParser& parser) {
    wxApp::OnInitCmdLine(parser);
    parser.AddOption("", "plugin", _("the plug-in library to load"), wxCMD_LINE_VAL_STRING);
    parser.AddOption("", "config", _("the settings file (default: in the XDG configuration folder)"),
                     wxCMD_LINE_VAL_STRING);
    parser.AddOption("", "lang", _("the language of the texts, e.g. de or nl_NL (default: the environment's)"),
                     wxCMD_LINE_VAL_STRING);
    parser.AddOption("", "targets", _("the number of targets of the built-in traffic"), wxCMD_LINE_VAL_NUMBER);
    parser.AddOption("", "gpsd", _("live traffic from the gpsd server HOST:PORT"), wxCMD_LINE_VAL_STRING);
    parser.AddOption("", "replay", _("live traffic from an NMEA/AIS recording, replayed by gpsfake"),
                     wxCMD_LINE_VAL_STRING);
    parser.AddSwitch("", "open", _("open the plug-in's window at start, with its toolbar tool"));
    parser.AddOption("", "screenshot",
                     _("write the plug-in's window to FILE and the main window to FILE-main.png, "
                       "then quit"),
                     wxCMD_LINE_VAL_STRING);
    parser.AddOption("", "after", _("seconds before the screenshot (default 5)"), wxCMD_LINE_VAL_DOUBLE);
    parser.AddOption("", "report", _("with --screenshot: write what the host shows to this text file"),
                     wxCMD_LINE_VAL_STRING);
    parser.AddOption("", "hover",
                     _("with --screenshot: rest the pointer on the plug-in's canvas at pixel X,Y and show its "
                       "tooltip in the picture"),
                     wxCMD_LINE_VAL_STRING);
    parser.AddOption("", "scheme", _("colour scheme: day, dusk or night"), wxCMD_LINE_VAL_STRING);
}

bool HostApp::OnCmdLineParsed(wxCmdLineParser& parser) {
    if (!wxApp::OnCmdLineParsed(parser))
        return false;
    HostOptions& o = m_options;
    m_layout = InstallLayout::ForExecutable(wxStandardPaths::Get().GetExecutablePath());
    if (!parser.Found("plugin", &o.pluginPath))
        o.pluginPath = m_layout.DefaultPlugin();
    if (!parser.Found("config", &o.configPath))
        o.configPath = HostSettings::DefaultPath();
    parser.Found("lang", &o.language);
    if (parser.Found("targets", &o.targetCount) && (o.targetCount < 0 || o.targetCount > kMaxTargets)) {
        PrintError(wxString::Format(_("--targets takes a number from 0 to %ld"), kMaxTargets));
        return false;
    }
    parser.Found("gpsd", &o.gpsdAddress);
    parser.Found("replay", &o.replayFile);
    if (!o.gpsdAddress.empty() && !o.replayFile.empty()) {
        PrintError(_("--gpsd and --replay exclude each other"));
        return false;
    }
    o.openRadar = parser.Found("open");
    parser.Found("screenshot", &o.screenshotFile);
    if (parser.Found("after", &o.screenshotAfterSeconds) &&
        !(o.screenshotAfterSeconds >= 0.0 && o.screenshotAfterSeconds <= 3600.0)) {
        PrintError(_("--after takes seconds from 0 to 3600"));
        return false;
    }
    parser.Found("report", &o.reportFile);
    wxString hover;
    if (parser.Found("hover", &hover)) {
        long x = -1;
        long y = -1;
        if (!hover.BeforeFirst(',').ToLong(&x) || !hover.AfterFirst(',').ToLong(&y) || x < 0 || y < 0 ||
            x > kMaxPixel || y > kMaxPixel) {
            // TRANSLATORS: keep "--hover" and "X,Y" as they are: they are typed on the command line.
            PrintError(wxString::Format(_("--hover takes the canvas pixel X,Y, two numbers from 0 to %ld"), kMaxPixel));
            return false;
        }
        if (o.screenshotFile.empty()) {
            PrintError(_("--hover needs --screenshot"));
            return false;
        }
        o.hoverGiven = true;
        o.hoverAt = wxPoint(static_cast<int>(x), static_cast<int>(y));
    }
    wxString scheme;
    if (parser.Found("scheme", &scheme)) {
        o.schemeGiven = true;
        const ColourSchemes::Entry* const entry = ColourSchemes::ByName(scheme);
        if (entry == nullptr) {
            PrintError(wxString::Format(_("unknown colour scheme \"%s\" (day, dusk or night)"), scheme));
            return false;
        }
        o.scheme = entry->scheme;
    }
    return true;
}

void HostApp::SetUpTranslations() {
    m_catalogDirectories = m_layout.CatalogDirectories();
    // Installed, the plug-in's catalogue must come from the prefix, not from the build folder it was made in.
    m_services.SetBuildCatalogues(m_layout.InBuildFolder());
    for (const wxString& directory : m_catalogDirectories)
        if (wxFileName::DirExists(directory))
            wxFileTranslationsLoader::AddCatalogLookupPathPrefix(directory);

    auto* translations = new wxTranslations;
    if (!m_options.language.empty())
        translations->SetLanguage(m_options.language);
    wxTranslations::Set(translations);
    translations->AddStdCatalog();
    translations->AddCatalog(InstallLayout::kHostCatalog);
}

bool HostApp::Fail(int code, const wxString& message) {
    PrintError(message);
    m_exitCode = code;
    m_failed = true;
    // Returning true lets OnRun hand the exit code back; wx itself cleans up as after a normal run.
    return true;
}

bool HostApp::OnInit() {
    if (!wxApp::OnInit()) {
        m_exitCode = kExitUsage;
        m_failed = true;
        return true;
    }
    // Plug-ins decode their pictures when they are loaded, so the PNG handler must come first.
    wxImage::AddHandler(new wxPNGHandler);
    SetUpTranslations();

    m_settings = std::make_unique<HostSettings>(m_options.configPath);
    m_services.SetConfig(&m_settings->Config());
    ServiceProvider::Install(&m_services);

    MainFrame::Context context;
    context.options = &m_options;
    context.config = &m_settings->Config();
    context.loader = &m_loader;
    context.services = &m_services;
    context.layout = &m_layout;
    context.shutDownPlugin = [this] { ShutDownPlugin(); };
    context.saveSettings = [this] { SaveSettings(); };
    context.setExitCode = [this](int code) { m_exitCode = code; };
    auto* frame = new MainFrame;
    if (!frame->Create(context)) {
        delete frame;
        return Fail(kExitUsage, _("cannot create the main window"));
    }
    if (m_settings->ReadOnly())
        frame->Warn(wxString::Format(_("The settings file %s is read-only: the settings are read from it, but changes "
                                       "are not saved."),
                                     m_settings->Path()));
    else if (!m_settings->Problem().empty())
        frame->Warn(wxString::Format(_("The settings file %s could not be read (%s). Running with default settings; "
                                       "the file is left as it is and nothing is saved to it."),
                                     m_settings->Path(), m_settings->Problem()));

    if (!m_loader.Load(m_options.pluginPath, &m_services)) {
        frame->Destroy();
        m_pluginDown = true;
        switch (m_loader.LastFailure()) {
        case PluginLoader::Failure::kNoEntryPoints:
            return Fail(kExitNotAPlugin, m_loader.Error());
        case PluginLoader::Failure::kUnsupportedVersion:
            return Fail(kExitUnsupportedVersion, m_loader.Error());
        default:
            return Fail(kExitPluginMissing, m_loader.Error());
        }
    }

    frame->StartTraffic();
    frame->Show();
    m_loader.Plugin()->Init();
    for (const wxString& message :
         m_layout.MissingCatalogMessages(m_services.Catalogs(), m_options.language, wxTranslations::Get()))
        frame->Warn(message);
    frame->StartRunning();
    SetTopWindow(frame);
    return true;
}

int HostApp::OnRun() {
    if (m_failed)
        return m_exitCode;
    const int code = wxApp::OnRun();
    return code != 0 ? code : m_exitCode;
}

void HostApp::ShutDownPlugin() {
    if (m_pluginDown)
        return;
    m_pluginDown = true;
    if (orvenna_plugin* plugin = m_loader.Plugin())
        plugin->DeInit();
    // The windows the plug-in closed are deleted on idle; they must go while their plug-in still exists.
    DeletePendingObjects();
    m_loader.Destroy();
}

void HostApp::SaveSettings() {
    if (!m_settings)
        return;
    wxString error;
    if (!m_settings->Save(&error))
        PrintError(wxString::Format(_("cannot save the settings: %s"), error));
}

int HostApp::OnExit() {
    ShutDownPlugin();
    SaveSettings();
    m_services.SetConfig(nullptr);
    ServiceProvider::Install(nullptr);
    m_settings.reset();
    return wxApp::OnExit();
}
