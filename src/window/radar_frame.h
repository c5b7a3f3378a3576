// SPDX-License-Identifier: GPL-2.0-or-later
// The plug-in's radar window: a modeless, resizable dialog holding the scope canvas and one row of controls.
#pragma once

#include <memory>

#include <wx/checkbox.h>
#include <wx/colour.h>
#include <wx/combobox.h>
#include <wx/dc.h>
#include <wx/dialog.h>
#include <wx/timer.h>

#include "host/ais_target_snapshot.h"
#include "host/plugin_records.h"
#include "scope/scope_geometry.h"
#include "scope/scope_painter.h"
#include "scope/scope_palette.h"
#include "scope/scope_text_colours.h"
#include "skarvo/radar_window_ids.h"
#include "targets/details_box.h"
#include "targets/label_layout_store.h"
#include "targets/past_positions.h"
#include "targets/target_hit_list.h"
#include "targets/target_painter.h"
#include "targets/target_selection.h"
#include "window_geometry.h"

class Canvas;
class DangerList;
class skarvo_pi;

// Built in two phases (default constructor, then Create); it destroys itself when it closes and then tells the
// plug-in object through OnRadarFrameClose. The repaint gathers what the scope and the targets show from the
// plug-in object and the controls and hands it to their painters as plain values.
class RadarFrame : public wxDialog {
public:
    // The refresh timer's interval: a repaint at the latest this long after the last one.
    static constexpr int kRefreshIntervalMs = 2000;

    RadarFrame();
    ~RadarFrame() override;

    // Builds the dialog, the canvas at `size` (no side below WindowGeometry::kSmallestSide) and the controls row;
    // false when the dialog itself cannot be made.
    bool Create(wxWindow* parent, skarvo_pi* plugin, wxWindowID id, const wxString& caption, const wxPoint& pos,
                const wxSize& size);

    // Takes the host's scope background for the current scheme and recolours the window tree.
    void SetColorScheme(PI_ColorScheme scheme);
    // Every colour the scope, the targets and own ship's marks draw with in the scheme last set; a dimmed scheme
    // asks the host for its text colour at the first repaint after the change.
    const ScopePalette& Palette() const;
    // The palette's text colours.
    const ScopeTextColours& ScopeText() const;
    // The colour of the scope's rings, cross and lines, and the targets' palette (null by day), for the scheme.
    const wxColour& ScopeLines() const;
    const std::shared_ptr<const TargetPalette>& TargetColours() const;
    // What the scope is cleared with: the host's background, or the dialog's own where the host gave none.
    wxColour ScopeBackground() const;

    // One complete repaint onto a DC that draws on the canvas: the scope, then the targets, then own ship's marks.
    void Render(wxDC& dc);
    // The scope without targets; leaves the scope font, grey text, the dotted pen and the outline brush selected.
    void RenderScope(wxDC& dc, const ScopeGeometry& geometry);
    // Draws every shown target of a fresh host list and keeps where it drew each for the pointer.
    void RenderTargets(wxDC& dc, const ScopeGeometry& geometry);
    // With own ship's marks on, its circle, course line and vector over the targets; nothing otherwise.
    void RenderOwnShip(wxDC& dc, const ScopeGeometry& geometry);
    // Sets the bearing line through a canvas pixel and asks for a repaint, while the bearing line is on.
    void SetBearingFromPoint(const wxPoint& point);

    // Paint handler of the window and of its canvas: draws through a buffered DC on the canvas.
    void OnPaint(wxPaintEvent& event);

    // Removes trailing AIS fill ('@') and spaces, in place.
    static void StripTrailingFill(wxString& text);

    // Whether the scope is drawn north up: the "North Up" box is on, or the own course is unknown (not a finite
    // number), which leaves course up nothing to turn the picture by.
    bool DrawnNorthUp() const;

    // The display range in nautical miles: the selected item's, or the plug-in's stored index when the
    // selector holds no selection (text typed into its edit field).
    double SelectedRangeNm() const;

    // Text typed into the range selector: an entry's text or its number chooses that entry, as choosing it from
    // the list would; anything else gives way to the text of the entry in use.
    void TakeTypedRange();

    // Steps the range selection by `steps` entries (positive: longer), clamped to the table, with the effect of
    // choosing that entry in the range selector; nothing happens at the end of the table.
    void StepRange(int steps) const;
    // Turns the bearing line by `degrees` (positive: clockwise) as a drag to the new angle would set it, while
    // the bearing line is on.
    void TurnBearingLine(double degrees);
    // The targets the last repaint drew, where it drew them.
    const TargetHitList& TargetHits() const { return m_targetHits; }
    // The targets' past positions, kept while the trail is chosen.
    const PastPositions& Trails() const { return m_pastPositions; }
    // Where the last repaint wrote the scope's captions.
    const std::vector<wxRect>& ScopePainterCaptionBoxes() const { return m_scopePainter.CaptionBoxes(); }

