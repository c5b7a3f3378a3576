// SPDX-License-Identifier: GPL-2.0-or-later
// The stand-in host's chart window: a north-up plan view of own ship and the AIS targets, to compare with
// what a plug-in draws.
#pragma once

#include <vector>

#include <wx/window.h>

#include "host/ais_target_snapshot.h"
#include "host/plugin_records.h"
#include "own_ship.h"

class ChartView : public wxWindow {
public:
    // The radii of the plan view the zoom steps through, nautical miles.
    static constexpr double kRadiiNm[] = {0.5, 1, 2, 4, 8, 16, 32, 64};
    static constexpr int kDefaultZoom = 3;

    ChartView();
    // Two-phase creation; false when the native window cannot be made.
    bool Create(wxWindow* parent, wxWindowID id);

    // What to draw; both stay owned by the caller and must outlive the view or be replaced.
    void SetPicture(const OwnShip* ownShip, const std::vector<AisTargetSnapshot>* targets);
    void SetScheme(PI_ColorScheme scheme);
    // Steps the displayed radius; false at either end.
    bool Zoom(int steps);
    double RadiusNm() const { return kRadiiNm[m_zoom]; }

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);

    const OwnShip* m_ownShip = nullptr;
    const std::vector<AisTargetSnapshot>* m_targets = nullptr;
    PI_ColorScheme m_scheme = PI_GLOBAL_COLOR_SCHEME_DAY;
    int m_zoom = kDefaultZoom;

    wxDECLARE_EVENT_TABLE();
};
