// SPDX-License-Identifier: GPL-2.0-or-later
// The plug-in object the host creates: host handles, settings, the owned target list and the open radar window.
#pragma once

#include <limits>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/confbase.h>
#include <wx/window.h>

#include "display_settings.h"
#include "host/ais_target_snapshot.h"
#include "host/orvenna_plugin_18.h"
#include "window/fix_watch.h"

class RadarFrame;

// The library's entry points: a new plug-in object for the host, and its deletion (null is ignored).
extern "C" WXEXPORT orvenna_plugin* create_pi(void* pluginManager);
extern "C" WXEXPORT void destroy_pi(orvenna_plugin* plugin);

// The radar window reads and writes the members listed public below directly; it never outlives this object.
class skarvo_pi : public orvenna_plugin_18 {
public:
    explicit skarvo_pi(void* pluginManager);
    ~skarvo_pi() override;

    int Init() override;
    bool DeInit() override;

    int GetAPIVersionMajor() override;
    int GetAPIVersionMinor() override;
    int GetPlugInVersionMajor() override;
    int GetPlugInVersionMinor() override;
    wxBitmap* GetPlugInBitmap() override;

    wxString GetCommonName() override;
    wxString GetShortDescription() override;
    wxString GetLongDescription() override;

    void SetDefaults() override;
    int GetToolbarToolCount() override;
    void ShowPreferencesDialog(wxWindow* parent) override;

    void SetPositionFix(PlugIn_Position_Fix& fix) override;
    void SetAISSentence(wxString& sentence) override;
    void SetColorScheme(PI_ColorScheme scheme) override;
    void OnToolbarToolCallback(int id) override;

    // Frees the owned list (records, then the array) and takes a fresh one from the host; null when none.
    AisTargetArray* RefreshTargetArray();
    // Called by the radar window's close handler after it handed back its geometry: forgets it and saves.
    void OnRadarFrameClose();

    // The plug-in keys under "/Settings"; both return false and do nothing without a store.
    bool LoadConfig();
    bool SaveConfig() const;

    // The host's AIS display settings under "/Settings/AIS", read afresh on every call.
    bool GetShowMooredTargets() const;
    double GetMooredTargetMaxSpeed() const;
    bool GetShowCOGArrows() const;
    int GetCogArrowMinutes() const;

    // Own course over ground (degrees) and speed over ground (knots) of the last fix; not a number before the
    // first, when nothing is known of own motion.
    double KnownOwnCourse() const;
    double KnownOwnSpeed() const;

    wxConfigBase* m_config = nullptr;
    wxWindow* m_chartWindow = nullptr;
    RadarFrame* m_radarFrame = nullptr;
    AisTargetArray* m_targets = nullptr;
    int m_toolId = -1;
    int m_frameX = 0;
    int m_frameY = 0;
    int m_frameWidth = 200;
    int m_frameHeight = 200;
    int m_rangeIndex = 4;
    double m_fixValue0 = 0.0;
    double m_fixValue1 = 0.0;
    double m_ownCourse = std::numeric_limits<double>::quiet_NaN();
    double m_fixValue3 = 0.0; // own speed over ground, knots
    // Whether any fix came since Init: until then the doubles above are Init's zeros and unknown course, not own
    // ship's.
    bool m_fixReceived = false;
    // When the last fix came, for the scope's line that says the fixes have stopped.
    FixWatch m_fixWatch;
    bool m_showIcon = true;
    bool m_useAis = true;
    bool m_northUp = false;
    // "ShowOwnShipHeading": own ship's course line and vector on the scope. Stored only once it has been
    // switched on, so that the store of a user who never does holds what it always held.
    bool m_showOwnHeading = false;
    // Labels placed clear of the symbols, targets in alarm drawn last; off unless the user chose it.
    bool m_keepLabelsClear = false;
    // The closest approach of every target in alarm drawn on the scope, and the dangerous-target list beside it;
    // each stored only once it has been switched on. Either on, a target can be selected on the scope.
    bool m_showCpaGeometry = false;
    bool m_showDangerList = false;
    // The list's width beside the canvas, pixels; stored only once the list has been on.
    int m_dangerListWidth = 0;
    // The display choices of the preferences' second group beyond the switches above.
    DisplaySettings m_display;
    // The host's minutes for the vectors, or the user's choice in their place.
    int VectorMinutes() const;
    // The host's colour scheme as last announced; a window opened later starts with it.
    PI_ColorScheme m_colorScheme = PI_GLOBAL_COLOR_SCHEME_DAY;
    wxCheckBox* m_prefShowIcon = nullptr;
    wxCheckBox* m_prefUseAis = nullptr;
    wxCheckBox* m_prefOwnHeading = nullptr;
    wxCheckBox* m_prefKeepLabelsClear = nullptr;
    wxCheckBox* m_prefCpaGeometry = nullptr;
    wxCheckBox* m_prefDangerList = nullptr;
    // The display choices, in the order of their rows.
    wxChoice* m_prefVectorMode = nullptr;
    wxChoice* m_prefVectorMinutes = nullptr;
    wxChoice* m_prefSafeDistance = nullptr;
    wxChoice* m_prefDangerMarks = nullptr;
    wxChoice* m_prefPastPositions = nullptr;
    wxCheckBox* m_prefStrongDay = nullptr;

private:
    void CloseRadarFrame();
    void InsertTool(const wxString& label);
    void ReleaseTargets();
};
