// SPDX-License-Identifier: GPL-2.0-or-later
// The plug-in object: entry points, host callbacks, the owned target list and the settings store.
#include "skarvo_pi.h"

#include <cfloat>
#include <climits>
#include <cstring>
#include <limits>
#include <new>

#include <wx/intl.h>
#include <wx/utils.h>

#include "host/host_services.h"
#include "images/embedded_images.h"
#include "skarvo/setting_reader.h"
#include "skarvo_version.h"
#include "window/display_area.h"
#include "window/radar_frame.h"
#include "window/range_table.h"
#include "window/window_geometry.h"

namespace {

constexpr int kCapabilityMask = kInstallsToolbarTool | kWantsPreferencesDialog | kWantsConfiguration |
                                kWantsPositionFixes | kWantsAisSentences | kWantsColourSchemes | kWantsAisTargets;

constexpr int kApiVersionMajor = 1;
constexpr int kApiVersionMinor = 8;
constexpr int kPlugInVersionMajor = kSkarvoVersionMajor;
constexpr int kPlugInVersionMinor = kSkarvoVersionMinor;

constexpr int kFreshFrameSize = 200;

// The defaults of the stored window geometry and of the host's course vector length.
constexpr int kDefaultFrameX = 50;
constexpr int kDefaultFrameY = 170;
constexpr int kDefaultCogMinutes = 6;
constexpr int kMinutesPerDay = 24 * 60;

const wxString kSettingsPath = "/Settings";
const wxString kAisSettingsPath = "/Settings/AIS";
const wxString kOwnHeadingKey = "ShowOwnShipHeading";
const wxString kKeepLabelsClearKey = "KeepLabelsClear";
const wxString kCpaGeometryKey = "ShowCpaGeometry";
const wxString kDangerListKey = "ShowDangerList";
const wxString kDangerListWidthKey = "DangerListWidth";

} // namespace

extern "C" WXEXPORT orvenna_plugin* create_pi(void* pluginManager) {
    auto* const plugin = new (std::nothrow) skarvo_pi(pluginManager);
    if (plugin == nullptr)
        return nullptr;
    DecodeHostBitmaps();
    return plugin;
}

extern "C" WXEXPORT void destroy_pi(orvenna_plugin* plugin) {
    delete plugin;
}

skarvo_pi::skarvo_pi(void* pluginManager) : orvenna_plugin_18(pluginManager) {}

// A host may end the plug-in with its window still open (no DeInit first): the window would go on painting with
// a plug-in that is gone, and might outlive the module's code.
skarvo_pi::~skarvo_pi() {
    RadarFrame* const frame = m_radarFrame;
    if (frame != nullptr) {
        CloseRadarFrame();
        wxPendingDelete.DeleteObject(frame);
        delete frame;
    }
    ReleaseTargets();
}

// Through the window's own close handler, which hands its geometry back, schedules its deletion and forgets it.
void skarvo_pi::CloseRadarFrame() {
    if (m_radarFrame != nullptr)
        m_radarFrame->Close(true);
    m_radarFrame = nullptr;
}

// The records are plain data owned with the array: records first, then the array itself.
void skarvo_pi::ReleaseTargets() {
    if (m_targets == nullptr)
        return;
    WX_CLEAR_ARRAY(*m_targets);
    delete m_targets;
    m_targets = nullptr;
}

int skarvo_pi::Init() {
    // A second Init, with or without DeInit between, starts afresh: the window open before closes, the list held
    // before is freed and the tool inserted before is replaced, not doubled.
    CloseRadarFrame();
    ReleaseTargets();
    if (m_toolId != -1) {
        RemovePlugInTool(m_toolId);
        m_toolId = -1;
    }
    AddLocaleCatalog("orvenna-skarvo_pi");

    m_fixValue0 = 0.0;
    m_fixValue1 = 0.0;
    // Unknown until a fix tells it: course up has nothing to turn by before, and draws north up.
    m_ownCourse = std::numeric_limits<double>::quiet_NaN();
    m_fixValue3 = 0.0;
    m_fixReceived = false;
    m_fixWatch.Forget();
    m_frameWidth = kFreshFrameSize;
    m_frameHeight = kFreshFrameSize;
    m_frameX = 0;
    m_frameY = 0;

    m_config = GetOrvennaConfigObject();
    LoadConfig();
    m_targets = GetAISTargetArray();
    m_chartWindow = GetOrvennaCanvasWindow();
    if (m_showIcon)
        InsertTool(_("Skarvo"));
    return kCapabilityMask;
}

bool skarvo_pi::DeInit() {
    CloseRadarFrame();
    return true;
}

