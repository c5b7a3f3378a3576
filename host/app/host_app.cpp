// SPDX-License-Identifier: GPL-2.0-or-later
// Start-up and shut-down of the stand-in host: options, translations, settings, the plug-in's lifecycle.
#include "host_app.h"

#include <sys/stat.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgout.h>
#include <wx/stdpaths.h>
#include <wx/strconv.h>
#include <wx/translation.h>
#include <wx/weakref.h>

#include "runtime/one_line_log.h"
#include "runtime/screen_visual.h"
#include "scripting/host_command_line.h"
#include "traffic/gpsfake_replay.h"
#include "ui/main_frame.h"

wxIMPLEMENT_APP_NO_MAIN(HostApp);

namespace {

// Set when the toolkit found no display to open: the run ends with a status of its own.
bool noDisplay = false;

// The signals that ask a program to end.
const int kQuitSignals[] = {SIGTERM, SIGINT, SIGHUP};
constexpr int kSignalBase = 128;

// A file name is bytes, whatever the locale says: text is taken as UTF-8, and each byte that is not UTF-8 becomes a
// character of its own (in Unicode's private use area) that goes back to the file system, or into a message, as the
// same byte. The toolkit's own conversion of file names follows the locale: under LC_ALL=C it made "Bjørn" into a
// new folder "BjÃ¸rn".
wxMBConv& ByteExact() {
    static wxMBConvUTF8 conversion(wxMBConvUTF8::MAP_INVALID_UTF8_TO_PUA);
    return conversion;
}

// The host's arguments as given, read before the toolkit: it converts them in the locale's encoding and drops one
// it cannot convert, shifting those after it. The toolkit is given the program's name alone.
class Arguments {
public:
    void Take(int argc, char** argv) {
        m_texts.clear();
        for (int i = 0; i < argc; ++i)
            m_texts.emplace_back(wxString(argv[i], ByteExact()).ToStdWstring());
        m_pointers.clear();
        for (std::wstring& text : m_texts)
            m_pointers.push_back(text.data());
    }
    void GiveTo(wxCmdLineParser& parser) { parser.SetCmdLine(static_cast<int>(m_pointers.size()), m_pointers.data()); }

private:
    std::vector<std::wstring> m_texts;
    std::vector<wxChar*> m_pointers;
};

Arguments& GivenArguments() {
    static Arguments arguments;
    return arguments;
}

void PrintError(const wxString& message) {
    // File names in it come out as the bytes they were given as.
    const wxScopedCharBuffer bytes = message.mb_str(ByteExact());
    std::fprintf(stderr, "skarvo-host: %s\n", bytes.data() != nullptr ? bytes.data() : "");
}

// Why `file` cannot be written; empty when it is worth a try.
wxString WhyNotWritable(const wxString& file) {
    if (wxFileName::DirExists(file))
        return _("it is a folder");
    const wxString folder = wxFileName(file).GetPath().empty() ? wxString(".") : wxFileName(file).GetPath();
    if (wxFileName::FileExists(folder))
        return wxString::Format(_("%s is a file, not a folder"), folder);
    if (!wxFileName::DirExists(folder))
        return wxString::Format(_("the folder %s does not exist"), folder);
    if (!wxFileName::IsDirWritable(folder))
        return wxString::Format(_("the folder %s is not writable"), folder);
    return wxEmptyString;
}

// Why the recording `file` cannot be read; empty when it can.
wxString WhyNotReadable(const wxString& file) {
    if (wxFileName::DirExists(file))
        return _("it is a folder");
    struct stat info = {};
    if (stat(static_cast<const char*>(file.fn_str()), &info) != 0)
        return _("there is no such file");
    // A FIFO or a device would feed the replay for ever, or not at all.
    if (!S_ISREG(info.st_mode))
        return _("it is not a regular file");
    if (!wxFileName::IsFileReadable(file))
        return _("it is not readable");
    return wxEmptyString;
}

// Keeps what the command-line parser would print, so that it can be said in the host's own one line.
class KeptMessage : public wxMessageOutput {
public:
    wxString text;

protected:
    void Output(const wxString& str) override { text += str; }
};

// --help and bad options are answered before the toolkit starts, which needs a display. Returns the exit status
// when the run ends here, -1 when the host is to start.
int AnswerBeforeTheToolkit() {
    wxCmdLineParser parser;
    GivenArguments().GiveTo(parser);
    HostCommandLine::Describe(parser);
    KeptMessage kept;
    wxMessageOutput* const previous = wxMessageOutput::Set(&kept);
    const int parsed = parser.Parse(false);
    wxMessageOutput::Set(previous);
    if (parsed == -1) {
        std::fputs(static_cast<const char*>(parser.GetUsageString().utf8_str()), stdout);
        return kExitOk;
    }
    wxString error = kept.text.Strip(wxString::both);
    HostOptions options;
    if (parsed == 0 && HostCommandLine::Read(parser, &options, &error))
        return -1;
    error.Replace("\n", "; ");
    PrintError(wxString::Format(_("%s (see --help)"), error));
    return kExitUsage;
}

} // namespace

