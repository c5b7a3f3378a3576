// SPDX-License-Identifier: GPL-2.0-or-later
// The radar window's target pass: gathers the view from the plug-in and the controls for the target painter.
#include <algorithm>

#include <wx/time.h>
#include <wx/timer.h>

#include "plugin/skarvo_pi.h"
#include "radar_frame.h"
#include "targets/ais_text.h"
#include "targets/target_painter.h"

void RadarFrame::StripTrailingFill(wxString& text) {
    AisText::StripTrailingFill(text);
}

namespace {

// Half a flash at 1 Hz: the ring shows for one half of each second and is left out for the other.
constexpr int kFlashHalfMs = 500;

} // namespace

void RadarFrame::KeepFlashing(bool flashing) {
    if (!flashing) {
        if (m_flashTimer != nullptr)
            m_flashTimer->Stop();
        return;
    }
    if (m_flashTimer == nullptr)
        m_flashTimer = new wxTimer(this, ID_FLASH_TIMER);
    if (!m_flashTimer->IsRunning())
        m_flashTimer->Start(kFlashHalfMs, wxTIMER_CONTINUOUS);
}

void RadarFrame::RenderTargets(wxDC& dc, const ScopeGeometry& geometry) {
    m_targetHits.Clear();
    TargetView view;
    view.geometry = geometry;
    // The check box is asked, not the stored presentation: it is what the user sees.
    view.headingDeg = DrawnNorthUp() ? 0.0 : m_plugin->m_ownCourse;

    view.showMoored = m_plugin->GetShowMooredTargets();
    view.mooredMaxSpeedKnots = m_plugin->GetMooredTargetMaxSpeed();
    view.showCog = m_plugin->GetShowCOGArrows();
    view.cogMinutes = m_plugin->VectorMinutes();
    view.relativeVectors = m_plugin->m_display.relativeVectors;
    view.ownCourseDeg = m_plugin->KnownOwnCourse();
    view.ownSpeedKnots = m_plugin->KnownOwnSpeed();
    view.keepLabelsClear = m_plugin->m_keepLabelsClear;
    if (view.keepLabelsClear)
        view.obstacles = m_scopePainter.CaptionBoxes();
    view.palette = TargetColours();
    const DisplaySettings::DangerMarks marks = m_plugin->m_display.dangerMarks;
    view.markDangerous = marks != DisplaySettings::DangerMarks::Off;
    const bool flashing = marks == DisplaySettings::DangerMarks::Flashing;
    view.dangerRingShown = !flashing || (wxGetUTCTimeMillis() / kFlashHalfMs) % 2 == 0;

    const AisTargetArray* const targets = m_plugin->RefreshTargetArray();
    if (targets == nullptr)
        return;
    view.rangeNm = SelectedRangeNm();
    // The trails go under the symbols: drawn from what earlier passes kept, then this pass's places kept.
    const int trailMinutes = m_plugin->m_display.pastPositionMinutes;
    PastPositions::Point own;
    const bool trails = trailMinutes > 0 && m_plugin->m_fixReceived &&
                        m_pastPositions.OwnPlace(m_plugin->m_fixValue0, m_plugin->m_fixValue1, own);
    constexpr double kMillisecondsPerSecond = 1000.0;
    const double now = wxGetUTCTimeMillis().ToDouble() / kMillisecondsPerSecond;
    if (trails)
        m_pastPositions.Draw(dc, geometry, view.rangeNm, view.headingDeg, own, now, trailMinutes,
                             Palette().TargetVector(kAlertNone), ScopeBackground());
    else if (trailMinutes == 0)
        m_pastPositions.Clear();
    m_targetHits = m_targetPainter.Draw(dc, view, *targets);
    if (trails)
        m_pastPositions.Record(m_targetHits.Entries(), own, now, trailMinutes);
    const std::vector<PlacedTarget>& drawn = m_targetHits.Entries();
    KeepFlashing(flashing && std::any_of(drawn.begin(), drawn.end(),
                                         [](const PlacedTarget& t) { return t.alertState == kAlertDanger; }));
}
