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
    : wxDataViewListCtrl(parent, id, wxDefaultPosition, size, wxDV_SINGLE | wxDV_ROW_LINES) {
    // TRANSLATORS: heads the dangerous-target list's column of target names or MMSIs.
    AppendTextColumn(_("Target"), wxDATAVIEW_CELL_INERT, kTargetColumnWidth, wxALIGN_LEFT);
    // TRANSLATORS: closest point of approach, as the column is headed on radar sets.
    AppendTextColumn(_("CPA"), wxDATAVIEW_CELL_INERT, kNumberColumnWidth, wxALIGN_RIGHT);
    // TRANSLATORS: time to the closest point of approach, as the column is headed on radar sets.
    AppendTextColumn(_("TCPA"), wxDATAVIEW_CELL_INERT, kNumberColumnWidth, wxALIGN_RIGHT);
    // TRANSLATORS: range (distance) of the target from own ship, a short column heading.
    AppendTextColumn(_("RNG"), wxDATAVIEW_CELL_INERT, kNumberColumnWidth, wxALIGN_RIGHT);
    // TRANSLATORS: true bearing of the target from own ship, a short column heading.
    AppendTextColumn(_("BRG"), wxDATAVIEW_CELL_INERT, kBearingColumnWidth, wxALIGN_RIGHT);
    Bind(wxEVT_DATAVIEW_SELECTION_CHANGED, &DangerList::OnSelected, this);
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
    const auto count = static_cast<unsigned>(rows.size());
    while (static_cast<unsigned>(GetItemCount()) > count)
        DeleteItem(static_cast<unsigned>(GetItemCount()) - 1);
    m_identities.resize(rows.size());
    m_shown.resize(rows.size());
    m_cells.resize(rows.size());
    for (unsigned row = 0; row < count; ++row) {
        const TargetHitList::Entry& target = *rows[row];
        const bool fresh = row >= static_cast<unsigned>(GetItemCount());
        const Shown shown = ShownOf(target);
        if (fresh || !(shown == m_shown[row])) {
            std::vector<wxString> cells = CellsOf(target);
            if (fresh) {
                wxVector<wxVariant> values;
                for (const wxString& cell : cells)
                    values.push_back(wxVariant(cell));
                AppendItem(values);
            } else {
                const std::vector<wxString>& kept = m_cells[row];
                for (unsigned column = 0; column < cells.size(); ++column)
                    if (kept.size() != cells.size() || kept[column] != cells[column])
                        SetTextValue(cells[column], row, column);
            }
            m_cells[row] = std::move(cells);
            m_shown[row] = shown;
        }
        m_identities[row] = target.identity;
        const bool selected = selectedIdentity != 0 && target.identity == selectedIdentity;
        if (selected != IsRowSelected(row)) {
            if (selected)
                SelectRow(row);
            else
                UnselectRow(row);
        }
    }
    m_filling = false;
}

void DangerList::OnSelected(wxDataViewEvent& event) {
    event.Skip();
    const int row = event.GetItem().IsOk() ? ItemToRow(event.GetItem()) : wxNOT_FOUND;
    if (m_filling || row < 0 || row >= static_cast<int>(m_identities.size()) || !m_onChosen)
        return;
    m_onChosen(m_identities[static_cast<std::size_t>(row)]);
}
