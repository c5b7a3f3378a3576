// SPDX-License-Identifier: GPL-2.0-or-later
// The radar window's construction, layout, event handling and range lookup.
#include "radar_frame.h"

#include <wx/dcclient.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "canvas.h"
#include "display_area.h"
#include "host/host_services.h"
#include "plugin/skarvo_pi.h"
#include "range_table.h"
#include "scope/scheme_contrast.h"
#include "targets/target_palette.h"

namespace {

// wxDEFAULT_DIALOG_STYLE with clipped children, a resize border and minimise and maximise boxes.
constexpr long kDialogStyle =
    wxCAPTION | wxCLIP_CHILDREN | wxCLOSE_BOX | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER;
constexpr long kPanelStyle = wxTAB_TRAVERSAL | wxNO_BORDER;
constexpr int kOuterBorder = 5;
constexpr int kLabelBorder = 5;
constexpr int kCheckBoxBorder = 10;
constexpr int kRefreshIntervalMs = 2000;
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
wxEND_EVENT_TABLE();
// clang-format on

RadarFrame::RadarFrame() : m_scopeText(ScopeGrey()) {
    GetGlobalColor("DILG1", &m_scopeBackground);
    DimeWindow(this);
}

RadarFrame::~RadarFrame() {
    delete m_timer;
}

bool RadarFrame::Create(wxWindow* parent, skarvo_pi* plugin, wxWindowID id, const wxString& caption, const wxPoint& pos,
                        const wxSize& size) {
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

    auto* const box = new wxStaticBox(panel, wxID_ANY, _("Controls"), wxDefaultPosition, wxDefaultSize, 0);
    auto* const controls = new wxStaticBoxSizer(box, wxHORIZONTAL);

    auto* const rangeLabel = new wxStaticText(panel, wxID_ANY, _("Range"), wxDefaultPosition, wxDefaultSize, 0);
    controls->Add(rangeLabel, 0, wxRIGHT, kLabelBorder);

    // Editable on purpose, as the host's own selectors are; typed text has no effect until an item is chosen.
    m_rangeComboBox = new wxComboBox(panel, ID_RANGE, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0,
                                     wxDefaultValidator);
    for (const char* const text : RangeTable::kItemTexts)
        m_rangeComboBox->Append(text);
    if (RangeTable::Contains(m_plugin->m_rangeIndex))
        m_rangeComboBox->SetSelection(m_plugin->m_rangeIndex);
    controls->Add(m_rangeComboBox, 0, 0, 0);

    // TRANSLATORS: unit after the range selector: nautical miles.
    auto* const milesLabel = new wxStaticText(panel, wxID_ANY, _("Miles"), wxDefaultPosition, wxDefaultSize, 0);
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

    m_timer = new wxTimer(this, ID_TIMER);
    m_timer->Start(kRefreshIntervalMs, wxTIMER_CONTINUOUS);

    topSizer->Fit(this);
    // No larger than the largest display, or the opening size when that is larger: a bigger window shows nothing
    // more, yet every repaint would need a surface of its whole size (gigabytes at the toolkit's limit).
    wxSize largest = DisplayArea::Largest();
    largest.IncTo(GetSize());
    SetMaxSize(largest);
    return true;
}

void RadarFrame::OnClose(wxCloseEvent&) {
    m_timer->Stop();
    m_plugin->m_frameX = m_geometry.x;
    m_plugin->m_frameY = m_geometry.y;
    m_plugin->m_frameWidth = m_geometry.width;
    m_plugin->m_frameHeight = m_geometry.height;
    RequestRefresh(m_hostWindow);
    // The window lingers until the toolkit deletes it; what the painters keep goes now.
    m_scopePainter.Forget();
    m_targetPainter.Forget();
    Destroy();
    m_plugin->OnRadarFrameClose();
}

void RadarFrame::OnMove(wxMoveEvent& event) {
    m_geometry.x = event.GetPosition().x;
    m_geometry.y = event.GetPosition().y;
    event.Skip();
}

// The layout for the new size runs after this handler, so the canvas measured here is the previous layout's:
// the stored size trails the window by one size event.
void RadarFrame::OnSize(wxSizeEvent& event) {
    event.Skip();
    if (m_canvas == nullptr)
        return;
    // A client DC on a canvas that is not on screen yet draws on the screen's root window instead: such a
    // canvas is only measured. Its first paint event draws it once it is shown.
    if (!m_canvas->IsShownOnScreen()) {
        const wxSize size = m_canvas->GetClientSize();
        m_geometry.width = size.GetWidth();
        m_geometry.height = size.GetHeight();
        return;
    }
    wxClientDC dc(m_canvas);
    const wxSize size = dc.GetSize();
    m_geometry.width = size.GetWidth();
    m_geometry.height = size.GetHeight();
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
void RadarFrame::OnNorthUp(wxCommandEvent&) {
    const bool northUp = m_northUpCheckBox->GetValue();
    m_plugin->m_northUp = northUp;
    if (northUp)
        m_bearingAngle = m_plugin->m_ownCourse + m_bearingAngle;
    else
        m_bearingAngle = m_bearingAngle - m_plugin->m_ownCourse;
    Refresh(true, nullptr);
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
    if (!m_scopeTextStale && m_scopeLines.IsOk())
        return;
    m_scopeTextStale = false;
    if (m_colorScheme == PI_GLOBAL_COLOR_SCHEME_DUSK || m_colorScheme == PI_GLOBAL_COLOR_SCHEME_NIGHT) {
        wxColour hostText;
        GetGlobalColor(kHostTextColour, &hostText);
        m_scopeText = ScopeTextColours(m_scopeBackground, hostText, ScopeGrey());
        // Lines and symbols need less contrast than text, and are never brighter than the dialogs' text.
        const SchemeContrast contrast(m_scopeBackground, hostText);
        m_scopeLines = contrast.StandingOut(ScopeGrey());
        m_targetColours = std::make_shared<const TargetPalette>(contrast);
    } else {
        m_scopeText = ScopeTextColours(ScopeGrey());
        m_scopeLines = ScopeGrey();
        m_targetColours.reset();
    }
}

const ScopeTextColours& RadarFrame::ScopeText() const {
    WorkOutSchemeColours();
    return m_scopeText;
}

const wxColour& RadarFrame::ScopeLines() const {
    WorkOutSchemeColours();
    return m_scopeLines;
}

const std::shared_ptr<const TargetPalette>& RadarFrame::TargetColours() const {
    WorkOutSchemeColours();
    return m_targetColours;
}

double RadarFrame::SelectedRangeNm() const {
    const int selection = m_rangeComboBox != nullptr ? m_rangeComboBox->GetSelection() : wxNOT_FOUND;
    if (RangeTable::Contains(selection))
        return RangeTable::kRangesNm[selection];
    const int stored = m_plugin != nullptr ? m_plugin->m_rangeIndex : RangeTable::kDefaultIndex;
    return RangeTable::kRangesNm[RangeTable::Contains(stored) ? stored : RangeTable::kDefaultIndex];
}
