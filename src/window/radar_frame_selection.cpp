// SPDX-License-Identifier: GPL-2.0-or-later
// The radar window's selected target: picked by the pointer, the keys or the list, and drawn after the targets
// with the closest approaches of the dangerous ones; the dangerous-target list beside the canvas.
#include <wx/intl.h>
#include <wx/sizer.h>

#include "accessible_name.h"
#include "canvas.h"
#include "danger_list.h"
#include "plugin/skarvo_pi.h"
#include "radar_frame.h"
#include "targets/cpa_geometry.h"
#include "targets/danger_order.h"
#include "targets/selection_mark.h"

namespace {

constexpr int kListBorder = 5;

} // namespace

bool RadarFrame::SelectionOn() const {
    return m_plugin != nullptr && (m_plugin->m_showCpaGeometry || m_plugin->m_showDangerList);
}

void RadarFrame::SelectAt(const wxPoint& point) {
    const std::vector<const TargetHitList::Entry*> under = m_targetHits.At(point);
    if (under.empty()) {
        ClearSelection();
        return;
    }
    m_selection.Select(*under.front());
    Refresh(true, nullptr);
}

void RadarFrame::StepSelection(int steps) {
    m_selection.Step(DangerOrder::Stepping(m_targetHits.Entries()), steps);
    Refresh(true, nullptr);
}

void RadarFrame::SelectIdentity(int identity) {
    for (const TargetHitList::Entry& target : m_targetHits.Entries())
        if (target.identity == identity) {
            m_selection.Select(target);
            Refresh(true, nullptr);
            return;
        }
}

bool RadarFrame::ClearSelection() {
    if (!m_selection.Active())
        return false;
    m_selection.Clear();
    Refresh(true, nullptr);
    return true;
}

// Escape closes the dialog as it always has, unless there is a selection to clear first.
void RadarFrame::OnCharHook(wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE && !event.HasAnyModifiers() && ClearSelection())
        return;
    event.Skip();
}

void RadarFrame::RenderSelection(wxDC& dc, const ScopeGeometry& geometry) {
    if (!SelectionOn()) {
        m_selection.Clear();
        return;
    }
    const std::vector<TargetHitList::Entry>& drawn = m_targetHits.Entries();
    const TargetHitList::Entry* const selected = m_selection.Follow(drawn);
    std::vector<const TargetHitList::Entry*> approaches;
    if (m_plugin->m_showCpaGeometry)
        for (const TargetHitList::Entry& target : drawn)
            if (target.alertState == kAlertDanger && &target != selected)
                approaches.push_back(&target);
    if (selected != nullptr)
        approaches.push_back(selected);
    const double headingDeg = DrawnNorthUp() ? 0.0 : m_plugin->m_ownCourse;
    // A fresh DC each repaint, perhaps at the address of the one before.
    m_overlayTexts.NewContext();
    CpaGeometry::Draw(dc, m_overlayTexts, geometry, SelectedRangeNm(), headingDeg, Palette().Marks(), approaches);
    if (selected != nullptr)
        SelectionMark::Draw(dc, selected->icon, Palette().Marks());
    if (m_selection.Active()) {
        const wxColour text = Palette().Text().Caption().IsOk() ? Palette().Text().Caption() : ScopePalette::Black();
        m_detailsBox.Draw(dc, m_overlayTexts, geometry, DetailsBox::Lines(m_selection),
                          selected != nullptr ? SelectionMark::Around(selected->icon) : wxRect(), ScopeBackground(),
                          Palette().Marks(), text);
    }
    m_overlayTexts.EndPass();
    if (m_dangerList != nullptr)
        m_dangerList->Fill(DangerOrder::Listed(drawn), m_selection.Active() ? m_selection.Identity() : 0);
}

int RadarFrame::DangerListSpan() const {
    return m_dangerList != nullptr ? m_dangerList->GetSize().GetWidth() + kListBorder : 0;
}

void RadarFrame::AddDangerList() {
    const int width = m_plugin->m_dangerListWidth > 0 ? m_plugin->m_dangerListWidth : DangerList::kLeastWidth;
    m_dangerList = new DangerList(m_canvas->GetParent(), ID_DANGER_LIST, wxSize(width, m_canvas->GetSize().y));
    // A row too narrow to read helps no one: the list keeps its width and the canvas gives way to the window.
    m_dangerList->SetMinSize(wxSize(std::max(width, DangerList::kLeastWidth), -1));
    m_dangerList->SetToolTip(_("Up and Down arrows on the scope step through the targets by danger, Escape clears "
                               "the selection; a right click on the scope selects a target."));
    m_dangerList->SetChosenHandler([this](int identity) { SelectIdentity(identity); });
    AccessibleName::Set(m_dangerList, _("Dangerous-target list"));
    m_canvas->GetContainingSizer()->Add(m_dangerList, 0, wxEXPAND | wxLEFT, kListBorder);
}

void RadarFrame::ApplyDangerList() {
    const bool wanted = m_plugin->m_showDangerList;
    if (wanted == (m_dangerList != nullptr))
        return;
    wxSizer* const top = m_canvas->GetParent()->GetSizer();
    if (wanted) {
        AddDangerList();
        const int span = DangerListSpan();
        SetMinClientSize(top->GetMinSize());
        SetSize(GetSize() + wxSize(span, 0));
    } else {
        const int span = DangerListSpan();
        m_plugin->m_dangerListWidth = m_dangerList->GetSize().GetWidth();
        m_dangerList->Destroy();
        m_dangerList = nullptr;
        SetMinClientSize(top->GetMinSize());
        SetSize(GetSize() - wxSize(span, 0));
    }
    // Laid out at once, so that the canvas keeps the size it had.
    m_canvas->GetParent()->Layout();
}
