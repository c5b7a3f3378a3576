// SPDX-License-Identifier: GPL-2.0-or-later
// The AIS display settings dialog and the reading and writing of its keys.
#include "ais_settings_dialog.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "skarvo/setting_reader.h"

namespace {
// These upper limits serve twice: Load brings stored values within them, and Create gives them to
// the spin controls as maxima, so a loaded value fits its control. The lower limits are literals
// in both places, 1 for the course vector's minutes and 0 for the others, and have to be changed
// in pairs.
constexpr double kMaxMooredSpeed = 5.0;
constexpr int kMaxCogMinutes = 60;
constexpr double kMaxCpaNm = 10.0;
constexpr int kMaxTcpaMinutes = 120;
constexpr double kMaxMinRelativeSpeed = 5.0;

// The finite test comes first because std::clamp would hand a NaN back unchanged. An infinity
// takes the fallback too, not the nearer limit. With limits 0 and 10, 12.5 gives 10, -1 gives 0
// and NaN gives the fallback, which is itself not clamped. `low` must not exceed `high`.
double Bounded(double value, double low, double high, double fallback) {
    return std::isfinite(value) ? std::clamp(value, low, high) : fallback;
}
} // namespace

AisSettings AisSettings::Load(wxConfigBase& config) {
    const AisSettings defaults;
    AisSettings s;
    // The path changer takes what stands before the last slash as the group, so without the added
    // "/" the keys would be looked up in "/Settings". It puts the old path back when it goes out
    // of scope.
    const wxConfigPathChanger inSettings(&config, wxString(kPath) + "/");
    // Hand-edited text is screened as the plug-in screens it: the toolkit's typed reads would assert on an int
    // too large, or warn in a modal box of a bool that is none. Values beyond the dialog's limits are brought
    // within them, as they always were.
    const SettingReader read(config);
    // As wide as a double goes, so that the reader turns down no finite number for its size and
    // the narrowing is left to Bounded below. The lower end is the negated maximum, since min() of
    // a double is the smallest positive one.
    const double anything = std::numeric_limits<double>::max();
    s.showMoored = read.Bool("bShowMooredTargets", defaults.showMoored);
    s.mooredMaxSpeedKnots = read.Double("MooredTargetMaxSpeedKnots", defaults.mooredMaxSpeedKnots, -anything, anything);
    s.showCogArrows = read.Bool("bShowCOGArrows", defaults.showCogArrows);
    s.cogArrowMinutes = read.Int("CogArrowMinutes", defaults.cogArrowMinutes, INT_MIN, INT_MAX);
    s.cpaNm = read.Double("CPAMaxNm", defaults.cpaNm, -anything, anything);
    s.tcpaMinutes = read.Double("TCPAMaxMinutes", defaults.tcpaMinutes, -anything, anything);
    s.minRelativeSpeedKnots =
        read.Double("CPAMinRelativeSpeedKnots", defaults.minRelativeSpeedKnots, -anything, anything);
    s.mooredMaxSpeedKnots = Bounded(s.mooredMaxSpeedKnots, 0.0, kMaxMooredSpeed, defaults.mooredMaxSpeedKnots);
    // An int is always finite, so a plain clamp will do: 0 becomes 1 and 90 becomes 60.
    s.cogArrowMinutes = std::clamp(s.cogArrowMinutes, 1, kMaxCogMinutes);
    s.cpaNm = Bounded(s.cpaNm, 0.0, kMaxCpaNm, defaults.cpaNm);
    s.tcpaMinutes = Bounded(s.tcpaMinutes, 0.0, kMaxTcpaMinutes, defaults.tcpaMinutes);
    s.minRelativeSpeedKnots =
        Bounded(s.minRelativeSpeedKnots, 0.0, kMaxMinRelativeSpeed, defaults.minRelativeSpeedKnots);
    return s;
}

// Writes the members as they are, without the bounds Load applies. The key names must stay the
// same as in Load, or a saved value would not be found again.
void AisSettings::Save(wxConfigBase& config) const {
    const wxConfigPathChanger inSettings(&config, wxString(kPath) + "/");
    config.Write("bShowMooredTargets", showMoored);
    config.Write("MooredTargetMaxSpeedKnots", mooredMaxSpeedKnots);
    config.Write("bShowCOGArrows", showCogArrows);
    config.Write("CogArrowMinutes", cogArrowMinutes);
    config.Write("CPAMaxNm", cpaNm);
    config.Write("TCPAMaxMinutes", tcpaMinutes);
    config.Write("CPAMinRelativeSpeedKnots", minRelativeSpeedKnots);
}