int main(int argc, char** argv) {
    // File names on the command line are in the environment's encoding.
    std::setlocale(LC_CTYPE, "");
    wxConvFileName = &ByteExact();
    GivenArguments().Take(argc, argv);
    const int answered = AnswerBeforeTheToolkit();
    if (answered >= 0)
        return answered;
    int count = argc > 0 ? 1 : 0;
    const int code = wxEntry(count, argv);
    return noDisplay ? kExitNoDisplay : code;
}

bool HostApp::Initialize(int& count, wxChar** arguments) {
    bool initialized = false;
    {
        const ScreenVisual visual;
        // The toolkit's own words come with a time stamp; ours say it in one line.
        const wxLogNull quiet;
        initialized = wxApp::Initialize(count, arguments);
    }
    // The toolkit chose its own conversion of file names from the locale.
    wxConvFileName = &ByteExact();
    if (!initialized) {
        noDisplay = true;
        wxString display;
        if (!wxGetEnv("DISPLAY", &display) || display.empty())
            wxGetEnv("WAYLAND_DISPLAY", &display);
        PrintError(display.empty() ? _("no display to open: DISPLAY is not set (xvfb-run gives a virtual one)")
                                   : wxString::Format(_("cannot open the display %s"), display));
    }
    return initialized;
}

void HostApp::OnQuitSignal(int signal) {
    wxGetApp().QuitAsAsked(signal);
}

void HostApp::QuitAsAsked(int signal) {
    // A second signal ends the host at once, should the orderly end hang. The toolkit's own table of handlers
    // must not change while it calls this one.
    if (m_quitAsked) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    m_quitAsked = true;
    m_exitCode = kSignalBase + signal;
    auto* const frame = wxDynamicCast(GetTopWindow(), MainFrame);
    if (frame == nullptr) {
        ExitMainLoop();
        return;
    }
    // A dialog's own loop must end first, or the main window would go while the dialog still runs on it.
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* const dialog = dynamic_cast<wxDialog*>(window); dialog != nullptr && dialog->IsModal())
            dialog->EndModal(wxID_CANCEL);
    frame->CallAfter([frame] { frame->Close(true); });
}

void HostApp::OnInitCmdLine(wxCmdLineParser& parser) {
    HostCommandLine::Describe(parser);
}

bool HostApp::OnCmdLineParsed(wxCmdLineParser& parser) {
    if (!wxApp::OnCmdLineParsed(parser))
        return false;
    m_layout = InstallLayout::ForExecutable(wxStandardPaths::Get().GetExecutablePath());
    // The arguments themselves, as main read them: the toolkit was given none.
    wxCmdLineParser given;
    GivenArguments().GiveTo(given);
    HostCommandLine::Describe(given);
    wxString error;
    if (given.Parse(false) != 0 || !HostCommandLine::Read(given, &m_options, &error)) {
        PrintError(error);
        return false;
    }
    if (m_options.pluginPath.empty())
        m_options.pluginPath = m_layout.DefaultPlugin();
    if (m_options.configPath.empty())
        m_options.configPath = HostSettings::DefaultPath();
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

void HostApp::Fail(int code, const wxString& message) {
    PrintError(message);
    m_exitCode = code;
    m_failed = true;
}

bool HostApp::OnInit() {
    // A failed start still returns true: OnRun then hands the exit code back, and wx cleans up as after a run.
    if (!wxApp::OnInit()) {
        m_exitCode = kExitUsage;
        m_failed = true;
        return true;
    }
    PrepareTheProcess();
    if (!CheckTheNamedFiles() || !OpenTheSettings())
        return true;
    MainFrame* const frame = CreateTheWindow();
    if (frame == nullptr)
        return true;
    WarnAboutTheInputs(frame);
    if (!LoadThePlugin(frame))
        return true;
    StartTheRun(frame);
    return true;
}

bool HostApp::Scripted() const {
    return !m_options.screenshotFile.empty();
}

void HostApp::PrepareTheProcess() {
    // Before anything that takes time, above all the replay's gpsfake: a signal sent once that is seen running
    // would otherwise meet the disposition the host was started with, which for SIGINT in a job a script put in
    // the background is "ignored". The toolkit hands the signal on from its event loop, once the window is there.
    for (const int signal : kQuitSignals)
        SetSignalHandler(signal, &HostApp::OnQuitSignal);
    OneLineLog::Install();
    // Plug-ins decode their pictures when they are loaded, so the PNG handler must come first.
    wxImage::AddHandler(new wxPNGHandler);
    SetUpTranslations();
}

bool HostApp::CheckTheNamedFiles() {
    if (Scripted()) {
        // Found out now, not after the wait for the screenshot.
        const wxString shot = WhyNotWritable(m_options.screenshotFile);
        if (!shot.empty()) {
            Fail(kExitScreenshotFailed,
                 wxString::Format(_("Cannot write the screenshot %s: %s."), m_options.screenshotFile, shot));
            return false;
        }
        const wxString report = m_options.reportFile.empty() ? wxString() : WhyNotWritable(m_options.reportFile);
        if (!report.empty()) {
            Fail(kExitScreenshotFailed,
                 wxString::Format(_("Cannot write the report %s: %s."), m_options.reportFile, report));
            return false;
        }
    }
    if (!m_options.replayFile.empty()) {
        const wxString why = WhyNotReadable(m_options.replayFile);
        if (!why.empty()) {
            Fail(kExitReplayUnreadable,
                 wxString::Format(_("Cannot read the recording %s: %s."), m_options.replayFile, why));
            return false;
        }
    }
    return true;
}

bool HostApp::OpenTheSettings() {
    m_settings = std::make_unique<HostSettings>(m_options.configPath);
    if (!m_settings->Refusal().empty()) {
        const wxString why = m_settings->Refusal();
        m_settings.reset();
        Fail(kExitSettingsUnusable,
             wxString::Format(_("Cannot use the settings file %s: %s."), m_options.configPath, why));
        return false;
    }
    m_services.SetConfig(&m_settings->Config());
    ServiceProvider::Install(&m_services);
    return true;
}

MainFrame* HostApp::CreateTheWindow() {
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
        Fail(kExitUsage, _("cannot create the main window"));
        return nullptr;
    }
    if (!Scripted()) {
        // Only while the window is there to show it.
        const wxWeakRef<MainFrame> window(frame);
        OneLineLog::SetEcho([window](const wxString& message) {
            if (window && !window->IsBeingDeleted())
                window->ShowToolkitMessage(message);
        });
    }
    return frame;
}

