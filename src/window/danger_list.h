// SPDX-License-Identifier: GPL-2.0-or-later
// The dangerous-target list beside the scope: a row a target, with its closest approach, range and bearing.
#pragma once

#include <functional>
#include <vector>

#include <wx/dataview.h>

#include "targets/target_hit_list.h"

// The toolkit's own list view (GTK's tree view), which a screen reader reads row by row. Choosing a row tells the
// radar window through `onChosen` with the row's MMSI; filling it tells nothing.
class DangerList : public wxDataViewListCtrl {
public:
    // The least width at which every column shows whole, pixels.
    static constexpr int kLeastWidth = 392;

    DangerList(wxWindow* parent, wxWindowID id, const wxSize& size);

    // The rows, in the given order, and the row of `selectedIdentity` highlighted (none for 0 or one not listed).
    // Rows already showing what they show are left alone, so that a repaint does not flicker the list.
    void Fill(const std::vector<const TargetHitList::Entry*>& rows, int selectedIdentity);
    // The MMSI of each row, top to bottom.
    const std::vector<int>& Identities() const { return m_identities; }
    // The texts of a row, left to right: the target, CPA, TCPA, range and bearing.
    static std::vector<wxString> CellsOf(const TargetHitList::Entry& target);

    // Where the radar window hears of a chosen row.
    void SetChosenHandler(std::function<void(int identity)> onChosen) { m_onChosen = std::move(onChosen); }

private:
    void OnSelected(wxDataViewEvent& event);

    // What a row's texts are made from: a row whose values are those it shows already is not written again.
    struct Shown {
        int identity = 0;
        wxString label;
        double rangeNm = 0.0, bearingDeg = 0.0, cpaNm = 0.0, tcpaMinutes = 0.0;
        bool computed = false;
        bool operator==(const Shown& o) const {
            return identity == o.identity && label == o.label && rangeNm == o.rangeNm && bearingDeg == o.bearingDeg &&
                   cpaNm == o.cpaNm && tcpaMinutes == o.tcpaMinutes && computed == o.computed;
        }
    };
    static Shown ShownOf(const TargetHitList::Entry& target);

    std::vector<int> m_identities;
    std::vector<Shown> m_shown;
    std::vector<std::vector<wxString>> m_cells;
    std::function<void(int)> m_onChosen;
    bool m_filling = false;
};