int skarvo_pi::GetAPIVersionMajor() {
    return kApiVersionMajor;
}
int skarvo_pi::GetAPIVersionMinor() {
    return kApiVersionMinor;
}
int skarvo_pi::GetPlugInVersionMajor() {
    return kPlugInVersionMajor;
}
int skarvo_pi::GetPlugInVersionMinor() {
    return kPlugInVersionMinor;
}
wxBitmap* skarvo_pi::GetPlugInBitmap() {
    return ManagerBitmap;
}

wxString skarvo_pi::GetCommonName() {
    return _("Skarvo");
}
wxString skarvo_pi::GetShortDescription() {
    return _("Skarvo PlugIn");
}
wxString skarvo_pi::GetLongDescription() {
    return _("Radar PlugIn for Orvenna\nShows AIS targets in a radar style view \n\n");
}

void skarvo_pi::SetDefaults() {
    if (m_showIcon)
        return;
    m_showIcon = true;
    InsertTool(_("Skarvo"));
}

int skarvo_pi::GetToolbarToolCount() {
    return 1;
}

void skarvo_pi::InsertTool(const wxString& label) {
    wxBitmap* const bitmap = ToolbarBitmapFor(GetOrvennaCanvasWindow());
    m_toolId = InsertPlugInTool(wxEmptyString, bitmap, bitmap, 0, label, wxEmptyString, nullptr, -1, 0, this);
}

void skarvo_pi::SetPositionFix(PlugIn_Position_Fix& fix) {
    m_fixReceived = true;
    const FixWatch::Clock::time_point now = FixWatch::Clock::now();
    // The scope said the fixes had stopped: the first one after that repaints, the same as the last or not.
    const bool afterSilence = m_fixWatch.QuietSeconds(now).has_value();
    m_fixWatch.Fixed(now);
    // Exact comparison on purpose: any change, even in a value nothing draws, repaints; a NaN always does.
    if (!afterSilence && fix.lat == m_fixValue0 && fix.lon == m_fixValue1 && fix.cog == m_ownCourse &&
        fix.sog == m_fixValue3)
        return;
    m_fixValue0 = fix.lat;
    m_fixValue1 = fix.lon;
    m_ownCourse = fix.cog;
    m_fixValue3 = fix.sog;
    if (m_radarFrame != nullptr)
        m_radarFrame->Refresh(true, nullptr);
}

double skarvo_pi::KnownOwnCourse() const {
    return m_fixReceived ? m_ownCourse : std::numeric_limits<double>::quiet_NaN();
}

double skarvo_pi::KnownOwnSpeed() const {
    return m_fixReceived ? m_fixValue3 : std::numeric_limits<double>::quiet_NaN();
}

void skarvo_pi::SetAISSentence(wxString&) {
    if (m_useAis)
        RefreshTargetArray();
    if (m_radarFrame != nullptr)
        m_radarFrame->Refresh(true, nullptr);
}

AisTargetArray* skarvo_pi::RefreshTargetArray() {
    ReleaseTargets();
    m_targets = GetAISTargetArray();
    return m_targets;
}

void skarvo_pi::OnRadarFrameClose() {
    m_radarFrame = nullptr;
    SaveConfig();
}

bool skarvo_pi::LoadConfig() {
    if (m_config == nullptr)
        return false;
    m_config->SetPath(kSettingsPath);
    const SettingReader read(*m_config);
    m_showIcon = read.Bool("ShowRADARIcon", true);
    m_useAis = read.Bool("UseRevAvuzo", true);
    m_northUp = read.Bool("NorthUp", false);
    m_keepLabelsClear = read.Bool(kKeepLabelsClearKey, false);
    // A size the screens cannot show gives a window whose scope the toolkit refuses to draw, or none at all.
    const wxSize largest = DisplayArea::Largest();
    m_frameWidth = read.Int("RADARDialogSizeX", WindowGeometry::kDefaultWidth, 1, largest.GetWidth());
    m_frameHeight = read.Int("RADARDialogSizeY", WindowGeometry::kDefaultHeight, 1, largest.GetHeight());
    m_frameX = read.Int("RADARDialogPosX", kDefaultFrameX, INT_MIN, INT_MAX);
    m_frameY = read.Int("RADARDialogPosY", kDefaultFrameY, INT_MIN, INT_MAX);
    // A window wholly off every screen could not be found to be moved back.
    if (!DisplayArea::Reaches(m_frameX, m_frameY, m_frameWidth, m_frameHeight)) {
        m_frameX = kDefaultFrameX;
        m_frameY = kDefaultFrameY;
    }
    // An index past the table would make every repaint read outside it.
    m_rangeIndex = read.Int("RADARRange", RangeTable::kDefaultIndex, 0, RangeTable::kCount - 1);
    m_showOwnHeading = read.Bool(kOwnHeadingKey, false);
    m_showCpaGeometry = read.Bool(kCpaGeometryKey, false);
    m_showDangerList = read.Bool(kDangerListKey, false);
    // 0 is the list's own least width.
    m_dangerListWidth = read.Int(kDangerListWidthKey, 0, 0, largest.GetWidth());
    m_display.Load(*m_config);
    return true;
}