void HostApp::WarnAboutTheInputs(MainFrame* frame) const {
    if (m_settings->ReadOnly() && !m_settings->ReadOnlyFolder().empty())
        frame->Warn(wxString::Format(_("The settings file %s cannot be replaced, as its folder %s is not writable: "
                                       "the settings are read from it, but changes are not saved."),
                                     m_settings->Path(), m_settings->ReadOnlyFolder()));
    else if (m_settings->ReadOnly())
        frame->Warn(wxString::Format(_("The settings file %s is read-only: the settings are read from it, but changes "
                                       "are not saved."),
                                     m_settings->Path()));
    else if (!m_settings->Problem().empty())
        frame->Warn(wxString::Format(_("The settings file %s could not be read (%s). Running with default settings; "
                                       "the file is left as it is and nothing is saved to it."),
                                     m_settings->Path(), m_settings->Problem()));

    if (!m_options.replayFile.empty() && !GpsfakeReplay::HoldsSentence(std::string(m_options.replayFile.fn_str())))
        frame->Warn(wxString::Format(_("The recording %s holds no NMEA or AIS sentence with a valid checksum: "
                                       "its replay brings no own ship and no targets."),
                                     m_options.replayFile));
}

bool HostApp::LoadThePlugin(MainFrame* frame) {
    if (m_loader.Load(m_options.pluginPath, &m_services))
        return true;
    OneLineLog::SetEcho(nullptr);
    frame->Destroy();
    m_pluginDown = true;
    switch (m_loader.LastFailure()) {
    case PluginLoader::Failure::kNoEntryPoints:
        Fail(kExitNotAPlugin, m_loader.Error());
        break;
    case PluginLoader::Failure::kUnsupportedVersion:
        Fail(kExitUnsupportedVersion, m_loader.Error());
        break;
    default:
        Fail(kExitPluginMissing, m_loader.Error());
        break;
    }
    return false;
}

void HostApp::StartTheRun(MainFrame* frame) {
    frame->StartTraffic();
    // A client size given before the first show keeps the toolkit from realising the window 2 pixels wide while
    // it waits for the window manager's frame extents: the toolbar warned on stderr then, and the window manager
    // placed the window where it liked instead of where it was asked.
    frame->SetClientSize(frame->GetClientSize());
    frame->Show();
    m_loader.Plugin()->Init();
    for (const wxString& message :
         m_layout.MissingCatalogMessages(m_services.Catalogs(), m_options.language, wxTranslations::Get()))
        frame->Warn(message);
    frame->StartRunning();
    SetTopWindow(frame);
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
    // Saved when the window closes and again on the way out: a failure is said once.
    if (!m_settings->Save(&error) && !m_saveFailureSaid) {
        PrintError(wxString::Format(_("cannot save the settings: %s"), error));
        m_saveFailureSaid = true;
    }
}

int HostApp::OnExit() {
    OneLineLog::SetEcho(nullptr);
    ShutDownPlugin();
    SaveSettings();
    m_services.SetConfig(nullptr);
    ServiceProvider::Install(nullptr);
    m_settings.reset();
    return wxApp::OnExit();
}
