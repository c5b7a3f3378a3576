// SPDX-License-Identifier: GPL-2.0-or-later
// Fills the dangerous-target list and turns a chosen row into the radar window's selection.
#include "danger_list.h"

#include <cmath>

#include <wx/intl.h>

#include "targets/target_details_text.h"

namespace {

constexpr int kTargetColumnWidth = 112;
constexpr int kNumberColumnWidth = 72;
constexpr int kBearingColumnWidth = 56;
constexpr double kTenths = 10.0;

} // namespace

DangerList::DangerList(wxWindow* parent, wxWindowID id, const wxSize& size)
    : wxListCtrl(parent, id, wxDefaultPosition, size, wxLC_REPORT | wxLC_SINGLE_SEL) {
    // TRANSLATORS: heads the dangerous-target list's column of target names or MMSIs.
    AppendColumn(_("Target"), wxLIST_FORMAT_LEFT, kTargetColumnWidth);
    // TRANSLATORS: closest point of approach, as the column is headed on radar sets.
    AppendColumn(_("CPA"), wxLIST_FORMAT_RIGHT, kNumberColumnWidth);
    // TRANSLATORS: time to the closest point of approach, as the column is headed on radar sets.
    AppendColumn(_("TCPA"), wxLIST_FORMAT_RIGHT, kNumberColumnWidth);
    // TRANSLATORS: range (distance) of the target from own ship, a short column heading.
    AppendColumn(_("RNG"), wxLIST_FORMAT_RIGHT, kNumberColumnWidth);
    // TRANSLATORS: true bearing of the target from own ship, a short column heading.
    AppendColumn(_("BRG"), wxLIST_FORMAT_RIGHT, kBearingColumnWidth);
    Bind(wxEVT_LIST_ITEM_SELECTED, &DangerList::OnSelected, this);
}

std::vector<wxString> DangerList::CellsOf(const TargetHitList::Entry& target) {
    // TRANSLATORS: the target's AIS identity number (MMSI), nine digits.
    const wxString name = target.label.empty() ? wxString::Format(_("MMSI %09d"), target.identity) : target.label;
    wxString cpa;
    wxString tcpa;
    if (target.approach.Computed()) {
        const double minutes = std::round(target.approach.TcpaMinutes() * kTenths) / kTenths;
        // TRANSLATORS: a distance in nautical miles in the dangerous-target list.
        cpa = wxString::Format(_("%s NM"), TargetDetailsText::Number("%.2f", target.approach.CpaNm()));
        // TRANSLATORS: minutes to the closest approach in the dangerous-target list.
        tcpa = wxString::Format(_("%s min"), TargetDetailsText::Number("%.1f", minutes + 0.0));
    } else {
        cpa = "--";
        tcpa = "--";
    }
    const wxString range = wxString::Format(_("%s NM"), TargetDetailsText::Number("%.2f", target.rangeNm));
    return {name, cpa, tcpa, range, TargetDetailsText::Degrees(target.bearingDeg)};
}

DangerList::Shown DangerList::ShownOf(const TargetHitList::Entry& target) {
    const bool computed = target.approach.Computed();
    return {target.identity,
            target.label,
            target.rangeNm,
            target.bearingDeg,
            computed ? target.approach.CpaNm() : 0.0,
            computed ? target.approach.TcpaMinutes() : 0.0,
            computed};
}

void DangerList::Fill(const std::vector<const TargetHitList::Entry*>& rows, int selectedIdentity) {
    m_filling = true;
    const auto count = static_cast<long>(rows.size());
    while (GetItemCount() > count)
        DeleteItem(GetItemCount() - 1);
    m_identities.resize(rows.size());
    m_shown.resize(rows.size());
    m_cells.resize(rows.size());
    for (long row = 0; row < count; ++row) {
        const auto index = static_cast<std::size_t>(row);
        const TargetHitList::Entry& target = *rows[index];
        const bool fresh = row >= GetItemCount();
        if (fresh)
            InsertItem(row, wxString());
        const Shown shown = ShownOf(target);
        if (fresh || !(shown == m_shown[index])) {
            std::vector<wxString> cells = CellsOf(target);
            std::vector<wxString>& kept = m_cells[index];
            for (std::size_t column = 0; column < cells.size(); ++column)
                if (fresh || kept.size() != cells.size() || kept[column] != cells[column])
                    SetItem(row, static_cast<int>(column), cells[column]);
            kept = std::move(cells);
            m_shown[index] = shown;
        }
        m_identities[index] = target.identity;
        const bool selected = selectedIdentity != 0 && target.identity == selectedIdentity;
        if (selected != (GetItemState(row, wxLIST_STATE_SELECTED) != 0))
            SetItemState(row, selected ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
    }
    m_filling = false;
}

void DangerList::OnSelected(wxListEvent& event) {
    event.Skip();
    const long row = event.GetIndex();
    if (m_filling || row < 0 || row >= static_cast<long>(m_identities.size()) || !m_onChosen)
        return;
    m_onChosen(m_identities[static_cast<std::size_t>(row)]);
}
