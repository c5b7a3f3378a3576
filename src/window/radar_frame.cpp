// SPDX-License-Identifier: GPL-2.0-or-later
// The radar window's construction, layout, event handling and range lookup.
#include "radar_frame.h"

#include <cmath>

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "accessible_name.h"
#include "canvas.h"
#include "danger_list.h"
#include "display_area.h"
#include "host/host_services.h"
#include "plugin/skarvo_pi.h"
#include "range_table.h"
#include "targets/target_palette.h"
#include "unit_label.h"

namespace {

// wxDEFAULT_DIALOG_STYLE with clipped children, a resize border and minimise and maximise boxes.
constexpr long kDialogStyle =
    wxCAPTION | wxCLIP_CHILDREN | wxCLOSE_BOX | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER;
constexpr long kPanelStyle = wxTAB_TRAVERSAL | wxNO_BORDER;
constexpr int kOuterBorder = 5;
constexpr int kLabelBorder = 5;
constexpr int kCheckBoxBorder = 10;
// The host's text colour of its dialogs, which it dims with them.
const char* const kHostTextColour = "DILG3";

// The top sizer: a window made smaller than its layout's minimum clips the layout instead of squeezing it. Box
// sizers of this toolkit version shrink their items below their minimum sizes when space runs short, which would
// shrink the canvas below the size it was opened with.
class ClippingBoxSizer : public wxBoxSizer {
public:
    explicit ClippingBoxSizer(int orientation) : wxBoxSizer(orientation) {}

protected:
    void RepositionChildren(const wxSize& minSize) override {
        const wxSize given = m_size;
        m_size.IncTo(minSize);
        wxBoxSizer::RepositionChildren(minSize);
        m_size = given;
    }
};

// The entry that typed text names: its text as the list writes it, or the same number, with a comma taken for
// the decimal point as many sailors write it.
int RangeIndexOfText(const wxString& typed) {
    wxString text = typed;
    text.Trim(true).Trim(false);
    for (int i = 0; i < RangeTable::kCount; ++i)
        if (text == RangeTable::kItemTexts[i])
            return i;
    text.Replace(",", ".");
    double value = 0.0;
    if (!text.ToCDouble(&value))
        return wxNOT_FOUND;
    return RangeTable::IndexOfRange(value);
}

} // namespace

wxIMPLEMENT_CLASS(RadarFrame, wxDialog);

// The bearing line box and the timer share one handler that only repaints.
// clang-format off
wxBEGIN_EVENT_TABLE(RadarFrame, wxDialog)
    EVT_CLOSE(RadarFrame::OnClose)
    EVT_MOVE(RadarFrame::OnMove)
    EVT_SIZE(RadarFrame::OnSize)
    EVT_PAINT(RadarFrame::OnPaint)
    EVT_COMBOBOX(ID_RANGE, RadarFrame::OnRangeSelected)
    EVT_CHECKBOX(ID_NORTH_UP, RadarFrame::OnNorthUp)
    EVT_CUSTOM(wxEVT_CHECKBOX, ID_BEARING_LINE, RadarFrame::OnRefresh)
    EVT_CUSTOM(wxEVT_TIMER, ID_TIMER, RadarFrame::OnRefresh)
    EVT_CUSTOM(wxEVT_TIMER, ID_FLASH_TIMER, RadarFrame::OnRefresh)
    EVT_MAXIMIZE(RadarFrame::OnMaximize)
    EVT_ICONIZE(RadarFrame::OnIconize)
    EVT_CHAR_HOOK(RadarFrame::OnCharHook)
wxEND_EVENT_TABLE();
// clang-format on

RadarFrame::RadarFrame() {
    GetGlobalColor("DILG1", &m_scopeBackground);
    DimeWindow(this);
}

RadarFrame::~RadarFrame() {
    delete m_flashTimer;
    delete m_timer;
}

