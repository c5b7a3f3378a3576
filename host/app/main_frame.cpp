// SPDX-License-Identifier: GPL-2.0-or-later
// The main window and the host's run loop around the plug-in.
#include "main_frame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/control.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/infobar.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/stopwatch.h>
#include <wx/toolbar.h>
#include <wx/translation.h>

#include "ais_sentence.h"
#include "ais_settings_dialog.h"
#include "chart_view.h"
#include "gpsd_source.h"
#include "gpsfake_replay.h"
#include "host/host_services.h"
#include "host_app.h"
#include "traffic_scenario.h"
#include "window_capture.h"

namespace {

// The three scheme ids must stay adjacent and in this order, because the event table routes them
// as a range from day to night. Starting above wxID_HIGHEST keeps the list clear of the stock ids
// and of the plug-in tool range.
enum {
    ID_PREFERENCES = wxID_HIGHEST + 1,
    ID_AIS_SETTINGS,
    ID_SCHEME_DAY,
    ID_SCHEME_DUSK,
    ID_SCHEME_NIGHT,
    ID_ZOOM_IN,
    ID_ZOOM_OUT,
    ID_CLOCK,
    ID_SCREENSHOT,
    ID_CHART,
};

// Plug-in tools get their ids from the host's counter, which starts here.
constexpr int kFirstPluginToolId = 1000;
// The event table forwards ids up to and including this one; AddPluginTool() ignores tools outside
// the range, since their clicks would go nowhere.
constexpr int kLastPluginToolId = 1999;
// Sets the pace of OnClock(): four ticks a second, which also bounds how soon a due reconnection
// is noticed.
constexpr int kClockMilliseconds = 250;
constexpr double kReconnectSeconds = 5.0;
// While a replay's gpsd starts up, connection failures are expected.
constexpr double kReplayStartupSeconds = 8.0;
// As long as one clock tick, so that during startup a failed connection is tried again almost at
// once.
constexpr double kReplayRetrySeconds = 0.25;
// The radar window's range selector and north-up switch, by their window identifiers.
constexpr int kRadarRangeId = 10001;
constexpr int kRadarNorthUpId = 10002;
constexpr int kRadarPanelId = 10005;

const wxString kHostPath = "/Host";

// Inverse of MenuOfScheme(); ids other than dusk and night count as day.
PI_ColorScheme SchemeOfMenu(int id) {
    switch (id) {
    case ID_SCHEME_DUSK:
        return PI_GLOBAL_COLOR_SCHEME_DUSK;
    case ID_SCHEME_NIGHT:
        return PI_GLOBAL_COLOR_SCHEME_NIGHT;
    default:
        return PI_GLOBAL_COLOR_SCHEME_DAY;
    }
}

// Used to tick the radio item that matches a scheme not chosen through the menu. Values other than
// dusk and night select the day item.
int MenuOfScheme(PI_ColorScheme scheme) {
    switch (scheme) {
    case PI_GLOBAL_COLOR_SCHEME_DUSK:
        return ID_SCHEME_DUSK;
    case PI_GLOBAL_COLOR_SCHEME_NIGHT:
        return ID_SCHEME_NIGHT;
    default:
        return ID_SCHEME_DAY;
    }
}

const char* SchemeName(PI_ColorScheme scheme) {
    switch (scheme) {
    case PI_GLOBAL_COLOR_SCHEME_DUSK:
        return "dusk";
    case PI_GLOBAL_COLOR_SCHEME_NIGHT:
        return "night";
    default:
        return "day";
    }
}

// The main window's file name for a screenshot FILE: FILE with "-main" before its extension.
wxString MainWindowFile(const wxString& file) {
    // "shots/radar.png" becomes "shots/radar-main.png", and "radar" without an extension becomes
    // "radar-main.png".
    wxFileName name(file);
    name.SetName(name.GetName() + "-main");
    if (!name.HasExt())
        name.SetExt("png");
    return name.GetFullPath();
}

// The scope canvas: the largest window on the radar window's panel that is not a control.
wxWindow* FindRadarCanvas(wxWindow* radar) {
    // The search goes by window identifier and descends through nested children, so the panel need
    // not be a direct child of the radar window.
    wxWindow* const panel = radar->FindWindow(kRadarPanelId);
    if (panel == nullptr)
        return nullptr;
    wxWindow* canvas = nullptr;
    // Starting from zero with a strict comparison leaves out children without area, and the first
    // of two equally large ones wins.
    int largest = 0;
    for (wxWindow* child : panel->GetChildren()) {
        // IsKindOf, not wxDynamicCast: that one static-casts before it checks.
        if (child->IsKindOf(wxCLASSINFO(wxControl)))
            continue;
        const wxSize size = child->GetSize();
        if (size.x * size.y > largest) {
            largest = size.x * size.y;
            canvas = child;
        }
    }
    return canvas;
}

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(MainFrame, wxFrame)
    EVT_CLOSE(MainFrame::OnClose)
    EVT_MENU(wxID_EXIT, MainFrame::OnQuit)
    EVT_MENU(ID_PREFERENCES, MainFrame::OnPreferences)
    EVT_MENU(ID_AIS_SETTINGS, MainFrame::OnAisSettings)
    EVT_MENU_RANGE(ID_SCHEME_DAY, ID_SCHEME_NIGHT, MainFrame::OnScheme)
    EVT_MENU(ID_ZOOM_IN, MainFrame::OnZoom)
    EVT_MENU(ID_ZOOM_OUT, MainFrame::OnZoom)
    EVT_MENU(wxID_ABOUT, MainFrame::OnAbout)
    EVT_TOOL_RANGE(kFirstPluginToolId, kLastPluginToolId, MainFrame::OnPluginTool)
    EVT_TIMER(ID_CLOCK, MainFrame::OnClock)
    EVT_TIMER(ID_SCREENSHOT, MainFrame::OnScreenshotTimer)
wxEND_EVENT_TABLE();
// clang-format on

MainFrame::MainFrame() : m_clock(this, ID_CLOCK), m_screenshotTimer(this, ID_SCREENSHOT) {}

// The hooks capture this frame, so they must not outlive it. OnClose() clears them too, but a
// frame destroyed without a close event gets here with them still set, and chartWindow is cleared
// here alone.
MainFrame::~MainFrame() {
    HostStandIn& host = HostStandIn::Get();
    host.onToolInserted = nullptr;
    host.onToolRemoved = nullptr;
    host.targetSource = nullptr;
    host.chartWindow = nullptr;
}

// The application pointer is stored first because LoadAlarmLimits(), called at the end, reads the
// settings through it.
bool MainFrame::Create(HostApp* app) {
    m_app = app;
    if (!wxFrame::Create(nullptr, wxID_ANY, _("Orvenna stand-in host"), wxPoint(400, 40), wxSize(760, 620)))
        return false;
    // Zero point of Now(), and so of every time passed to the tracker, the scenario and the gpsd
    // source.
    m_startMillis = static_cast<long>(wxGetLocalTimeMillis().GetValue());

    BuildMenus();
    m_toolBar = CreateToolBar(wxTB_HORIZONTAL | wxTB_TEXT | wxTB_FLAT);
    // The bar starts without tools; adding or removing one later needs another Realize() to show.
    m_toolBar->Realize();
    // Field 0 holds own ship and target count, field 1 the source of the traffic.
    CreateStatusBar(2);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_infoBar = new wxInfoBar(this);
    sizer->Add(m_infoBar, 0, wxEXPAND);
    m_chart = new ChartView;
    m_chart->Create(this, ID_CHART);
    // Both are passed by address, once, and later ticks merely refresh the window. They are
    // members of this frame, so their addresses stay the same for its lifetime.
    m_chart->SetPicture(&m_ownShip, &m_snapshots);
    sizer->Add(m_chart, 1, wxEXPAND);
    SetSizer(sizer);

    HostStandIn::Get().chartWindow = m_chart;
    // Must follow the creation of the toolbar, which the tool hooks use.
    InstallHooks();
    LoadAlarmLimits();
    return true;
}

void MainFrame::BuildMenus() {
    auto* file = new wxMenu;
    file->Append(wxID_EXIT, _("&Quit\tCtrl+Q"));

    auto* view = new wxMenu;
    // TRANSLATORS: colour schemes of the chart plotter, for daylight, dusk and night.
    view->AppendRadioItem(ID_SCHEME_DAY, _("&Day colours"));
    // Adjacent radio items form one group, so an ordinary item or a separator placed between them
    // would split it.
    view->AppendRadioItem(ID_SCHEME_DUSK, _("D&usk colours"));
    view->AppendRadioItem(ID_SCHEME_NIGHT, _("&Night colours"));
    view->AppendSeparator();
    view->Append(ID_ZOOM_IN, _("Zoom &in\t+"));
    view->Append(ID_ZOOM_OUT, _("Zoom &out\t-"));

    auto* settings = new wxMenu;
    settings->Append(ID_AIS_SETTINGS, _("&AIS display settings..."));
    settings->Append(ID_PREFERENCES, _("&Plug-in preferences..."));

    auto* help = new wxMenu;
    help->Append(wxID_ABOUT, _("&About"));

    // The bar takes ownership of the appended menus and the frame takes ownership of the bar,
    // hence no deletes here.
    auto* bar = new wxMenuBar;
    bar->Append(file, _("&File"));
    bar->Append(view, _("&View"));
    bar->Append(settings, _("&Settings"));
    bar->Append(help, _("&Help"));
    SetMenuBar(bar);
}

void MainFrame::InstallHooks() {
    HostStandIn& host = HostStandIn::Get();
    host.onToolInserted = [this](const InsertedTool& tool) { AddPluginTool(tool); };
    host.onToolRemoved = [this](int id) { RemovePluginTool(id); };
    // Each call builds a new array with its own copies of the records, so a later recomputation of
    // m_snapshots cannot change a list already handed out. No pointer to the array or the copies
    // is kept here; releasing them falls to the receiver.
    host.targetSource = [this]() {
        auto* array = new AisTargetArray;
        const std::vector<AisTargetSnapshot>& records = Snapshots();
        array->Alloc(records.size());
        for (const AisTargetSnapshot& record : records)
            array->Add(new AisTargetSnapshot(record));
        return array;
    };
}

void MainFrame::AddPluginTool(const InsertedTool& tool) {
    if (tool.id < kFirstPluginToolId || tool.id > kLastPluginToolId)
        return;
    // The toolbar shows text under its buttons, so the short help stands in for an empty label.
    const wxString label = tool.label.empty() ? tool.shortHelp : tool.label;
    // A tool without a usable bitmap still gets a button, with a 32 by 32 bitmap in its place,
    // because AddTool() needs a valid one.
    const wxBitmap bitmap = tool.bitmap != nullptr && tool.bitmap->IsOk() ? *tool.bitmap : wxBitmap(32, 32);
    const wxBitmap rollover =
        tool.bitmapRollover != nullptr && tool.bitmapRollover->IsOk() ? *tool.bitmapRollover : wxNullBitmap;
    m_toolBar->AddTool(tool.id, label, bitmap, rollover, wxITEM_NORMAL, tool.shortHelp, tool.longHelp);
    m_toolBar->Realize();
    Layout();
}

void MainFrame::RemovePluginTool(int id) {
    // Covers tools that AddPluginTool() turned away as well as ids removed before.
    if (m_toolBar->FindById(id) == nullptr)
        return;
    m_toolBar->DeleteTool(id);
    m_toolBar->Realize();
    Layout();
}

// Sends the same kind of event as a click and processes it before returning, so the plug-in's
// callback has run by then. The result tells that the index exists, not that the plug-in reacted.
bool MainFrame::PressTool(std::size_t index) {
    const HostStandIn& host = HostStandIn::Get();
    if (index >= host.tools.size())
        return false;
    wxCommandEvent press(wxEVT_TOOL, host.tools[index].id);
    press.SetEventObject(m_toolBar);
    ProcessWindowEvent(press);
    return true;
}

void MainFrame::OnPluginTool(wxCommandEvent& event) {
    // Copied: the callback may add or remove tools.
    const std::vector<InsertedTool> tools = HostStandIn::Get().tools;
    // The first tool with this id and a plug-in behind it gets the click; the search stops there.
    for (const InsertedTool& tool : tools) {
        if (tool.id == event.GetId() && tool.plugin != nullptr) {
            tool.plugin->OnToolbarToolCallback(tool.id);
            return;
        }
    }
}

void MainFrame::Warn(const wxString& message) {
    std::fprintf(stderr, "skarvo-host: %s\n", static_cast<const char*>(message.utf8_str()));
    m_infoBar->ShowMessage(message, wxICON_WARNING);
}

// Called at startup and after the AIS settings change. The records depend on these limits, so the
// cached list is marked stale.
void MainFrame::LoadAlarmLimits() {
    const AisSettings settings = AisSettings::Load(m_app->Settings().Config());
    m_tracker.limits.cpaNm = settings.cpaNm;
    m_tracker.limits.tcpaMinutes = settings.tcpaMinutes;
    m_snapshotsDirty = true;
}

// Seconds since Create(): 12500 ms after the start gives 12.5. It follows the wall clock, so a
// change of the system time moves it too.
double MainFrame::Now() const {
    return (static_cast<long>(wxGetLocalTimeMillis().GetValue()) - m_startMillis) / 1000.0;
}

// Recomputes at most once per change, however many readers ask. The reference is to the member
// itself, so its contents change with the next recomputation; keep a copy to hold on to a moment.
const std::vector<AisTargetSnapshot>& MainFrame::Snapshots() {
    if (m_snapshotsDirty) {
        m_snapshots = m_tracker.Snapshots(Now());
        m_snapshotsDirty = false;
    }
    return m_snapshots;
}

// At most one source is set up: a replay file takes precedence over a gpsd address, and built-in
// traffic runs when neither is given. OnClock() tells them apart by which pointer is set.
void MainFrame::StartTraffic() {
    const HostOptions& options = m_app->Options();
    if (!options.replayFile.empty()) {
        const int port = GpsfakeReplay::FreeLoopbackPort();
        m_replay = std::make_unique<GpsfakeReplay>();
        std::string error;
        // A port of 0 means that none was found; Start() is then skipped and leaves no error text,
        // which is why the message picks its own reason.
        if (port == 0 || !m_replay->Start(std::string(options.replayFile.utf8_str()), port, false, &error)) {
            Warn(wxString::Format(_("Cannot replay %s: %s. Running without traffic."), options.replayFile,
                                  port == 0 ? _("no free loopback port") : wxString(error)));
            m_replay.reset();
            return;
        }
        m_gpsdHost = "127.0.0.1";
        m_gpsdPort = std::to_string(port);
        m_gpsd = std::make_unique<GpsdSource>();
        // The replay's gpsd may not be listening yet. Started at 1.0 s, failures stay quiet and
        // are retried quickly until 9.0 s.
        m_quietConnectUntil = Now() + kReplayStartupSeconds;
        ConnectGpsd(true);
    } else if (!options.gpsdAddress.empty()) {
        m_gpsd = std::make_unique<GpsdSource>();
        if (!GpsdSource::ParseAddress(std::string(options.gpsdAddress.utf8_str()), &m_gpsdHost, &m_gpsdPort)) {
            Warn(wxString::Format(_("Not a gpsd address: \"%s\" (expected HOST:PORT). Running without traffic."),
                                  options.gpsdAddress));
            // With the source gone, OnClock() has nothing to poll and will not keep trying an
            // address that could not be parsed.
            m_gpsd.reset();
            return;
        }
        // A server the user named should already be up, so the very first failure is shown.
        ConnectGpsd(false);
    } else {
        m_scenario = std::make_unique<TrafficScenario>(static_cast<int>(options.targetCount));
        m_scenario->Start(Now(), m_ownShip, m_tracker);
    }
    m_snapshotsDirty = true;
}

// Makes one attempt and, on failure, schedules the next through m_nextConnectSeconds, which
// OnClock() watches. The caller must have created m_gpsd and set host and port.
void MainFrame::ConnectGpsd(bool quietly) {
    std::string error;
    const wxString address = wxString::FromUTF8(m_gpsdHost + ":" + m_gpsdPort);
    if (m_gpsd->Connect(m_gpsdHost, m_gpsdPort, &error)) {
        // The bar is dismissed only if a gpsd warning was raised, so that an unrelated warning is
        // not removed by an ordinary first connection.
        if (m_gpsdWarned) {
            m_infoBar->Dismiss();
            m_gpsdWarned = false;
        }
        SetStatusText(wxString::Format(_("Connected to gpsd at %s"), address), 1);
        return;
    }
    // A failure at 3.0 s inside the replay's quiet period is due again at 3.25 s; outside it the
    // next attempt would be at 8.0 s.
    const double retry = Now() < m_quietConnectUntil ? kReplayRetrySeconds : kReconnectSeconds;
    m_nextConnectSeconds = Now() + retry;
    // One warning per outage: m_gpsdWarned stays set until a connection succeeds, so the retries
    // do not repeat it.
    if (!quietly && !m_gpsdWarned) {
        Warn(wxString::Format(_("Cannot connect to gpsd at %s: %s. Running without traffic; retrying every %g s."),
                              address, wxString::FromUTF8(error), kReconnectSeconds));
        m_gpsdWarned = true;
    }
}

void MainFrame::StartRunning() {
    const HostOptions& options = m_app->Options();
    // A scheme given in the options wins over the stored one. It also remains as the fallback when
    // the stored number is out of range.
    PI_ColorScheme scheme = options.scheme;
    if (!options.schemeGiven) {
        wxConfigBase& config = m_app->Settings().Config();
        // The configuration object is shared and its current path is part of its state, so the
        // path is put back after reading.
        const wxString previous = config.GetPath();
        config.SetPath(kHostPath);
        long stored = PI_GLOBAL_COLOR_SCHEME_DAY;
        config.Read("ColourScheme", &stored, stored);
        config.SetPath(previous);
        if (stored >= PI_GLOBAL_COLOR_SCHEME_DAY && stored <= PI_GLOBAL_COLOR_SCHEME_NIGHT)
            scheme = static_cast<PI_ColorScheme>(stored);
    }
    ApplyScheme(scheme);
    // Check() ticks the item without sending a menu event, so the scheme is not applied a second
    // time.
    GetMenuBar()->Check(MenuOfScheme(scheme), true);

    SendPositionFix();
    UpdateStatus();
    // Started after the scheme and the first fix have gone out, so the first tick finds the
    // plug-in already supplied with both.
    m_clock.Start(kClockMilliseconds);
    if (options.openRadar && !PressTool(0))
        Warn(_("The plug-in installed no toolbar tool to open its window with."));
    // 2.5 s becomes 2500 ms; a delay of zero is raised to 1 ms so that the timer still gets a
    // positive interval.
    if (!options.screenshotFile.empty())
        m_screenshotTimer.StartOnce(std::max(1, static_cast<int>(options.screenshotAfterSeconds * 1000.0)));
}

void MainFrame::ApplyScheme(PI_ColorScheme scheme) {
    HostStandIn& host = HostStandIn::Get();
    // Set before the calls below, so that whatever they trigger already reads the new scheme from
    // the host.
    host.scheme = scheme;
    DimeWindow(this);
    m_chart->SetScheme(scheme);
    Refresh();
    // The plug-in may be absent; the host's own windows change colour all the same.
    if (orvenna_plugin* plugin = m_app->Loader().Plugin())
        plugin->SetColorScheme(scheme);

    wxConfigBase& config = m_app->Settings().Config();
    const wxString previous = config.GetPath();
    config.SetPath(kHostPath);
    // This changes the store in memory; the file follows with the next SaveSettings(), at the
    // latest when the window closes.
    config.Write("ColourScheme", static_cast<long>(scheme));
    config.SetPath(previous);
}

void MainFrame::SendPositionFix() {
    orvenna_plugin* const plugin = m_app->Loader().Plugin();
    // Before the first fix there is no position to report, and nothing is sent in its place.
    if (plugin == nullptr || !m_ownShip.hasFix)
        return;
    PlugIn_Position_Fix fix = m_ownShip.Fix();
    // Only new fixes are news; the time stamp alone does not make one.
    if (m_fixSent && fix.lat == m_lastFix.lat && fix.lon == m_lastFix.lon && fix.cog == m_lastFix.cog &&
        fix.sog == m_lastFix.sog)
        return;
    // Remembered before the plug-in is called, so the next comparison is against the fix it was
    // given last. m_fixSent lets the first fix through even if it equals the zeroed m_lastFix.
    m_lastFix = fix;
    m_fixSent = true;
    plugin->SetPositionFix(fix);
}

void MainFrame::SendReports(const std::vector<int>& mmsis) {
    orvenna_plugin* const plugin = m_app->Loader().Plugin();
    if (plugin == nullptr)
        return;
    for (const int mmsi : mmsis) {
        const TrackedTarget* target = m_tracker.Find(mmsi);
        // A target reported in this tick may already be gone, since OnClock() expires old ones
        // before the reports are sent.
        if (target == nullptr)
            continue;
        wxString sentence = wxString::FromUTF8(AisSentence::Encode(*target));
        plugin->SetAISSentence(sentence);
    }
}

// One tick: advance or poll the source, mark the records stale, send the fix and then the reports,
// and repaint. The fix goes first so that the plug-in knows the own ship's new position when the
// target sentences arrive.
void MainFrame::OnClock(wxTimerEvent&) {
    if (m_shuttingDown)
        return;
    const double now = Now();
    std::vector<int> reported;
    bool ownShipChanged = false;
    // Built-in traffic reports the own ship as changed on every tick; SendPositionFix() drops the
    // fixes that are equal to the last.
    if (m_scenario) {
        reported = m_scenario->Advance(now, m_ownShip, m_tracker);
        ownShipChanged = true;
    } else if (m_gpsd) {
        // The attempt runs inside the tick, and stays quiet as long as the replay's startup period
        // lasts.
        if (!m_gpsd->Connected() && now >= m_nextConnectSeconds)
            ConnectGpsd(now < m_quietConnectUntil);
        const GpsdSource::Batch batch = m_gpsd->Poll(now, m_ownShip, m_tracker);
        reported = batch.reported;
        ownShipChanged = batch.ownShipChanged;
        if (batch.lost) {
            Warn(wxString::Format(_("The connection to gpsd at %s was lost; retrying every %g s."),
                                  wxString::FromUTF8(m_gpsdHost + ":" + m_gpsdPort), kReconnectSeconds));
            // The warning above covers this outage: failed retries now stay silent, and the next
            // successful connection dismisses the bar.
            m_gpsdWarned = true;
            m_nextConnectSeconds = now + kReconnectSeconds;
        }
        // Done here for gpsd traffic alone; the scenario branch leaves the tracker to
        // TrafficScenario.
        m_tracker.Expire(now);
    }
    // Ages change every tick, so the records are always recomputed before anyone reads them.
    m_snapshotsDirty = true;
    if (ownShipChanged)
        SendPositionFix();
    SendReports(reported);
    m_chart->Refresh();
    UpdateStatus();
}

// Runs every tick but leaves field 1 alone for gpsd, where ConnectGpsd() writes the text after a
// successful connection.
void MainFrame::UpdateStatus() {
    const std::size_t count = m_tracker.Targets().size();
    wxString text;
    if (m_ownShip.hasFix)
        text =
            wxString::Format(_("Own ship %.4f %.4f, course %.0f, %.1f kn; %zu targets"), m_ownShip.position.latDeg,
                             m_ownShip.position.lonDeg, m_ownShip.motion.courseDeg, m_ownShip.motion.speedKnots, count);
    else
        text = wxString::Format(_("No own-ship fix yet; %zu targets"), count);
    SetStatusText(text, 0);
    if (m_scenario)
        SetStatusText(_("Built-in traffic"), 1);
}

void MainFrame::OnPreferences(wxCommandEvent&) {
    if (orvenna_plugin* plugin = m_app->Loader().Plugin()) {
        plugin->ShowPreferencesDialog(this);
        // Writes the file right after the dialog, so that changes made to the host's store do not
        // wait for the window to close.
        m_app->SaveSettings();
    }
}

void MainFrame::OnAisSettings(wxCommandEvent&) {
    AisSettingsDialog dialog;
    if (!dialog.Create(this, AisSettings::Load(m_app->Settings().Config())))
        return;
    DimeWindow(&dialog);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // The order matters: the values go into the store, the store to the file, and
    // LoadAlarmLimits() then reads the store again. Loading earlier would bring back the old
    // limits.
    dialog.Values().Save(m_app->Settings().Config());
    m_app->SaveSettings();
    LoadAlarmLimits();
    // Plug-ins read the display settings on their next repaint.
    RequestRefresh(m_chart);
    for (wxWindow* window : wxTopLevelWindows)
        if (window != this)
            window->Refresh();
}

void MainFrame::OnScheme(wxCommandEvent& event) {
    ApplyScheme(SchemeOfMenu(event.GetId()));
}

void MainFrame::OnZoom(wxCommandEvent& event) {
    // A negative step zooms in and a positive one zooms out.
    m_chart->Zoom(event.GetId() == ID_ZOOM_IN ? -1 : 1);
}

void MainFrame::OnAbout(wxCommandEvent&) {
    orvenna_plugin* const plugin = m_app->Loader().Plugin();
    wxString text = _("A stand-in for the Orvenna chart plotter that loads one plug-in.");
    if (plugin != nullptr)
        text += "\n\n" + wxString::Format(_("Plug-in: %s %d.%d (interface %d.%d)\n%s"), plugin->GetCommonName(),
                                          plugin->GetPlugInVersionMajor(), plugin->GetPlugInVersionMinor(),
                                          plugin->GetAPIVersionMajor(), plugin->GetAPIVersionMinor(),
                                          plugin->GetLongDescription());
    wxMessageBox(text, _("About"), wxOK | wxICON_INFORMATION, this);
}

// Takes the first visible top-level window that is not this frame, so any other open window, a
// dialog for instance, could be picked. Null when there is none.
wxWindow* MainFrame::FindRadarWindow() const {
    for (wxWindow* window : wxTopLevelWindows) {
        if (window != this && window->IsShown() && !window->IsBeingDeleted())
            return window;
    }
    return nullptr;
}

void MainFrame::OnScreenshotTimer(wxTimerEvent&) {
    // The exit code is set before Close(), which shuts the plug-in down and destroys the frame.
    m_app->SetExitCode(WriteScreenshots());
    Close(true);
}

// A failure does not end the run: the remaining pictures and the report are still attempted, and
// any failure turns the exit code into kExitScreenshotFailed.
int MainFrame::WriteScreenshots() {
    const HostOptions& options = m_app->Options();
    int code = kExitOk;
    // The traffic stands still from here, so that the pictures and the report show the same moment.
    m_clock.Stop();
    wxWindow* const radar = FindRadarWindow();
    wxImage radarImage;
    if (radar != nullptr)
        radarImage = WindowCapture::Window(radar);
    // The main window second, so that the radar window is raised last only for its own picture.
    const wxImage mainImage = WindowCapture::Window(this);
    const wxString mainFile = MainWindowFile(options.screenshotFile);
    if (!mainImage.IsOk() || !mainImage.SaveFile(mainFile, wxBITMAP_TYPE_PNG)) {
        Warn(wxString::Format(_("Cannot write the main window's picture to %s."), mainFile));
        code = kExitScreenshotFailed;
    }
    if (radar == nullptr) {
        Warn(_("No plug-in window is open: no picture of it was written."));
        code = kExitScreenshotFailed;
    } else if (!radarImage.IsOk() || !radarImage.SaveFile(options.screenshotFile, wxBITMAP_TYPE_PNG)) {
        Warn(wxString::Format(_("Cannot write the plug-in window's picture to %s."), options.screenshotFile));
        code = kExitScreenshotFailed;
    }
    // The report gets the radar picture as captured, so the sizes it lists are those of the image
    // and not of a window that may have changed since.
    if (!options.reportFile.empty() && !WriteReport(options.reportFile, radar, radarImage)) {
        Warn(wxString::Format(_("Cannot write the report %s."), options.reportFile));
        code = kExitScreenshotFailed;
    }
    return code;
}

bool MainFrame::WriteReport(const wxString& path, wxWindow* radar, const wxImage& radarImage) {
    // One fact per line, "key value...", for scripts and tests.
    wxString text;
    const HostStandIn& host = HostStandIn::Get();
    text << "scheme " << SchemeName(host.scheme) << "\n";
    text << "language " << (m_app->Options().language.empty() ? wxString("-") : m_app->Options().language) << "\n";
    for (const wxString& catalog : host.catalogs) {
        const wxTranslations* translations = wxTranslations::Get();
        // 1 when the catalog was actually loaded, 0 when it was requested but no translation was
        // found.
        text << "catalog " << catalog << " " << (translations != nullptr && translations->IsLoaded(catalog) ? 1 : 0)
             << "\n";
    }
    for (const InsertedTool& tool : host.tools)
        text << "tool " << tool.id << " " << (tool.label.empty() ? tool.shortHelp : tool.label) << "\n";
    if (m_gpsd)
        text << "gpsd " << wxString::FromUTF8(m_gpsdHost) << " " << wxString::FromUTF8(m_gpsdPort) << " "
             << (m_gpsd->Connected() ? 1 : 0) << "\n";
    if (m_ownShip.hasFix)
        text << wxString::Format("own %.7f %.7f %.3f %.3f\n", m_ownShip.position.latDeg, m_ownShip.position.lonDeg,
                                 m_ownShip.motion.courseDeg, m_ownShip.motion.speedKnots);
    if (radar != nullptr && radarImage.IsOk()) {
        text << "radar " << radarImage.GetWidth() << " " << radarImage.GetHeight() << " " << radar->GetLabel() << "\n";
        // The canvas position is given relative to the picture's top left corner: a canvas at
        // screen 420,110 in a window at 400,40 is listed as 20,70.
        const wxPoint origin = WindowCapture::ScreenRect(radar).GetPosition();
        if (wxWindow* canvas = FindRadarCanvas(radar)) {
            const wxPoint at = canvas->ClientToScreen(wxPoint(0, 0)) - origin;
            const wxSize size = canvas->GetClientSize();
            text << "canvas " << at.x << " " << at.y << " " << size.x << " " << size.y << "\n";
        }
        wxWindow* const range = radar->FindWindow(kRadarRangeId);
        // The identifiers belong to the plug-in's window, so the class is checked before the cast;
        // a window of another kind leaves the line out.
        if (range != nullptr && range->IsKindOf(wxCLASSINFO(wxComboBox))) {
            const auto* combo = static_cast<wxComboBox*>(range);
            text << "range " << combo->GetSelection() << " " << combo->GetValue() << "\n";
        }
        wxWindow* const northUp = radar->FindWindow(kRadarNorthUpId);
        if (northUp != nullptr && northUp->IsKindOf(wxCLASSINFO(wxCheckBox)))
            text << "northup " << (static_cast<wxCheckBox*>(northUp)->GetValue() ? 1 : 0) << "\n";
    }
    // With the clock stopped, the list is recomputed here only if it was still marked stale.
    for (const AisTargetSnapshot& target : Snapshots())
        text << wxString::Format("target %d %d %.6f %.6f %d %.3f %.3f\n", target.identity, target.targetClass,
                                 target.rangeNm, target.bearingDeg, target.alertState, target.speedKnots,
                                 target.courseDeg);
    wxFFile file(path, "w");
    // Close() is part of the result because buffered text may not reach the disk until then, and a
    // full disk would show up there.
    return file.IsOpened() && file.Write(text, wxConvUTF8) && file.Close();
}

void MainFrame::OnQuit(wxCommandEvent&) {
    Close(true);
}

// The guard makes a second close event harmless while the first is still being handled or the
// frame awaits its deletion.
void MainFrame::OnClose(wxCloseEvent&) {
    if (m_shuttingDown)
        return;
    m_shuttingDown = true;
    // Both timers stop before the plug-in goes, so no tick or screenshot can reach it during the
    // shutdown.
    m_clock.Stop();
    m_screenshotTimer.Stop();
    // The hooks are still in place here, so tools the plug-in removes while it shuts down also
    // leave the toolbar.
    m_app->ShutDownPlugin();
    HostStandIn& host = HostStandIn::Get();
    host.onToolInserted = nullptr;
    host.onToolRemoved = nullptr;
    host.targetSource = nullptr;
    // Saved after the plug-in's shutdown, so that what it stores on its way out reaches the file.
    m_app->SaveSettings();
    // The connection is closed before the replay that may be serving it is stopped.
    if (m_gpsd)
        m_gpsd->Disconnect();
    if (m_replay)
        m_replay->Stop();
    // Top-level windows are deleted later, once pending events are handled, so returning from this
    // handler is still valid.
    Destroy();
}
