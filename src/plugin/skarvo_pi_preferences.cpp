// SPDX-License-Identifier: GPL-2.0-or-later
// The plug-in's preferences dialog: icon, AIS source, own-ship heading, label and collision-avoidance switches,
// taken and saved on OK.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "host/host_services.h"
#include "skarvo_pi.h"
#include "window/radar_frame.h"

namespace {

constexpr int kGroupBorder = 4;
constexpr int kSwitchBorder = 4;
constexpr int kButtonBorder = 5;
constexpr int kShowIconProportion = 1;
constexpr int kUseAisProportion = 2;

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
    // TRANSLATORS: heads the group of switches here and names the toolbar tool once it is switched back on.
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

    m_prefOwnHeading =
        new wxCheckBox(&dialog, wxID_ANY, _("Own ship's heading line and vector"), wxDefaultPosition, wxDefaultSize, 0);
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
    // The boxes go with the dialog; keep no pointers into it.
    m_prefShowIcon = nullptr;
    m_prefUseAis = nullptr;
    m_prefOwnHeading = nullptr;
    m_prefKeepLabelsClear = nullptr;
    m_prefCpaGeometry = nullptr;
    m_prefDangerList = nullptr;
    if (!confirmed)
        return;

    if (showIcon != m_showIcon) {
        m_showIcon = showIcon;
        if (m_showIcon)
            InsertTool(_("Radar"));
        else
            RemovePlugInTool(m_toolId);
    }
    m_useAis = useAis;
    // Unlike the two switches above, these show on the scope: an open window shows a change at once.
    if (ownHeading != m_showOwnHeading || keepLabelsClear != m_keepLabelsClear || cpaGeometry != m_showCpaGeometry ||
        dangerList != m_showDangerList) {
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