    // Whether targets can be selected: the closest approaches of dangerous targets or the dangerous-target list is
    // switched on. Off, the right button, Escape and the arrow keys do what they always did.
    bool SelectionOn() const;
    // Selects the target drawn at a canvas pixel, or clears the selection over open water; repaints on a change.
    void SelectAt(const wxPoint& point);
    // Selects the target `steps` places on in order of danger (alarms first by time to the closest approach,
    // then by range), round from the last to the first.
    void StepSelection(int steps);
    // Selects the drawn target of that MMSI; nothing happens where none is drawn.
    void SelectIdentity(int identity);
    // Clears the selection; false when there was none.
    bool ClearSelection();
    const TargetSelection& Selection() const { return m_selection; }
    // The closest approaches, the selection's brackets and details box, and the list's rows, after the targets.
    void RenderSelection(wxDC& dc, const ScopeGeometry& geometry);
    // Adds or removes the dangerous-target list as the plug-in's setting says, the canvas keeping its size.
    void ApplyDangerList();
    DangerList* DangerTargets() const { return m_dangerList; }

    wxWindow* m_hostWindow = nullptr;
    skarvo_pi* m_plugin = nullptr;
    wxTimer* m_timer = nullptr;
    // Runs only while dangerous targets flash and one is in alarm: a repaint at each half of the flash.
    wxTimer* m_flashTimer = nullptr;
    Canvas* m_canvas = nullptr;
    wxCheckBox* m_northUpCheckBox = nullptr;
    wxComboBox* m_rangeComboBox = nullptr;
    wxCheckBox* m_bearingLineCheckBox = nullptr;
    wxColour m_scopeBackground;
    double m_bearingAngle = 0.0;
    WindowGeometry m_geometry;
    PI_ColorScheme m_colorScheme = PI_GLOBAL_COLOR_SCHEME_DAY;

private:
    void OnClose(wxCloseEvent& event);
    void OnMove(wxMoveEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnRangeSelected(wxCommandEvent& event);
    void OnNorthUp(wxCommandEvent& event);
    void OnRefresh(wxEvent& event);
    void OnMaximize(wxMaximizeEvent& event);
    void OnIconize(wxIconizeEvent& event);
    // Neither maximised, nor minimised, nor full screen: the only window whose geometry is kept.
    bool IsNormal() const;
    void CatchUpCanvasSize();
    // The dialog no smaller than the layout's minimum: the controls row whole, the canvas at its least.
    void KeepControlsWhole();
    void OnRangeKey(wxKeyEvent& event);
    void OnRangeFocusLost(wxFocusEvent& event);
    // Selects the entry with the effect of choosing it in the range selector.
    void ChooseRange(int index) const;
    // What the scope shows at this repaint, from the plug-in and the controls.
    ScopeView ScopeViewOf(const ScopeGeometry& geometry) const;
    // Milliseconds from this repaint to the refresh timer's next tick.
    int RefreshInterval() const;
    void OnCharHook(wxKeyEvent& event);
    // The list's width beside the canvas, its border included.
    int DangerListSpan() const;
    void AddDangerList();
    // Starts the flash's repaints while a target the last pass drew is in alarm and its ring flashes, stops them
    // otherwise.
    void KeepFlashing(bool flashing);

    ScopePainter m_scopePainter;
    TargetPainter m_targetPainter;
    TargetHitList m_targetHits;
    PastPositions m_pastPositions;
    TargetSelection m_selection;
    DangerList* m_dangerList = nullptr;
    // What the closest approaches' captions and the details box keep from one repaint to the next.
    LabelLayoutStore m_overlayTexts;
    DetailsBox m_detailsBox;
    // Whether the canvas's current layout is one of the normal window, which the trailing measurement of the
    // next size event reads.
    bool m_layoutNormal = true;
    // The window manager's frame around the client area when the minimum size was last given.
    wxSize m_minimumFrame;

    // Worked out by the first repaint that needs them, so that a scheme change alone asks the host for no more.
    void WorkOutSchemeColours() const;
    mutable ScopePalette m_palette;
    mutable std::shared_ptr<const TargetPalette> m_targetColours;
    mutable bool m_scopeTextStale = true;
    // Whether the palette worked out is the strong day one.
    mutable bool m_strongDay = false;

    wxDECLARE_CLASS(RadarFrame);
    wxDECLARE_EVENT_TABLE();
};
