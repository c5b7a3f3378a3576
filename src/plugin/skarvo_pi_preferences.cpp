// SPDX-License-Identifier: GPL-2.0-or-later
// The plug-in's preferences dialog: icon, AIS source, own ship's course line, label and collision-avoidance
// switches, taken and saved on OK.
#include <iterator>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "host/host_services.h"
#include "skarvo_pi.h"
#include "window/radar_frame.h"

namespace {

constexpr int kGroupBorder = 4;
constexpr int kSwitchBorder = 4;
constexpr int kButtonBorder = 5;
constexpr int kShowIconProportion = 1;
constexpr int kUseAisProportion = 2;

constexpr int kChoiceColumns = 2;
constexpr int kChoiceGap = 4;

// The index of `value` among `choices`, the first (off) where it is none of them.
template <typename T, std::size_t N> int IndexOf(const T (&choices)[N], T value) {
    for (std::size_t i = 0; i < N; ++i)
        if (choices[i] == value)
            return static_cast<int>(i);
    return 0;
}

// A row of the choices' grid: its text, then the choice it names, made in this order so that the tab order
// follows the rows.
wxChoice* AddChoiceRow(wxDialog& dialog, wxFlexGridSizer& grid, const wxString& label, const wxArrayString& items,
                       int selection) {
    grid.Add(new wxStaticText(&dialog, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    auto* const choice = new wxChoice(&dialog, wxID_ANY, wxDefaultPosition, wxDefaultSize, items);
    choice->SetSelection(selection);
    grid.Add(choice, 0, wxEXPAND);
    return choice;
}

wxString Minutes(int minutes) {
    // TRANSLATORS: a length of the vectors, or of the past-position trail, in minutes.
    return wxString::Format(_("%d min"), minutes);
}

} // namespace

void skarvo_pi::ShowPreferencesDialog(wxWindow* parent) {
    // On the stack so that nothing is left behind under the host's window once the values are taken.
    wxDialog dialog(parent, wxID_ANY, _("Radar Preferences"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE);

    auto* const topSizer = new wxBoxSizer(wxVERTICAL);
    dialog.SetSizer(topSizer);

    // The second group's frame is made first, so that the dialog's first group stays the last frame among its
    // children as it always was; the sizers place it below.
    // TRANSLATORS: heads the second group of switches: what helps to keep clear of other vessels.
    const wxString trafficTitle = _("Collision avoidance");
    auto* const traffic = new wxStaticBox(&dialog, wxID_ANY, trafficTitle, wxDefaultPosition, wxDefaultSize, 0);
    // TRANSLATORS: heads the group of switches in the preferences dialog.
    auto* const group = new wxStaticBox(&dialog, wxID_ANY, _("Radar"), wxDefaultPosition, wxDefaultSize, 0);
    auto* const groupSizer = new wxStaticBoxSizer(group, wxVERTICAL);
    topSizer->Add(groupSizer, 0, wxALL | wxEXPAND, kGroupBorder);

    m_prefShowIcon = new wxCheckBox(&dialog, wxID_ANY, _("Show RADAR icon:"), wxDefaultPosition, wxDefaultSize, 0);
    groupSizer->Add(m_prefShowIcon, kShowIconProportion, wxALL, kSwitchBorder);
    m_prefShowIcon->SetValue(m_showIcon);

    m_prefUseAis =
        new wxCheckBox(&dialog, wxID_ANY, _("Use AIS as radar source:"), wxDefaultPosition, wxDefaultSize, 0);
    groupSizer->Add(m_prefUseAis, kUseAisProportion, wxALL, kSwitchBorder);
    m_prefUseAis->SetValue(m_useAis);
    // The name promises more than the switch does: said where the user meets it.
    m_prefUseAis->SetToolTip(_("The targets move with this off too: every repaint reads Orvenna's target list. "
                               "On, each AIS sentence also fetches the list as it arrives."));

    m_prefOwnHeading =
        new wxCheckBox(&dialog, wxID_ANY, _("Own ship's course line and vector"), wxDefaultPosition, wxDefaultSize, 0);
    groupSizer->Add(m_prefOwnHeading, 0, wxALL, kSwitchBorder);
    m_prefOwnHeading->SetValue(m_showOwnHeading);

    m_prefKeepLabelsClear =
        new wxCheckBox(&dialog, wxID_ANY, _("Keep labels clear of targets"), wxDefaultPosition, wxDefaultSize, 0);
    groupSizer->Add(m_prefKeepLabelsClear, 0, wxALL, kSwitchBorder);
    m_prefKeepLabelsClear->SetValue(m_keepLabelsClear);

    auto* const trafficSizer = new wxStaticBoxSizer(traffic, wxVERTICAL);
    topSizer->Add(trafficSizer, 0, wxALL | wxEXPAND, kGroupBorder);

    m_prefCpaGeometry = new wxCheckBox(&dialog, wxID_ANY, _("Show the closest approach of dangerous targets"),
                                       wxDefaultPosition, wxDefaultSize, 0);
    trafficSizer->Add(m_prefCpaGeometry, 0, wxALL, kSwitchBorder);
    m_prefCpaGeometry->SetValue(m_showCpaGeometry);

    m_prefDangerList =
        new wxCheckBox(&dialog, wxID_ANY, _("Dangerous-target list"), wxDefaultPosition, wxDefaultSize, 0);
    trafficSizer->Add(m_prefDangerList, 0, wxALL, kSwitchBorder);
    m_prefDangerList->SetValue(m_showDangerList);

    auto* const grid = new wxFlexGridSizer(kChoiceColumns, kChoiceGap, kChoiceGap);
    grid->AddGrowableCol(1);
    trafficSizer->Add(grid, 0, wxALL | wxEXPAND, kSwitchBorder);
    // TRANSLATORS: the vectors over ground, as radar sets call them.
    wxArrayString vectorModes;
    vectorModes.Add(_("True"));
    // TRANSLATORS: the vectors relative to own ship, as radar sets call them.
    vectorModes.Add(_("Relative"));
    // TRANSLATORS: choice of the targets' vectors: true (over ground) or relative to own ship.
    m_prefVectorMode = AddChoiceRow(dialog, *grid, _("Vectors"), vectorModes, m_display.relativeVectors ? 1 : 0);
    wxArrayString lengths;
    // TRANSLATORS: the vector length the chart plotter's own AIS settings give.
    lengths.Add(_("As the chart plotter's"));
    for (std::size_t i = 1; i < std::size(DisplaySettings::kVectorMinutesChoices); ++i)
        lengths.Add(Minutes(DisplaySettings::kVectorMinutesChoices[i]));
    m_prefVectorMinutes = AddChoiceRow(dialog, *grid, _("Vector length"), lengths,
                                       IndexOf(DisplaySettings::kVectorMinutesChoices, m_display.vectorMinutes));
    wxArrayString distances;
    distances.Add(_("Off"));
    for (std::size_t i = 1; i < std::size(DisplaySettings::kSafeDistanceChoicesNm); ++i)
        distances.Add(wxString::Format(_("%s NM"), wxString::Format("%g", DisplaySettings::kSafeDistanceChoicesNm[i])));
    m_prefSafeDistance = AddChoiceRow(dialog, *grid, _("Safe-distance ring"), distances,
                                      IndexOf(DisplaySettings::kSafeDistanceChoicesNm, m_display.safeDistanceNm));
    // TRANSLATORS: the two ways of marking dangerous targets: a bold ring, or a bold ring that flashes.
    wxArrayString marks;
    marks.Add(_("Off"));
    marks.Add(_("Marked"));
    marks.Add(_("Marked and flashing"));
    m_prefDangerMarks =
        AddChoiceRow(dialog, *grid, _("Mark dangerous targets"), marks, static_cast<int>(m_display.dangerMarks));
    wxArrayString trails;
    trails.Add(_("Off"));
    for (std::size_t i = 1; i < std::size(DisplaySettings::kPastPositionChoices); ++i)
        trails.Add(Minutes(DisplaySettings::kPastPositionChoices[i]));
    // TRANSLATORS: the trail of dots behind each target where it was, as radar sets call it.
    m_prefPastPositions = AddChoiceRow(dialog, *grid, _("Past positions"), trails,
                                       IndexOf(DisplaySettings::kPastPositionChoices, m_display.pastPositionMinutes));
    m_prefStrongDay =
        new wxCheckBox(&dialog, wxID_ANY, _("Stronger contrast by day"), wxDefaultPosition, wxDefaultSize, 0);
    trafficSizer->Add(m_prefStrongDay, 0, wxALL, kSwitchBorder);
    m_prefStrongDay->SetValue(m_display.strongDayContrast);

    topSizer->Add(dialog.CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxALIGN_RIGHT, kButtonBorder);

    dialog.Fit();
    DimeWindow(&dialog);

    const bool confirmed = dialog.ShowModal() == wxID_OK;
    const bool showIcon = m_prefShowIcon->GetValue();
    const bool useAis = m_prefUseAis->GetValue();
    const bool ownHeading = m_prefOwnHeading->GetValue();
    const bool keepLabelsClear = m_prefKeepLabelsClear->GetValue();
    const bool cpaGeometry = m_prefCpaGeometry->GetValue();
    const bool dangerList = m_prefDangerList->GetValue();
    DisplaySettings display = m_display;
    display.relativeVectors = m_prefVectorMode->GetSelection() == 1;
    const auto chosen = [](const wxChoice* choice) { return choice->GetSelection() > 0 ? choice->GetSelection() : 0; };
    display.vectorMinutes = DisplaySettings::kVectorMinutesChoices[chosen(m_prefVectorMinutes)];
    display.safeDistanceNm = DisplaySettings::kSafeDistanceChoicesNm[chosen(m_prefSafeDistance)];
    display.dangerMarks = static_cast<DisplaySettings::DangerMarks>(chosen(m_prefDangerMarks));
    display.strongDayContrast = m_prefStrongDay->GetValue();
    display.pastPositionMinutes = DisplaySettings::kPastPositionChoices[chosen(m_prefPastPositions)];
    // The boxes go with the dialog; keep no pointers into it.
    m_prefShowIcon = nullptr;
    m_prefUseAis = nullptr;
    m_prefOwnHeading = nullptr;
    m_prefKeepLabelsClear = nullptr;
    m_prefCpaGeometry = nullptr;
    m_prefDangerList = nullptr;
    m_prefVectorMode = nullptr;
    m_prefVectorMinutes = nullptr;
    m_prefSafeDistance = nullptr;
    m_prefDangerMarks = nullptr;
    m_prefStrongDay = nullptr;
    m_prefPastPositions = nullptr;
    if (!confirmed)
        return;

    if (showIcon != m_showIcon) {
        m_showIcon = showIcon;
        // The name the tool has at start, so that it keeps one name however it came back.
        if (m_showIcon)
            InsertTool(_("Skarvo"));
        else
            RemovePlugInTool(m_toolId);
    }
    m_useAis = useAis;
    // Unlike the two switches above, these show on the scope: an open window shows a change at once.
    if (ownHeading != m_showOwnHeading || keepLabelsClear != m_keepLabelsClear || cpaGeometry != m_showCpaGeometry ||
        dangerList != m_showDangerList || !(display == m_display)) {
        m_display = display;
        m_showOwnHeading = ownHeading;
        m_keepLabelsClear = keepLabelsClear;
        m_showCpaGeometry = cpaGeometry;
        m_showDangerList = dangerList;
        if (m_radarFrame != nullptr) {
            m_radarFrame->ApplyDangerList();
            m_radarFrame->Refresh(true, nullptr);
        }
    }
    SaveConfig();
}