// Fills the controls from `settings`, which should come from Load so that the numbers fit the
// ranges. The windows belong to their parents and the sizers to the dialog; the members only point
// at the controls, for Values to read.
bool AisSettingsDialog::Create(wxWindow* parent, const AisSettings& settings) {
    if (!wxDialog::Create(parent, wxID_ANY, _("AIS Display Settings")))
        return false;
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* display = new wxStaticBoxSizer(wxVERTICAL, this, _("Targets"));
    // The controls in a group are children of its static box, not of the dialog, as the toolkit
    // wants it for boxes with contents.
    m_showMoored = new wxCheckBox(display->GetStaticBox(), wxID_ANY, _("Show moored targets"));
    m_showMoored->SetValue(settings.showMoored);
    display->Add(m_showMoored, 0, wxALL, 4);
    auto* grid = new wxFlexGridSizer(2, 4, 8);
    grid->Add(new wxStaticText(display->GetStaticBox(), wxID_ANY, _("Moored up to (knots):")), 0,
              wxALIGN_CENTER_VERTICAL);
    m_mooredSpeed =
        new wxSpinCtrlDouble(display->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                             wxSP_ARROW_KEYS, 0.0, kMaxMooredSpeed, settings.mooredMaxSpeedKnots, 0.1);
    m_mooredSpeed->SetDigits(1);
    grid->Add(m_mooredSpeed);
    display->Add(grid, 0, wxALL, 4);
    m_showCog = new wxCheckBox(display->GetStaticBox(), wxID_ANY, _("Show course vectors"));
    m_showCog->SetValue(settings.showCogArrows);
    display->Add(m_showCog, 0, wxALL, 4);
    auto* cogGrid = new wxFlexGridSizer(2, 4, 8);
    cogGrid->Add(new wxStaticText(display->GetStaticBox(), wxID_ANY, _("Course vector length (minutes):")), 0,
                 wxALIGN_CENTER_VERTICAL);
    m_cogMinutes = new wxSpinCtrl(display->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                  wxSP_ARROW_KEYS, 1, kMaxCogMinutes, settings.cogArrowMinutes);
    cogGrid->Add(m_cogMinutes);
    display->Add(cogGrid, 0, wxALL, 4);
    top->Add(display, 0, wxALL | wxEXPAND, 6);

    auto* alarms = new wxStaticBoxSizer(wxVERTICAL, this, _("Collision alarm"));
    auto* alarmGrid = new wxFlexGridSizer(2, 4, 8);
    alarmGrid->Add(new wxStaticText(alarms->GetStaticBox(), wxID_ANY, _("Closest approach below (NM):")), 0,
                   wxALIGN_CENTER_VERTICAL);
    m_cpa = new wxSpinCtrlDouble(alarms->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                 wxSP_ARROW_KEYS, 0.0, kMaxCpaNm, settings.cpaNm, 0.1);
    m_cpa->SetDigits(1);
    alarmGrid->Add(m_cpa);
    alarmGrid->Add(new wxStaticText(alarms->GetStaticBox(), wxID_ANY, _("Within (minutes):")), 0,
                   wxALIGN_CENTER_VERTICAL);
    // This control takes whole minutes only: a stored 7.5 is shown as 8, and OK then writes 8.
    // After Load the value lies between 0 and 120, so the cast to int cannot overflow.
    m_tcpa = new wxSpinCtrl(alarms->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                            wxSP_ARROW_KEYS, 0, kMaxTcpaMinutes, static_cast<int>(std::lround(settings.tcpaMinutes)));
    alarmGrid->Add(m_tcpa);
    // TRANSLATORS: below this speed of a target relative to own ship no CPA or TCPA is computed.
    alarmGrid->Add(new wxStaticText(alarms->GetStaticBox(), wxID_ANY, _("No CPA below a relative speed of (knots):")),
                   0, wxALIGN_CENTER_VERTICAL);
    m_minRelativeSpeed =
        new wxSpinCtrlDouble(alarms->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                             wxSP_ARROW_KEYS, 0.0, kMaxMinRelativeSpeed, settings.minRelativeSpeedKnots, 0.1);
    m_minRelativeSpeed->SetDigits(1);
    alarmGrid->Add(m_minRelativeSpeed);
    alarms->Add(alarmGrid, 0, wxALL, 4);
    top->Add(alarms, 0, wxALL | wxEXPAND, 6);

    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxALIGN_RIGHT, 6);
    // Comes last, because the dialog's size is worked out from what the sizers hold by then.
    SetSizerAndFit(top);
    return true;
}

// Needs a Create that returned true, as the control pointers are null before it. It reads the
// controls as they stand, whichever button closed the dialog, so the caller has to check for OK
// first.
AisSettings AisSettingsDialog::Values() const {
    AisSettings s;
    s.showMoored = m_showMoored->GetValue();
    s.mooredMaxSpeedKnots = m_mooredSpeed->GetValue();
    s.showCogArrows = m_showCog->GetValue();
    s.cogArrowMinutes = m_cogMinutes->GetValue();
    s.cpaNm = m_cpa->GetValue();
    s.tcpaMinutes = m_tcpa->GetValue();
    s.minRelativeSpeedKnots = m_minRelativeSpeed->GetValue();
    return s;
}
