// SPDX-License-Identifier: GPL-2.0-or-later
// Draws one AIS target on the radar scope: course vector, rate-of-turn tick, icon and label.
#pragma once

#include <optional>

#include <wx/dc.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "host/ais_target_snapshot.h"
#include "label_layout_store.h"
#include "target_drawer.h"
#include "target_layout.h"
#include "turned_icon_store.h"

class TargetPalette;

// One symbol serves every target of a pass: SetCanvas and SetView once, then SetTarget and Draw in pairs.
// Values SetTarget rejects (an alert state outside 0 to 2) keep those of the previous target. A front over the
// target pass's steps: its values laid out by TargetLayout and drawn by TargetDrawer.
class TargetSymbol {
public:
    // The labels' font: the DC's at this size.
    static constexpr int kLabelPointSize = TargetDrawer::kLabelPointSize;

    TargetSymbol();
    TargetSymbol(const TargetSymbol&) = delete;
    TargetSymbol& operator=(const TargetSymbol&) = delete;

    // The scope's centre and the radius of its outer ring, in canvas pixels.
    void SetCanvas(const wxPoint& centre, int radius);
    // The range (nautical miles the outer ring stands for, > 0), the display's up direction (degrees),
    // whether course vectors are drawn, and the minutes of travel a vector stands for.
    void SetView(double range, double heading, bool showCog, int cogMinutes);
    // The target to draw next; `state` is taken only when it is 0, 1 or 2.
    void SetTarget(int identity, const wxString& name, double distance, double bearing, double cog, double sog,
                   int targetClass, int state, int rateOfTurn);
    // Draws the current target unless it lies at or beyond 1.4 times the range. Leaves its pen and its
    // 8-point font selected on the DC. Returns where it put the icon on the canvas, empty when it drew nothing.
    wxRect Draw(wxDC& dc);

    // Where the turned pictures are kept, so that they outlive the symbol; null: the symbol's own, for its life.
    void SetIconStore(TurnedIconStore* store) { m_drawer.SetIconStore(store != nullptr ? *store : m_ownIcons); }
    // The same for the labels' layouts.
    void SetLabelStore(LabelLayoutStore* store) { m_drawer.SetLabelStore(store != nullptr ? *store : m_ownLabels); }

    // The label text of the current target, as Draw writes it.
    wxString LabelText() const;

    // Where Draw would put the current target, its icon and the top left corner of its label, without drawing;
    // nothing where Draw would draw nothing.
    struct Layout {
        wxPoint at;
        wxRect icon;
        wxPoint usualText;
    };
    std::optional<Layout> Locate() const;
    // Where the following Draws write the label: at its usual place (the default) or at `topLeft`; or nowhere.
    void SetLabelAtUsualPlace() { m_labelMode = LabelMode::Usual; }
    void SetLabelAt(const wxPoint& topLeft) {
        m_labelMode = LabelMode::At;
        m_labelAt = topLeft;
    }
    void LeaveLabelOut() { m_labelMode = LabelMode::None; }
    // The colours and pictures of a dimmed scheme, outliving the symbol; null (the default) draws the day's.
    void SetPalette(const TargetPalette* palette);

    int m_state = 0;
    wxPoint m_centre;
    int m_radius = 0;
    double m_range = 0.0;
    double m_heading = 0.0;
    bool m_showCog = true;
    int m_cogMinutes = 6;
    int m_identity = 0;
    wxString m_name;
    int m_class = 0;
    double m_distance = 0.0;
    double m_bearing = 0.0;
    double m_cog = 0.0;
    double m_sog = 0.0;
    int m_rateOfTurn = 0;
    wxPoint m_pivot;

private:
    enum class LabelMode { Usual, At, None };
    TargetLayout::View View() const;
    TargetLayout::Record Record() const;

    LabelMode m_labelMode = LabelMode::Usual;
    const TargetPalette* m_palette = nullptr;
    wxPoint m_labelAt;
    TurnedIconStore m_ownIcons;
    LabelLayoutStore m_ownLabels;
    TargetDrawer m_drawer;
};