bool RadarFrame::Create(wxWindow* parent, skarvo_pi* plugin, wxWindowID id, const wxString& caption, const wxPoint& pos,
                        const wxSize& stored) {
    wxSize size = stored;
    size.IncTo(wxSize(WindowGeometry::kSmallestSide, WindowGeometry::kSmallestSide));
    m_hostWindow = parent;
    m_plugin = plugin;
    m_colorScheme = plugin->m_colorScheme;
    m_scopeTextStale = true;
    m_geometry.x = pos.x;
    m_geometry.y = pos.y;
    m_geometry.width = size.GetWidth();
    m_geometry.height = size.GetHeight();

    // The toolkit centres a dialog on its parent when it is first shown, whatever position it was created at,
    // and takes a later move to that same position for no move at all: the position is given by a move after
    // the creation, which it does honour.
    if (!wxDialog::Create(parent, id, caption, wxDefaultPosition, wxDefaultSize, kDialogStyle))
        return false;
    Move(pos);

    auto* const panel = new wxPanel(this, ID_PANEL, wxDefaultPosition, wxDefaultSize, kPanelStyle);
    wxBoxSizer* const topSizer = new ClippingBoxSizer(wxVERTICAL);
    panel->SetSizer(topSizer);

    auto* const canvasRow = new wxBoxSizer(wxHORIZONTAL);
    const wxSize canvasSize(m_geometry.width, m_geometry.height);
    m_canvas = new Canvas(panel, this, wxID_ANY, pos, canvasSize);
    // The opening size is the canvas's minimum in the layout, as for any child created with an explicit size; a
    // bare panel does not record it itself.
    m_canvas->SetMinSize(canvasSize);
    m_canvas->SetBackgroundStyle(wxBG_STYLE_CUSTOM);
    canvasRow->Add(m_canvas, 1, wxEXPAND, 0);
    topSizer->Add(canvasRow, 1, wxEXPAND | wxALL, kOuterBorder);
    if (m_plugin->m_showDangerList)
        AddDangerList();

    auto* const box = new wxStaticBox(panel, wxID_ANY, _("Controls"), wxDefaultPosition, wxDefaultSize, 0);
    auto* const controls = new wxStaticBoxSizer(box, wxHORIZONTAL);

    auto* const rangeLabel = new wxStaticText(panel, wxID_ANY, _("Range"), wxDefaultPosition, wxDefaultSize, 0);
    controls->Add(rangeLabel, 0, wxRIGHT, kLabelBorder);

    // Editable on purpose, as the host's own selectors are; typed text takes effect with Enter or when the box
    // loses the focus.
    m_rangeComboBox = new wxComboBox(panel, ID_RANGE, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0,
                                     wxDefaultValidator);
    m_rangeComboBox->Bind(wxEVT_KEY_DOWN, &RadarFrame::OnRangeKey, this);
    m_rangeComboBox->Bind(wxEVT_KILL_FOCUS, &RadarFrame::OnRangeFocusLost, this);
    for (const char* const text : RangeTable::kItemTexts)
        m_rangeComboBox->Append(text);
    if (RangeTable::Contains(m_plugin->m_rangeIndex))
        m_rangeComboBox->SetSelection(m_plugin->m_rangeIndex);
    controls->Add(m_rangeComboBox, 0, 0, 0);

    // TRANSLATORS: unit after the range selector: nautical miles.
    auto* const milesLabel = new UnitLabel(panel, _("Miles"));
    controls->Add(milesLabel, 0, wxLEFT | wxRIGHT, kLabelBorder);

    m_northUpCheckBox =
        new wxCheckBox(panel, ID_NORTH_UP, _("North Up"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator);
    m_northUpCheckBox->SetValue(m_plugin->m_northUp);
    controls->Add(m_northUpCheckBox, 0, wxLEFT, kCheckBoxBorder);

    m_bearingLineCheckBox = new wxCheckBox(panel, ID_BEARING_LINE, _("Bearing line"), wxDefaultPosition, wxDefaultSize,
                                           0, wxDefaultValidator);
    m_bearingLineCheckBox->SetValue(false);
    // The box's sizer leaves no room inside its frame: where this row is the widest part of the window (the
    // longer labels of some languages), the last box would end on the frame and, filled at night, cover it.
    controls->Add(m_bearingLineCheckBox, 0, wxLEFT, kCheckBoxBorder);
    controls->AddSpacer(kLabelBorder);
    topSizer->Add(controls, 0, wxEXPAND | wxALL, kOuterBorder);

    // A screen reader reads each control by its own text, and the canvas by what it is, not by whatever text
    // lies beside them.
    // TRANSLATORS: what a screen reader calls the radar window's drawing of the targets.
    AccessibleName::Set(m_canvas, _("Radar scope"));
    AccessibleName::Set(m_rangeComboBox, rangeLabel->GetLabel());
    AccessibleName::Set(m_northUpCheckBox, m_northUpCheckBox->GetLabel());
    AccessibleName::Set(m_bearingLineCheckBox, m_bearingLineCheckBox->GetLabel());

    m_timer = new wxTimer(this, ID_TIMER);
    m_timer->Start(kRefreshIntervalMs, wxTIMER_CONTINUOUS);

    topSizer->Fit(this);
    // Opened at the stored size, the window can still be brought back down to the default canvas, and no
    // further: the controls row whole and the canvas at least that size (or the stored one, when smaller).
    wxSize smallest(WindowGeometry::kDefaultWidth, WindowGeometry::kDefaultHeight);
    smallest.DecTo(canvasSize);
    m_canvas->SetMinSize(smallest);
    KeepControlsWhole();
    // No larger than the largest display, or the opening size when that is larger: a bigger window shows nothing
    // more, yet every repaint would need a surface of its whole size (gigabytes at the toolkit's limit).
    wxSize largest = DisplayArea::Largest();
    largest.IncTo(GetSize());
    SetMaxSize(largest);
    return true;
}

void RadarFrame::OnClose(wxCloseEvent&) {
    m_timer->Stop();
    if (m_flashTimer != nullptr)
        m_flashTimer->Stop();
    m_plugin->m_frameX = m_geometry.x;
    m_plugin->m_frameY = m_geometry.y;
    m_plugin->m_frameWidth = m_geometry.width;
    m_plugin->m_frameHeight = m_geometry.height;
    if (m_dangerList != nullptr)
        m_plugin->m_dangerListWidth = m_dangerList->GetSize().GetWidth();
    RequestRefresh(m_hostWindow);
    // The window lingers until the toolkit deletes it; what the painters keep goes now.
    m_scopePainter.Forget();
    m_targetPainter.Forget();
    m_overlayTexts.Clear();
    Destroy();
    m_plugin->OnRadarFrameClose();
}

// A maximised, minimised or full-screen window's place is the window manager's, not one to reopen at.
void RadarFrame::OnMove(wxMoveEvent& event) {
    // Where the toolkit cannot know the place (Wayland), the stored one is kept for the next X11 session.
    if (IsNormal() && DisplayArea::KnowsWindowPositions()) {
        m_geometry.x = event.GetPosition().x;
        m_geometry.y = event.GetPosition().y;
    }
    event.Skip();
}

void RadarFrame::KeepControlsWhole() {
    if (m_canvas == nullptr || m_canvas->GetParent() == nullptr || m_canvas->GetParent()->GetSizer() == nullptr)
        return;
    m_minimumFrame = GetSize() - GetClientSize();
    SetMinClientSize(m_canvas->GetParent()->GetSizer()->GetMinSize());
}

void RadarFrame::CatchUpCanvasSize() {
    if (!IsNormal() || !m_layoutNormal || m_canvas == nullptr)
        return;
    const wxSize size = m_canvas->GetClientSize();
    m_geometry.width = size.GetWidth();
    m_geometry.height = size.GetHeight();
}

bool RadarFrame::IsNormal() const {
    return !IsMaximized() && !IsIconized() && !IsFullScreen();
}

// The toolkit reports the new state before the place and size the window manager gives with it, so what was
// kept up to here is the normal window's and stays. Going back to an older geometry instead would lose a move
// reported just before: the window manager's last placing of a window just opened, or a user's drag.
void RadarFrame::OnMaximize(wxMaximizeEvent& event) {
    m_layoutNormal = false;
    event.Skip();
}

void RadarFrame::OnIconize(wxIconizeEvent& event) {
    if (event.IsIconized())
        m_layoutNormal = false;
    event.Skip();
}

// The layout for the new size runs after this handler, so the canvas measured here is the previous layout's:
// the stored size trails the window by one size event.
void RadarFrame::OnSize(wxSizeEvent& event) {
    event.Skip();
    if (m_canvas == nullptr)
        return;
    // The measurement is of the previous layout: one of a maximised, minimised or full-screen window, or one
    // this event leaves, is not kept, so that the window reopens at the size the user gave the normal one.
    const bool normal = IsNormal();
    const bool keep = normal && m_layoutNormal;
    m_layoutNormal = normal;
    // A client DC on a canvas that is not on screen yet draws on the screen's root window instead: such a
    // canvas is only measured. Its first paint event draws it once it is shown.
    if (!m_canvas->IsShownOnScreen()) {
        const wxSize size = m_canvas->GetClientSize();
        if (keep) {
            m_geometry.width = size.GetWidth();
            m_geometry.height = size.GetHeight();
        }
        return;
    }
    wxClientDC dc(m_canvas);
    const wxSize size = dc.GetSize();
    if (keep) {
        m_geometry.width = size.GetWidth();
        m_geometry.height = size.GetHeight();
    }
    // The last event of a drag would leave the size one step behind the window the user let go of: once the
    // layout for this size has run, the measurement catches up with it.
    CallAfter(&RadarFrame::CatchUpCanvasSize);
    // The minimum is given as a client size but kept as a window size: it is given again once the window manager's
    // frame around the window is known, or changes.
    if (GetSize() - GetClientSize() != m_minimumFrame)
        CallAfter(&RadarFrame::KeepControlsWhole);
    Render(dc);
}

void RadarFrame::OnRangeSelected(wxCommandEvent&) {
    const int selection = m_rangeComboBox->GetSelection();
    if (RangeTable::Contains(selection))
        m_plugin->m_rangeIndex = selection;
    Refresh(true, nullptr);
}

// The bearing angle is measured from the top of the scope; turning it by the own course keeps the line on its
// true bearing when the top changes between north and the ship's head.
// While no course is known the top stays north, so the angle stays as it is.
void RadarFrame::OnNorthUp(wxCommandEvent&) {
    const bool northUp = m_northUpCheckBox->GetValue();
    m_plugin->m_northUp = northUp;
    const double course = std::isfinite(m_plugin->m_ownCourse) ? m_plugin->m_ownCourse : 0.0;
    if (northUp)
        m_bearingAngle = course + m_bearingAngle;
    else
        m_bearingAngle = m_bearingAngle - course;
    Refresh(true, nullptr);
}

// Enter is taken here, so that it does not open the list as well.
void RadarFrame::OnRangeKey(wxKeyEvent& event) {
    if (event.GetKeyCode() != WXK_RETURN && event.GetKeyCode() != WXK_NUMPAD_ENTER) {
        event.Skip();
        return;
    }
    TakeTypedRange();
}

void RadarFrame::OnRangeFocusLost(wxFocusEvent& event) {
    event.Skip();
    // A window on its way out takes nothing more.
    if (IsBeingDeleted() || (wxTheApp != nullptr && wxTheApp->IsScheduledForDestruction(this)))
        return;
    TakeTypedRange();
}

void RadarFrame::TakeTypedRange() {
    const int inUse = RangeTable::Contains(m_rangeComboBox->GetSelection()) ? m_rangeComboBox->GetSelection()
                      : RangeTable::Contains(m_plugin->m_rangeIndex)        ? m_plugin->m_rangeIndex
                                                                            : RangeTable::kDefaultIndex;
    const int typed = RangeIndexOfText(m_rangeComboBox->GetValue());
    if (typed == wxNOT_FOUND || (typed == inUse && typed == m_plugin->m_rangeIndex)) {
        m_rangeComboBox->SetSelection(typed == wxNOT_FOUND ? inUse : typed);
        return;
    }
    ChooseRange(typed);
}

// Through the selector's own event, so that every way of choosing an entry does exactly what choosing it does.
void RadarFrame::ChooseRange(int index) const {
    m_rangeComboBox->SetSelection(index);
    wxCommandEvent chosen(wxEVT_COMBOBOX, m_rangeComboBox->GetId());
    chosen.SetEventObject(m_rangeComboBox);
    chosen.SetInt(index);
    chosen.SetString(m_rangeComboBox->GetString(index));
    m_rangeComboBox->HandleWindowEvent(chosen);
}

void RadarFrame::OnRefresh(wxEvent&) {
    Refresh(true, nullptr);
}

// The new background shows with the next repaint, at the latest when the timer fires.
void RadarFrame::SetColorScheme(PI_ColorScheme scheme) {
    GetGlobalColor("DILG1", &m_scopeBackground);
    DimeWindow(this);
    m_colorScheme = scheme;
    m_scopeTextStale = true;
}

// The day scheme asks the host for nothing more and draws exactly as it always has.
void RadarFrame::WorkOutSchemeColours() const {
    const bool strongDay = m_plugin != nullptr && m_plugin->m_display.strongDayContrast;
    if (!m_scopeTextStale && strongDay == m_strongDay)
        return;
    m_scopeTextStale = false;
    m_strongDay = strongDay;
    wxColour hostText;
    const bool dimmed = m_colorScheme == PI_GLOBAL_COLOR_SCHEME_DUSK || m_colorScheme == PI_GLOBAL_COLOR_SCHEME_NIGHT;
    if (dimmed)
        GetGlobalColor(kHostTextColour, &hostText);
    m_palette = ScopePalette(m_colorScheme, ScopeBackground(), hostText, strongDay);
    if (m_palette.Contrast())
        m_targetColours = std::make_shared<const TargetPalette>(m_palette);
    else
        m_targetColours.reset();
}

const ScopePalette& RadarFrame::Palette() const {
    WorkOutSchemeColours();
    return m_palette;
}

const ScopeTextColours& RadarFrame::ScopeText() const {
    return Palette().Text();
}

const wxColour& RadarFrame::ScopeLines() const {
    return Palette().Lines();
}

const std::shared_ptr<const TargetPalette>& RadarFrame::TargetColours() const {
    WorkOutSchemeColours();
    return m_targetColours;
}

// A host that does not know the colour leaves it invalid, which a device context may take for anything.
wxColour RadarFrame::ScopeBackground() const {
    return m_scopeBackground.IsOk() ? m_scopeBackground : GetBackgroundColour();
}

bool RadarFrame::DrawnNorthUp() const {
    return m_northUpCheckBox->GetValue() || m_plugin == nullptr || !std::isfinite(m_plugin->m_ownCourse);
}

double RadarFrame::SelectedRangeNm() const {
    const int selection = m_rangeComboBox != nullptr ? m_rangeComboBox->GetSelection() : wxNOT_FOUND;
    if (RangeTable::Contains(selection))
        return RangeTable::kRangesNm[selection];
    const int stored = m_plugin != nullptr ? m_plugin->m_rangeIndex : RangeTable::kDefaultIndex;
    return RangeTable::kRangesNm[RangeTable::Contains(stored) ? stored : RangeTable::kDefaultIndex];
}
