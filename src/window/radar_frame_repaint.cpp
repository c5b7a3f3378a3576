// SPDX-License-Identifier: GPL-2.0-or-later
// The radar window's repaint: gathers the scope's view from the plug-in and the controls, then the target pass.
#include <algorithm>
#include <chrono>
#include <optional>

#include <wx/app.h>
#include <wx/dcbuffer.h>

#include "canvas.h"
#include "display_area.h"
#include "plugin/skarvo_pi.h"
#include "radar_frame.h"
#include "targets/target_layout.h"

void RadarFrame::OnPaint(wxPaintEvent& event) {
    if (event.GetEventObject() != m_canvas) {
        // The dialog's own paint event: a paint DC on the canvas is only valid inside the canvas's paint
        // event, and the canvas repaints itself through its own.
        wxPaintDC validate(this);
        event.Skip();
        return;
    }
    // A canvas larger than every display would need a buffer beyond the toolkit's limit (an assertion on every
    // paint); it is painted directly then, which the toolkit buffers itself for the part that shows.
    const wxSize largest = DisplayArea::Largest();
    const wxSize client = m_canvas->GetClientSize();
    // Nothing shows, and blitting the toolkit's buffer of no pixels leaked one of its drawing objects.
    if (client.GetWidth() <= 0 || client.GetHeight() <= 0) {
        wxPaintDC validate(m_canvas);
        event.Skip();
        return;
    }
    if (client.GetWidth() > largest.GetWidth() || client.GetHeight() > largest.GetHeight()) {
        wxPaintDC dc(m_canvas);
        Render(dc);
        event.Skip();
        return;
    }
    wxBufferedPaintDC dc(m_canvas, wxBUFFER_CLIENT_AREA);
    Render(dc);
    event.Skip();
}

void RadarFrame::Render(wxDC& dc) {
    // A closed window lingers until the toolkit deletes it, possibly after the plug-in object is gone: it must
    // not touch the plug-in again.
    if (wxTheApp != nullptr && wxTheApp->IsScheduledForDestruction(this))
        return;
    if (m_timer != nullptr)
        m_timer->Start(RefreshInterval(), wxTIMER_CONTINUOUS);
    // What the pointer finds is what this repaint draws, also when it draws no targets.
    m_targetHits.Clear();
    // A canvas larger than every display is laid out as if it were the largest display's size: rings a billion
    // pixels across took the toolkit minutes to stroke.
    wxSize laidOut = m_canvas->GetSize();
    laidOut.DecTo(DisplayArea::Largest());
    const ScopeGeometry geometry = ScopeGeometry::FromCanvasSize(laidOut);
    RenderScope(dc, geometry);
    if (m_plugin->RefreshTargetArray() != nullptr)
        RenderTargets(dc, geometry);
    else
        KeepFlashing(false);
    // Over the targets, so that none of them covers own ship.
    RenderOwnShip(dc, geometry);
    // The selection and the closest approaches over everything else.
    RenderSelection(dc, geometry);
    // The tooltip on show describes what this repaint drew.
    m_canvas->FollowRepaint();
}

// The timer's next tick: a full interval after this repaint, or sooner where the line that says the fixes have
// stopped is due or shows and counts on. Only then does the window repaint more often than the timer's interval.
int RadarFrame::RefreshInterval() const {
    using std::chrono::milliseconds;
    const FixWatch::Clock::time_point now = FixWatch::Clock::now();
    const FixWatch& watch = m_plugin->m_fixWatch;
    milliseconds interval(kRefreshIntervalMs);
    if (watch.QuietSeconds(now))
        interval = FixWatch::kCountInterval;
    else if (const std::optional<FixWatch::Clock::duration> due = watch.UntilQuiet(now))
        interval = std::min(interval, std::chrono::ceil<milliseconds>(*due));
    return static_cast<int>(std::max(interval, milliseconds(1)).count());
}

void RadarFrame::RenderScope(wxDC& dc, const ScopeGeometry& geometry) {
    m_scopePainter.Draw(dc, ScopeViewOf(geometry));
}

void RadarFrame::RenderOwnShip(wxDC& dc, const ScopeGeometry& geometry) {
    if (m_plugin->m_showOwnHeading)
        m_scopePainter.DrawOwnShip(dc, ScopeViewOf(geometry));
}

ScopeView RadarFrame::ScopeViewOf(const ScopeGeometry& geometry) const {
    ScopeView view;
    view.geometry = geometry;
    view.background = ScopeBackground();
    view.text = ScopeText();
    view.lines = ScopeLines();
    view.captions = ScopeCaptions::Translated();
    view.rangeNm = SelectedRangeNm();
    view.northUp = DrawnNorthUp();
    view.ownCourseDeg = m_plugin->m_ownCourse;
    view.bearingLineOn = m_bearingLineCheckBox->GetValue();
    view.safeDistanceNm = m_plugin->m_display.safeDistanceNm;
    view.relativeVectorsWanting = m_plugin->m_display.relativeVectors && m_plugin->GetShowCOGArrows() &&
                                  !TargetLayout::OwnMotionKnown(m_plugin->KnownOwnCourse(), m_plugin->KnownOwnSpeed());
    view.safeDistance = Palette().SafeDistance();
    view.bearingAngleDeg = m_bearingAngle;
    view.ownShipMarksOn = m_plugin->m_showOwnHeading;
    if (view.ownShipMarksOn) {
        view.ownShip.courseDeg = m_plugin->KnownOwnCourse();
        view.ownShip.speedKnots = m_plugin->KnownOwnSpeed();
        view.ownShip.vectorMinutes = m_plugin->GetCogArrowMinutes();
        view.ownShip.colour = Palette().OwnShip();
    }
    if (const std::optional<long> quiet = m_plugin->m_fixWatch.QuietSeconds(FixWatch::Clock::now()))
        view.fixWarning = FixWatch::Line(*quiet);
    return view;
}