bool skarvo_pi::SaveConfig() const {
    if (m_config == nullptr)
        return false;
    m_config->SetPath(kSettingsPath);
    m_config->Write("ShowRADARIcon", m_showIcon);
    m_config->Write("UseRevAvuzo", m_useAis);
    m_config->Write("NorthUp", m_northUp);
    m_config->Write("RADARDialogSizeX", m_frameWidth);
    m_config->Write("RADARDialogSizeY", m_frameHeight);
    m_config->Write("RADARDialogPosX", m_frameX);
    m_config->Write("RADARDialogPosY", m_frameY);
    m_config->Write("RADARRange", m_rangeIndex);
    if (m_showOwnHeading || m_config->Exists(kOwnHeadingKey))
        m_config->Write(kOwnHeadingKey, m_showOwnHeading);
    // Written once chosen, so that the stores of those who never chose it keep their keys as they were.
    if (m_keepLabelsClear || m_config->HasEntry(kKeepLabelsClearKey))
        m_config->Write(kKeepLabelsClearKey, m_keepLabelsClear);
    if (m_showCpaGeometry || m_config->HasEntry(kCpaGeometryKey))
        m_config->Write(kCpaGeometryKey, m_showCpaGeometry);
    if (m_showDangerList || m_config->HasEntry(kDangerListKey))
        m_config->Write(kDangerListKey, m_showDangerList);
    // Known only once the list has been shown, or read from the store.
    if (m_dangerListWidth > 0)
        m_config->Write(kDangerListWidthKey, m_dangerListWidth);
    m_display.Save(*m_config);
    return true;
}

// Without a store the readers answer with the host's own defaults, as for absent keys. Values the host could
// not mean (a negative speed or duration, not a number, more than a day of travel) give the defaults too: they
// would hide every moving target or draw vectors astern or to the screen's edge.
bool skarvo_pi::GetShowMooredTargets() const {
    if (m_config == nullptr)
        return true;
    m_config->SetPath(kAisSettingsPath);
    return SettingReader(*m_config).Bool("bShowMooredTargets", true);
}

double skarvo_pi::GetMooredTargetMaxSpeed() const {
    if (m_config == nullptr)
        return 0.0;
    m_config->SetPath(kAisSettingsPath);
    return SettingReader(*m_config).Double("MooredTargetMaxSpeedKnots", 0.0, 0.0, DBL_MAX);
}

bool skarvo_pi::GetShowCOGArrows() const {
    if (m_config == nullptr)
        return true;
    m_config->SetPath(kAisSettingsPath);
    return SettingReader(*m_config).Bool("bShowCOGArrows", true);
}

int skarvo_pi::GetCogArrowMinutes() const {
    if (m_config == nullptr)
        return kDefaultCogMinutes;
    m_config->SetPath(kAisSettingsPath);
    return SettingReader(*m_config).Int("CogArrowMinutes", kDefaultCogMinutes, 0, kMinutesPerDay);
}

int skarvo_pi::VectorMinutes() const {
    return m_display.vectorMinutes > 0 ? m_display.vectorMinutes : GetCogArrowMinutes();
}

void skarvo_pi::OnToolbarToolCallback(int) {
    wxBell();
    if (m_radarFrame != nullptr) {
        // The close handler hands the geometry back, destroys the window and calls OnRadarFrameClose.
        m_radarFrame->Close(true);
        return;
    }
    m_radarFrame = new RadarFrame();
    m_radarFrame->Create(m_chartWindow, this, wxID_ANY, _("Skarvo"), wxPoint(m_frameX, m_frameY),
                         wxSize(m_frameWidth, m_frameHeight));
    m_radarFrame->Show(true);
}

void skarvo_pi::SetColorScheme(PI_ColorScheme scheme) {
    // A host may pass a number outside the enumeration; it is looked at as the number it is (reading it as the
    // enumeration would be undefined) and taken as day.
    int number = 0;
    static_assert(sizeof number == sizeof scheme, "the scheme is passed as an int");
    std::memcpy(&number, &scheme, sizeof number);
    const bool known = number >= PI_GLOBAL_COLOR_SCHEME_RGB && number < PI_N_COLOR_SCHEMES;
    m_colorScheme = known ? static_cast<PI_ColorScheme>(number) : PI_GLOBAL_COLOR_SCHEME_DAY;
    if (m_radarFrame != nullptr)
        m_radarFrame->SetColorScheme(m_colorScheme);
}
