// SPDX-License-Identifier: GPL-2.0-or-later
// The main window and the host's run loop around the plug-in.
#include "main_frame.h"

#include <algorithm>
#include <cstdio>

#include <wx/infobar.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include "ais_settings_dialog.h"
#include "chart_view.h"
#include "host/host_services.h"
#include "plugin_toolbar.h"
#include "screenshots/screenshot_writer.h"
#include "settings/colour_schemes.h"
#include "traffic/traffic_status.h"

namespace {

// Numbered from above the toolkit's own ids, so that none collides with a stock one such as
// wxID_EXIT. Both timers send their events to this frame, and the event table tells them apart by
// id alone.
enum {
    ID_PREFERENCES = wxID_HIGHEST + 1,
    ID_AIS_SETTINGS,
    ID_ZOOM_IN,
    ID_ZOOM_OUT,
    ID_CLOCK,
    ID_SCREENSHOT,
    ID_CHART,
};

// Live traffic is passed on soon after it arrives. The built-in traffic moves a fraction of a pixel a second on
// the chart, so once a second is as smooth; every tick wakes both windows with a new fix and new sentences.
constexpr int kClockMilliseconds = 250;
constexpr int kBuiltInClockMilliseconds = 1000;
// Own ship and targets; where the traffic comes from; and, only while there is something to say, the collision
// alarms and the tracker's state.
constexpr int kStatusFields = 2;
constexpr int kStatusFieldsWithAlarms = 3;
// Negative widths are shares, not pixels: of 800 pixels the fields get 300, 200 and 300. There
// must be one entry for each field.
constexpr int kStatusWidthsWithAlarms[kStatusFieldsWithAlarms] = {-3, -2, -3};

// Asked each time the clock is armed, so the period follows the feed in use at that moment.
int ClockMilliseconds(const TrafficFeed& feed) {
    return feed.BuiltIn() ? kBuiltInClockMilliseconds : kClockMilliseconds;
}

// Where the host keeps its own settings, and the colour scheme's key there.
const wxString kColourSchemeEntry = "/Host/ColourScheme";
const wxString kOwnIdentityEntry = "/Host/OwnMMSI";

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(MainFrame, wxFrame)
    EVT_CLOSE(MainFrame::OnClose)
    EVT_MENU(wxID_EXIT, MainFrame::OnQuit)
    EVT_MENU(ID_PREFERENCES, MainFrame::OnPreferences)
    EVT_MENU(ID_AIS_SETTINGS, MainFrame::OnAisSettings)
    EVT_MENU_RANGE(ColourSchemes::kFirstMenuId, ColourSchemes::kLastMenuId, MainFrame::OnScheme)
    EVT_MENU(ID_ZOOM_IN, MainFrame::OnZoom)
    EVT_MENU(ID_ZOOM_OUT, MainFrame::OnZoom)
    EVT_MENU(wxID_ABOUT, MainFrame::OnAbout)
    EVT_TOOL_RANGE(StandInServices::kFirstToolId, StandInServices::kLastToolId, MainFrame::OnPluginTool)
    EVT_TIMER(ID_CLOCK, MainFrame::OnClock)
    EVT_TIMER(ID_SCREENSHOT, MainFrame::OnScreenshotTimer)
wxEND_EVENT_TABLE();
// clang-format on

MainFrame::MainFrame()
    : m_feed(TrafficFeed::Notices{[this](const wxString& message) { Warn(message); }, [this] { m_infoBar->Dismiss(); },
                                  [this](const wxString& status) { SetStatusText(status, 1); }}),
      m_clock(this, ID_CLOCK), m_screenshotTimer(this, ID_SCREENSHOT) {}

// Members are destroyed after this body has run, among them the toolbar and the feed that Create
// made known to the services, so the tie has to be cut here. The services are null when Create was
// never called.
MainFrame::~MainFrame() {
    // The one place the services forget this window: nothing of it may be reached once it goes.
    if (m_context.services != nullptr)
        m_context.services->Detach();
}

// Has to succeed before the other public steps: they use the context, the chart and the status bar
// set up here. The context is stored first, so the destructor detaches the services even when the
// native window could not be made.
bool MainFrame::Create(const Context& context) {
    m_context = context;
    if (!wxFrame::Create(nullptr, wxID_ANY, _("Orvenna stand-in host"), wxPoint(400, 40), wxSize(760, 620)))
        return false;

    BuildMenus();
    wxToolBar* const toolBar = CreateToolBar(wxTB_HORIZONTAL | wxTB_TEXT | wxTB_FLAT);
    toolBar->Realize();
    m_pluginToolbar = std::make_unique<PluginToolbar>(toolBar, *m_context.services);
    CreateStatusBar(kStatusFields);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // The feed's notices, set in the constructor, use this bar without a null check, so no traffic
    // may start before it exists.
    m_infoBar = new wxInfoBar(this);
    sizer->Add(m_infoBar, 0, wxEXPAND);
    m_chart = new ChartView;
    m_chart->Create(this, ID_CHART);
    m_chart->SetPicture(&m_feed.Own(), &m_feed.LastSnapshots());
    sizer->Add(m_chart, 1, wxEXPAND);
    SetSizer(sizer);

    StandInServices& services = *m_context.services;
    services.SetChartWindow(m_chart);
    services.SetToolListener(m_pluginToolbar.get());
    // A callback, not a fixed pointer, so that the services get the feed's list as it is whenever
    // they ask.
    services.SetTargetSource([this] { return &m_feed.Snapshots(); });
    LoadAlarmLimits();
    return true;
}

void MainFrame::BuildMenus() {
    auto* file = new wxMenu;
    file->Append(wxID_EXIT, _("&Quit\tCtrl+Q"));

    auto* view = new wxMenu;
    // Radio items added one after another form a single group, which the separator below ends. The
    // labels come from a table, so they are translated here at run time.
    for (const ColourSchemes::Entry& scheme : ColourSchemes::All())
        view->AppendRadioItem(scheme.menuId, wxGetTranslation(scheme.menuLabel));
    view->AppendSeparator();
    view->Append(ID_ZOOM_IN, _("Zoom &in\t+"));
    view->Append(ID_ZOOM_OUT, _("Zoom &out\t-"));

    auto* settings = new wxMenu;
    settings->Append(ID_AIS_SETTINGS, _("&AIS display settings..."));
    settings->Append(ID_PREFERENCES, _("&Plug-in preferences..."));

    auto* help = new wxMenu;
    help->Append(wxID_ABOUT, _("&About"));

    auto* bar = new wxMenuBar;
    bar->Append(file, _("&File"));
    bar->Append(view, _("&View"));
    bar->Append(settings, _("&Settings"));
    bar->Append(help, _("&Help"));
    SetMenuBar(bar);
}

void MainFrame::OnPluginTool(wxCommandEvent& event) {
    m_pluginToolbar->OnPressed(event.GetId());
}

// The converted text is a temporary that lives until the fprintf call is over. It is passed as an
// argument to "%s", so a percent sign in a message is printed as it is.
void MainFrame::Warn(const wxString& message) {
    std::fprintf(stderr, "skarvo-host: %s\n", static_cast<const char*>(message.utf8_str()));
    m_infoBar->ShowMessage(message, wxICON_WARNING);
}

// The message is kept as well as shown, because with built-in traffic UpdateStatus rewrites this
// field on every tick and would lose it. Before Create there is no status bar yet; the message is
// then only stored.
void MainFrame::ShowToolkitMessage(const wxString& message) {
    m_toolkitMessage = message;
    if (GetStatusBar() != nullptr)
        SetStatusText(message, 1);
}

// Runs at creation and again after the AIS dialog is accepted. Going through Load keeps odd stored
// numbers from reaching the feed.
void MainFrame::LoadAlarmLimits() {
    const AisSettings settings = AisSettings::Load(*m_context.config);
    m_feed.SetAlarmLimits(settings.cpaNm, settings.tcpaMinutes, settings.minRelativeSpeedKnots);
}

// A missing key is normal and passes without a word; a key that is there but empty, zero or not a
// plain number gets the warning.
void MainFrame::LoadOwnIdentity() {
    wxString stored;
    if (!m_context.config->Read(kOwnIdentityEntry, &stored))
        return;
    // Digits only, nine at most: the toolkit's reading of a number would take signs, blanks and hexadecimal.
    unsigned long mmsi = 0;
    // Nine digits make at most 999999999, which fits a 32-bit int, so the cast below loses
    // nothing; ten digits might not fit. Leading zeros are accepted, "000000012" giving 12, while
    // "000" fails the test for at least 1.
    constexpr std::size_t kMostDigits = 9;
    if (!stored.empty() && stored.length() <= kMostDigits && stored.find_first_not_of("0123456789") == wxString::npos &&
        stored.ToULong(&mmsi) && mmsi >= 1)
        m_feed.SetOwnIdentity(static_cast<int>(mmsi));
    else
        Warn(wxString::Format(_("The settings give own ship's MMSI as \"%s\", which is none (an MMSI is a number of "
                                "up to nine digits): own ship's MMSI is taken from its own AIS reports only."),
                              stored));
}

// Own ship's identity is set before any feed starts, so that it holds from the first report on. A
// replay file wins over a gpsd address, and the built-in traffic is used when neither is given.
void MainFrame::StartTraffic() {
    const HostOptions& options = *m_context.options;
    LoadOwnIdentity();
    if (!options.replayFile.empty())
        m_feed.StartReplay(options.replayFile, options.replayPaceSeconds);
    else if (!options.gpsdAddress.empty())
        m_feed.StartGpsd(options.gpsdAddress);
    else
        m_feed.StartBuiltIn(static_cast<int>(options.targetCount));
}

PI_ColorScheme MainFrame::StartScheme() const {
    const HostOptions& options = *m_context.options;
    if (options.schemeGiven)
        return options.scheme;
    // With no stored key this stays the day scheme, which is then looked up like a stored one. A
    // stored number that matches no scheme falls through to the options' value.
    long stored = PI_GLOBAL_COLOR_SCHEME_DAY;
    m_context.config->Read(kColourSchemeEntry, &stored, stored);
    const ColourSchemes::Entry* const entry = ColourSchemes::ByValue(stored);
    return entry != nullptr ? entry->scheme : options.scheme;
}

// The scheme goes to the plug-in before the first fix, and the clock is armed only after both.
// Checking the menu item sends no menu event, so the scheme is not applied a second time.
void MainFrame::StartRunning() {
    const HostOptions& options = *m_context.options;
    const PI_ColorScheme scheme = StartScheme();
    ApplyScheme(scheme);
    GetMenuBar()->Check(ColourSchemes::Of(scheme).menuId, true);

    m_feed.SendPositionFix(Plugin());
    UpdateStatus();
    m_clockRunning = true;
    m_clock.StartOnce(ClockMilliseconds(m_feed));
    // Captures only `this` and fetches the options anew, because the toolbar's callback below
    // keeps a copy that may run after this function has returned.
    const auto startScreenshotTimer = [this] {
        const HostOptions& o = *m_context.options;
        if (o.screenshotFile.empty())
            return;
        // A condition is polled by OnClock rather than timed. Its deadline is on the feed's clock:
        // with Now() at 12 and a timeout of 30 seconds it is 42.
        if (o.screenshotWhen.Given()) {
            m_awaitingCondition = true;
            m_conditionDeadlineSeconds = m_feed.Now() + o.screenshotTimeoutSeconds;
        } else {
            // Fractions of a second count, 0.25 giving 250 ms. A delay of 0 is raised to 1 ms, so
            // the picture is still taken from the event loop and not from within this call.
            m_screenshotTimer.StartOnce(std::max(1, static_cast<int>(o.screenshotAfterSeconds * 1000.0)));
        }
    };
    if (!options.openRadar) {
        startScreenshotTimer();
        return;
    }
    // The screenshot counts from the press, so that the window is in it however long the start takes.
    m_pluginToolbar->PressOnceShown(0, m_chart, [this, startScreenshotTimer](bool pressed) {
        // A missing tool only leads to a warning; the screenshot is armed all the same, so that a
        // scripted run still comes to its end.
        if (!pressed)
            Warn(_("The plug-in installed no toolbar tool to open its window with."));
        startScreenshotTimer();
    });
}

// The services learn the scheme first, so that whatever asks them during the later steps gets the
// new one. The key is written on every call, also at the start, so a scheme given on the command
// line becomes the stored one. The settings are not saved here but at the next saveSettings, at
// the latest on closing.
void MainFrame::ApplyScheme(PI_ColorScheme scheme) {
    m_context.services->SetScheme(scheme);
    DimeWindow(this);
    m_chart->SetScheme(scheme);
    Refresh();
    if (orvenna_plugin* plugin = Plugin())
        plugin->SetColorScheme(scheme);
    m_context.config->Write(kColourSchemeEntry, static_cast<long>(scheme));
}

void MainFrame::OnClock(wxTimerEvent&) {
    // A timer event already waiting can still arrive after the clock was stopped; without this
    // test it would move the traffic and arm the clock again.
    if (m_shuttingDown || !m_clockRunning)
        return;
    // The feed moves first, so that the chart, the status bar and the screenshot condition below
    // all see this tick's state.
    m_feed.Tick(Plugin());
    m_chart->RefreshIfChanged();
    UpdateStatus();
    // Armed anew after each tick, not periodic: a tick that takes longer than the period would otherwise follow
    // the last at once, and the repaints and idle work waiting between them would never run.
    m_clock.StartOnce(ClockMilliseconds(m_feed));
    // After the clock is armed, so that the screenshot's stop of it holds.
    if (m_awaitingCondition)
        CheckScreenshotCondition();
}

void MainFrame::CheckScreenshotCondition() {
    const HostOptions& options = *m_context.options;
    ScreenshotCondition::State state;
    state.ownShipKnown = m_feed.Own().hasFix;
    state.targets = m_feed.Snapshots().size();
    state.reports = m_feed.ReportCount();
    const wxWindow* const radar = ScreenshotWriter::FindRadarWindow(this);
    state.radarShown = radar != nullptr && radar->IsShownOnScreen();
    // Tested before the deadline, so a condition that first holds on the very tick that passes the
    // deadline still gets its picture. Both branches clear the flag, so neither outcome is acted
    // on twice.
    if (options.screenshotWhen.HeldBy(state)) {
        m_awaitingCondition = false;
        TakeScreenshots();
    } else if (m_feed.Now() >= m_conditionDeadlineSeconds) {
        m_awaitingCondition = false;
        Warn(wxString::Format(_("--when %s did not hold within %g s (now %s); no screenshot was written."),
                              options.screenshotWhen.Text(), options.screenshotTimeoutSeconds,
                              ScreenshotCondition::Describe(state)));
        m_context.setExitCode(kExitConditionTimedOut);
        Close(true);
    }
}

void MainFrame::UpdateStatus() {
    const OwnShip& own = m_feed.Own();
    SetStatusText(TrafficStatus::OwnShipText(own, m_feed.TargetCount()), 0);
    ShowAlarmStatus(TrafficStatus::AlarmText(own, m_feed.Snapshots(), m_feed.TargetsDroppedForRoom()));
    // Only built-in traffic has this field written here. Other feeds report through the status
    // notice set in the constructor, and writing here would wipe out their text on each tick.
    if (m_feed.BuiltIn())
        SetStatusText(m_toolkitMessage.empty() ? _("Built-in traffic") : m_toolkitMessage, 1);
}

void MainFrame::ShowAlarmStatus(const wxString& text) {
    wxStatusBar* const bar = GetStatusBar();
    const int fields = text.empty() ? kStatusFields : kStatusFieldsWithAlarms;
    // The layout is changed only when the number of fields does, not on every tick. Without widths
    // the two fields share the bar equally; dropping back to two removes the alarm field along
    // with its text.
    if (bar->GetFieldsCount() != fields)
        bar->SetFieldsCount(fields, fields == kStatusFieldsWithAlarms ? kStatusWidthsWithAlarms : nullptr);
    if (fields == kStatusFieldsWithAlarms)
        SetStatusText(text, kStatusFieldsWithAlarms - 1);
}

void MainFrame::OnPreferences(wxCommandEvent&) {
    if (orvenna_plugin* plugin = Plugin()) {
        plugin->ShowPreferencesDialog(this);
        // Saved after every visit, since the call does not tell whether anything was changed.
        m_context.saveSettings();
    }
}

void MainFrame::OnAisSettings(wxCommandEvent&) {
    AisSettingsDialog dialog;
    if (!dialog.Create(this, AisSettings::Load(*m_context.config)))
        return;
    DimeWindow(&dialog);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // The order matters: LoadAlarmLimits reads the limits back from the config, so it would still
    // find the old ones before Save.
    dialog.Values().Save(*m_context.config);
    m_context.saveSettings();
    LoadAlarmLimits();
    // Plug-ins read the display settings on their next repaint.
    RequestRefresh(m_chart);
    // The plug-in's own windows may be top-level ones that a refresh of the chart does not reach,
    // so each top-level window but this frame is repainted.
    for (wxWindow* window : wxTopLevelWindows)
        if (window != this)
            window->Refresh();
}

void MainFrame::OnScheme(wxCommandEvent& event) {
    // The id range in the event table may be wider than the list of schemes; an id without a
    // scheme is ignored.
    if (const ColourSchemes::Entry* scheme = ColourSchemes::ByMenuId(event.GetId()))
        ApplyScheme(scheme->scheme);
}

void MainFrame::OnZoom(wxCommandEvent& event) {
    // The steps move through a list of rising radii, so zooming in is -1: from the default 4 NM to
    // 2 NM. At either end Zoom returns false and nothing more needs doing.
    m_chart->Zoom(event.GetId() == ID_ZOOM_IN ? -1 : 1);
}

void MainFrame::OnAbout(wxCommandEvent&) {
    orvenna_plugin* const plugin = Plugin();
    wxString text = _("A stand-in for the Orvenna chart plotter that loads one plug-in.");
    if (plugin != nullptr)
        text += "\n\n" + wxString::Format(_("Plug-in: %s %d.%d (interface %d.%d)\n%s"), plugin->GetCommonName(),
                                          plugin->GetPlugInVersionMajor(), plugin->GetPlugInVersionMinor(),
                                          plugin->GetAPIVersionMajor(), plugin->GetAPIVersionMinor(),
                                          plugin->GetLongDescription());
    wxMessageBox(text, _("About"), wxOK | wxICON_INFORMATION, this);
}

void MainFrame::OnScreenshotTimer(wxTimerEvent&) {
    TakeScreenshots();
}

void MainFrame::TakeScreenshots() {
    // The traffic stands still from here, so that the pictures and the report show the same moment.
    m_clockRunning = false;
    // Both are needed: Stop prevents further ticks, and the cleared flag makes OnClock ignore one
    // that is already waiting.
    m_clock.Stop();
    ScreenshotWriter writer(*m_context.options, *m_context.services, *m_context.layout, m_feed,
                            [this](const wxString& message) { Warn(message); });
    m_context.setExitCode(writer.Write(this));
    // The run ends whatever the writer returned; its result, set just before, becomes the exit
    // code.
    Close(true);
}

void MainFrame::OnQuit(wxCommandEvent&) {
    Close(true);
}

// Every way of ending comes through here, and the close is never vetoed. The plug-in is shut down
// first, while the window, the services and the feed still exist; the settings are saved after it,
// so that what it stores on its way out is kept. The flag turns away a second close that arrives
// meanwhile.
void MainFrame::OnClose(wxCloseEvent&) {
    if (m_shuttingDown)
        return;
    m_shuttingDown = true;
    m_clockRunning = false;
    m_clock.Stop();
    m_screenshotTimer.Stop();
    m_context.shutDownPlugin();
    m_context.saveSettings();
    m_feed.Stop();
    // Destroy puts off the deletion of a frame until waiting events are dealt with, which is why
    // OnClock tests the flag set above.
    Destroy();
}
