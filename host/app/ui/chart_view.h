// SPDX-License-Identifier: GPL-2.0-or-later
// The stand-in host's chart window: a north-up plan view of own ship and the AIS targets, to compare with
// what a plug-in draws.
#pragma once

#include <optional>
#include <vector>

#include <wx/dc.h>
#include <wx/window.h>

#include "host/ais_target_snapshot.h"
#include "host/plugin_records.h"
#include "traffic/own_ship.h"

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
    // Repaints when what the view would draw now differs, to the pixel, from what it drew last: a host clock
    // that asks every tick costs nothing while nothing moved.
    void RefreshIfChanged();

private:
    // One target as drawn, in window pixels.
    struct Mark {
        wxPoint at, vectorEnd;
        int state = 0;
        bool vector = false;
        bool square = false;
        wxString name;
        bool operator==(const Mark& other) const;
    };
    // Everything a paint draws: equal pictures give equal pixels.
    struct Picture {
        wxSize size;
        PI_ColorScheme scheme = PI_GLOBAL_COLOR_SCHEME_DAY;
        double radiusNm = 0.0;
        bool hasFix = false;
        bool courseKnown = false;
        std::vector<Mark> marks;
        wxPoint hull[3];
        wxPoint lineEnd;
        bool operator==(const Picture& other) const;
    };

    Picture Compose() const;
    static double RadiusPx(const wxSize& size);
    static void Draw(wxDC& dc, const Picture& picture);
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);

    const OwnShip* m_ownShip = nullptr;
    const std::vector<AisTargetSnapshot>* m_targets = nullptr;
    PI_ColorScheme m_scheme = PI_GLOBAL_COLOR_SCHEME_DAY;
    int m_zoom = kDefaultZoom;
    std::optional<Picture> m_painted;

    wxDECLARE_EVENT_TABLE();
};
