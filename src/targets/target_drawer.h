// SPDX-License-Identifier: GPL-2.0-or-later
// The last step of the target pass: draws placed targets onto the DC.
#pragma once

#include <wx/dc.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/graphics.h>
#include <wx/pen.h>

#include "host/ais_target_snapshot.h"
#include "label_layout_store.h"
#include "placed_target.h"
#include "turned_icon_store.h"

class TargetPalette;

// Draws each target exactly where its layout put it: vector and tick, icon, then label. Where the DC draws
// through a graphics context (memory and paint DCs), the pens, font and pictures are made once per context and
// kept; other DCs get the plain wx calls.
class TargetDrawer {
public:
    // The stores must outlive the drawer, or be replaced before they go.
    TargetDrawer(TurnedIconStore& icons, LabelLayoutStore& labels) : m_icons(&icons), m_labels(&labels) {}

    void SetIconStore(TurnedIconStore& icons) { m_icons = &icons; }
    void SetLabelStore(LabelLayoutStore& labels) { m_labels = &labels; }
    // The colours and pictures of a dimmed scheme, outliving the drawer; null draws the day's.
    void SetPalette(const TargetPalette* palette);
    // Whether targets in alarm get their ring (`ring`) and lost ones their cross (`cross`).
    void SetMarks(bool ring, bool cross) {
        m_ringDangerous = ring;
        m_crossLost = cross;
    }
    // The point of the triangle it is turned about.
    void SetPivot(const wxPoint& pivot) { m_pivot = pivot; }

    // Leaves its pen and its 8-point font selected on the DC; the text colour is the one the scope left there.
    void Draw(wxDC& dc, const PlacedTarget& target);

    // The ring's radius and pen width, and how far across and down from the target's point each bar of the cross
    // reaches, in pixels: the ring clear of the triangle whichever way it is turned, the cross's bars at 45 degrees
    // reaching past the triangle's sides and inside the ring's place.
    static constexpr int kDangerRingRadius = 21;
    static constexpr int kDangerRingWidth = 3;
    static constexpr int kLostCrossReach = 10;
    static constexpr int kLostCrossWidth = 2;

    // The labels' font: the DC's at this size.
    static constexpr int kLabelPointSize = 8;
    // The DC's font at the labels' size.
    static wxFont LabelFont(const wxDC& dc);

private:
    wxGraphicsContext* FastContext(wxDC& dc);
    void DrawThrough(wxGraphicsContext& gc, wxDC& dc, const PlacedTarget& target);
    void DrawPlain(wxDC& dc, const PlacedTarget& target) const;
    void SelectLabelFont(wxDC& dc);
    // The ring or the cross the target's state asks for, over its symbol.
    void DrawMark(wxDC& dc, const PlacedTarget& target) const;
    void DrawMarkThrough(wxGraphicsContext& gc, const PlacedTarget& target);
    // The pictures' half size: the ring's outer edge and a pixel for its soft edge.
    static constexpr int kMarkHalf = kDangerRingRadius + kDangerRingWidth;

    TurnedIconStore* m_icons;
    LabelLayoutStore* m_labels;
    const TargetPalette* m_palette = nullptr;
    wxPoint m_pivot;
    wxGraphicsContext* m_context = nullptr;
    // Whether the context draws at a content scale of 2 or more, so the double-size pictures are shown.
    bool m_doubled = false;
    bool m_ringDangerous = false;
    bool m_crossLost = false;
    wxPen m_vectorPens[kAlertStateCount];
    // The ring and the cross as pictures centred on the target's point, made once per context: a picture is
    // drawn for a fraction of what stroking the thick ring costs.
    wxGraphicsBitmap m_ringPicture;
    wxGraphicsBitmap m_crossPicture;
    wxFont m_labelFont;
};
