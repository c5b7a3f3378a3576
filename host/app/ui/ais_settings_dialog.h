// SPDX-License-Identifier: GPL-2.0-or-later
// The host's AIS display settings ("/Settings/AIS"), which plug-ins read on every repaint, and its alarm limits.
#pragma once

#include <wx/checkbox.h>
#include <wx/confbase.h>
#include <wx/dialog.h>
#include <wx/spinctrl.h>

#include "traffic/target_tracker.h"

// The keys and their defaults, shared with whoever reads them.
struct AisSettings {
    static constexpr const char* kPath = "/Settings/AIS";
    bool showMoored = true;                           // "bShowMooredTargets"
    double mooredMaxSpeedKnots = 0.0;                 // "MooredTargetMaxSpeedKnots"
    bool showCogArrows = true;                        // "bShowCOGArrows"
    int cogArrowMinutes = 6;                          // "CogArrowMinutes"
    double cpaNm = TrackerLimits().cpaNm;             // "CPAMaxNm"
    double tcpaMinutes = TrackerLimits().tcpaMinutes; // "TCPAMaxMinutes"
    // "CPAMinRelativeSpeedKnots"
    double minRelativeSpeedKnots = TrackerLimits().minRelativeSpeedKnots;

    // Odd stored values are brought into the ranges the dialog offers; the store itself is left as it is.
    static AisSettings Load(wxConfigBase& config);
    void Save(wxConfigBase& config) const;
};

class AisSettingsDialog : public wxDialog {
public:
    AisSettingsDialog() = default;
    // Two-phase creation; false when the native dialog cannot be made.
    bool Create(wxWindow* parent, const AisSettings& settings);
    AisSettings Values() const;

private:
    wxCheckBox* m_showMoored = nullptr;
    wxSpinCtrlDouble* m_mooredSpeed = nullptr;
    wxCheckBox* m_showCog = nullptr;
    wxSpinCtrl* m_cogMinutes = nullptr;
    wxSpinCtrlDouble* m_cpa = nullptr;
    wxSpinCtrl* m_tcpa = nullptr;
    wxSpinCtrlDouble* m_minRelativeSpeed = nullptr;
};
