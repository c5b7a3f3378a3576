// SPDX-License-Identifier: GPL-2.0-or-later
// The plug-in object: entry points, host callbacks, the owned target list and the settings store.
#include "skarvo_pi.h"

#include <new>

#include <wx/intl.h>
#include <wx/utils.h>

#include "host/host_services.h"
#include "images/embedded_images.h"
#include "skarvo_version.h"
#include "window/radar_frame.h"
#include "window/range_table.h"

namespace {

// Bits 2, 3, 4, 8, 9, 10 and 11 of the host's capability flags.
constexpr int kCapabilityMask = 3868;

constexpr int kApiVersionMajor = 1;
constexpr int kApiVersionMinor = 8;
constexpr int kPlugInVersionMajor = kSkarvoVersionMajor;
constexpr int kPlugInVersionMinor = kSkarvoVersionMinor;

constexpr int kFreshFrameSize = 200;

const wxString kSettingsPath = "/Settings";
const wxString kAisSettingsPath = "/Settings/AIS";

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

skarvo_pi::~skarvo_pi() {
    ReleaseTargets();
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
    AddLocaleCatalog("orvenna-skarvo_pi");

    m_fixValue0 = 0.0;
    m_fixValue1 = 0.0;
    m_ownCourse = 0.0;
    m_fixValue3 = 0.0;
    m_frameWidth = kFreshFrameSize;
    m_frameHeight = kFreshFrameSize;
    m_frameX = 0;
    m_frameY = 0;
    m_radarFrame = nullptr;

    m_config = GetOrvennaConfigObject();
    LoadConfig();
    m_targets = GetAISTargetArray();
    m_chartWindow = GetOrvennaCanvasWindow();
    if (m_showIcon)
        InsertTool(_("Skarvo"));
    return kCapabilityMask;
}

bool skarvo_pi::DeInit() {
    if (m_radarFrame != nullptr)
        m_radarFrame->Close(false);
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
    m_toolId =
        InsertPlugInTool(wxEmptyString, ToolbarBitmap, ToolbarBitmap, 0, label, wxEmptyString, nullptr, -1, 0, this);
}

void skarvo_pi::SetPositionFix(PlugIn_Position_Fix& fix) {
    // Exact comparison on purpose: any change, even in a value nothing draws, repaints; a NaN always does.
    if (fix.lat == m_fixValue0 && fix.lon == m_fixValue1 && fix.cog == m_ownCourse && fix.sog == m_fixValue3)
        return;
    m_fixValue0 = fix.lat;
    m_fixValue1 = fix.lon;
    m_ownCourse = fix.cog;
    m_fixValue3 = fix.sog;
    if (m_radarFrame != nullptr)
        m_radarFrame->Refresh(true, nullptr);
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
    m_config->Read("ShowRADARIcon", &m_showIcon, true);
    m_config->Read("UseRevAvuzo", &m_useAis, true);
    m_config->Read("NorthUp", &m_northUp, false);
    long value = 0;
    m_config->Read("RADARDialogSizeX", &value, 300L);
    m_frameWidth = static_cast<int>(value);
    m_config->Read("RADARDialogSizeY", &value, 300L);
    m_frameHeight = static_cast<int>(value);
    m_config->Read("RADARDialogPosX", &value, 50L);
    m_frameX = static_cast<int>(value);
    m_config->Read("RADARDialogPosY", &value, 170L);
    m_frameY = static_cast<int>(value);
    m_config->Read("RADARRange", &value, static_cast<long>(RangeTable::kDefaultIndex));
    // An index past the table would make every repaint read outside it.
    m_rangeIndex = value >= 0 && value < RangeTable::kCount ? static_cast<int>(value) : RangeTable::kDefaultIndex;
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
    return true;
}

// Without a store the readers answer with the host's own defaults, as for absent keys.
bool skarvo_pi::GetShowMooredTargets() const {
    bool value = true;
    if (m_config != nullptr) {
        m_config->SetPath(kAisSettingsPath);
        m_config->Read("bShowMooredTargets", &value, true);
    }
    return value;
}

double skarvo_pi::GetMooredTargetMaxSpeed() const {
    double value = 0.0;
    if (m_config != nullptr) {
        m_config->SetPath(kAisSettingsPath);
        m_config->Read("MooredTargetMaxSpeedKnots", &value, 0.0);
    }
    return value;
}

bool skarvo_pi::GetShowCOGArrows() const {
    bool value = true;
    if (m_config != nullptr) {
        m_config->SetPath(kAisSettingsPath);
        m_config->Read("bShowCOGArrows", &value, true);
    }
    return value;
}

int skarvo_pi::GetCogArrowMinutes() const {
    int value = 6;
    if (m_config != nullptr) {
        m_config->SetPath(kAisSettingsPath);
        m_config->Read("CogArrowMinutes", &value, 6);
    }
    return value;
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
    m_colorScheme = scheme;
    if (m_radarFrame != nullptr)
        m_radarFrame->SetColorScheme(scheme);
}
