// SPDX-License-Identifier: GPL-2.0-or-later
// Screenshots of the two windows and the one-fact-a-line report beside them.
#include "screenshot_writer.h"

#include <cmath>
#include <cstring>
#include <utility>

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/statusbr.h>
#include <wx/time.h>
#include <wx/toplevel.h>
#include <wx/translation.h>

#include "hover_capture.h"
#include "settings/colour_schemes.h"
#include "skarvo/radar_window_ids.h"
#include "window_capture.h"

namespace {

// The main window's file name for a screenshot FILE: FILE with "-main" before its extension.
wxString MainWindowFile(const wxString& file) {
    wxFileName name(file);
    name.SetName(name.GetName() + "-main");
    if (!name.HasExt())
        name.SetExt("png");
    return name.GetFullPath();
}

// A value of the report: three decimals, or "-" for none.
wxString ReportNumber(double value) {
    return std::isfinite(value) ? wxString::Format("%.3f", value) : wxString("-");
}

} // namespace

wxWindow* ScreenshotWriter::FindRadarWindow(const wxWindow* mainWindow) {
    for (wxWindow* window : wxTopLevelWindows) {
        if (window != mainWindow && window->IsShown() && !window->IsBeingDeleted())
            return window;
    }
    return nullptr;
}

ScreenshotWriter::ScreenshotWriter(const HostOptions& options, const StandInServices& services,
                                   const InstallLayout& layout, TrafficFeed& feed,
                                   std::function<void(const wxString&)> warn)
    : m_options(options), m_services(services), m_layout(layout), m_feed(feed), m_warn(std::move(warn)) {}

int ScreenshotWriter::Write(wxWindow* mainWindow) {
    // Each failure is told once, through `m_warn`; wx's own message would come as a dialog a script cannot close.
    const wxLogNull quiet;
    int code = kExitOk;
    // Before the captures and their files, which take their time on a slow machine while the traffic stands still.
    m_takenSeconds = static_cast<double>(wxGetUTCTimeMillis().GetValue()) / 1000.0;
    wxWindow* const radar = FindRadarWindow(mainWindow);
    if (!WindowCapture::CanReadScreen()) {
        // A black picture would pass for a picture of the windows.
        m_warn(_("This display server (Wayland) gives no program the picture of its windows: no screenshot was "
                 "written. Run the host on X11 for one (GDK_BACKEND=x11)."));
        if (!m_options.reportFile.empty() && !WriteReport(m_options.reportFile, mainWindow, radar, wxImage()))
            m_warn(wxString::Format(_("Cannot write the report %s."), m_options.reportFile));
        return kExitScreenshotFailed;
    }
    wxImage radarImage;
    if (radar != nullptr)
        radarImage = m_options.hoverGiven ? HoverPicture(radar, &code) : WindowCapture::Window(radar);
    // The main window second, so that the radar window is raised last only for its own picture.
    const wxImage mainImage = WindowCapture::Window(mainWindow);
    const wxString mainFile = MainWindowFile(m_options.screenshotFile);
    if (!mainImage.IsOk() || !mainImage.SaveFile(mainFile, wxBITMAP_TYPE_PNG)) {
        m_warn(wxString::Format(_("Cannot write the main window's picture to %s."), mainFile));
        code = kExitScreenshotFailed;
    }
    if (radar == nullptr) {
        m_warn(_("No plug-in window is open: no picture of it was written."));
        code = kExitScreenshotFailed;
    } else if (!radarImage.IsOk() || !radarImage.SaveFile(m_options.screenshotFile, wxBITMAP_TYPE_PNG)) {
        m_warn(wxString::Format(_("Cannot write the plug-in window's picture to %s."), m_options.screenshotFile));
        code = kExitScreenshotFailed;
    }
    if (!m_options.reportFile.empty() && !WriteReport(m_options.reportFile, mainWindow, radar, radarImage)) {
        m_warn(wxString::Format(_("Cannot write the report %s."), m_options.reportFile));
        code = kExitScreenshotFailed;
    }
    return code;
}

wxImage ScreenshotWriter::HoverPicture(wxWindow* radar, int* code) {
    wxWindow* const canvas = FindRadarCanvas(radar);
    if (canvas == nullptr) {
        m_warn(_("The plug-in's window has no canvas to rest the pointer on."));
        *code = kExitScreenshotFailed;
        return WindowCapture::Window(radar);
    }
    HoverCapture capture(radar, canvas, m_options.hoverAt);
    if (!capture.Take())
        return wxImage();
    m_tooltipText = capture.TooltipText();
    m_tooltip = capture.Tooltip();
    m_hoverOrigin = capture.Origin();
    m_hoverOriginKnown = true;
    return capture.Picture();
}

bool ScreenshotWriter::WriteReport(const wxString& path, wxWindow* mainWindow, wxWindow* radar,
                                   const wxImage& radarImage) {
    // One fact per line, "key value...", for scripts and tests.
    wxString text;
    text << "scheme " << ColourSchemes::Of(m_services.Scheme()).name << "\n";
    text << "language " << (m_options.language.empty() ? wxString("-") : m_options.language) << "\n";
    for (const wxString& catalog : m_services.Catalogs()) {
        const wxTranslations* translations = wxTranslations::Get();
        text << "catalog " << catalog << " " << (translations != nullptr && translations->IsLoaded(catalog) ? 1 : 0)
             << "\n";
    }
    for (const InsertedTool& tool : m_services.Tools())
        text << "tool " << tool.id << " " << (tool.label.empty() ? tool.shortHelp : tool.label) << "\n";
    if (m_feed.ReadsGpsd())
        text << "gpsd " << wxString::FromUTF8(m_feed.GpsdHost()) << " " << wxString::FromUTF8(m_feed.GpsdPort()) << " "
             << (m_feed.GpsdConnected() ? 1 : 0) << "\n";
    // The status bar as the user reads it, one line a field.
    if (const auto* frame = wxDynamicCast(mainWindow, wxFrame))
        if (const wxStatusBar* bar = frame->GetStatusBar())
            for (int field = 0; field < bar->GetFieldsCount(); ++field)
                text << "status " << field << " " << bar->GetStatusText(field) << "\n";
    // The moment the pictures show, in seconds since the epoch, for a script to tell how old what they show was.
    text << wxString::Format("clock %.3f\n", m_takenSeconds);
    const OwnShip& own = m_feed.Own();
    // Then whether course and speed are known (1) or only the last ones heard (0).
    if (own.hasFix)
        text << wxString::Format("own %.7f %.7f %.3f %.3f %d %d\n", own.position.latDeg, own.position.lonDeg,
                                 own.motion.courseDeg, own.motion.speedKnots, own.courseKnown ? 1 : 0,
                                 own.speedKnown ? 1 : 0);
    // Own ship's MMSI, never listed as a target, and where it came from: the settings, the feed's own reports.
    if (m_feed.OwnIdentityFromSettings() != 0)
        text << wxString::Format("ownmmsi %d settings\n", m_feed.OwnIdentityFromSettings());
    if (m_feed.OwnIdentityHeard() != 0)
        text << wxString::Format("ownmmsi %d feed\n", m_feed.OwnIdentityHeard());
    if (m_feed.OwnIdentityFromSettings() == 0 && m_feed.OwnIdentityHeard() == 0)
        text << "ownmmsi - -\n";
    if (radar != nullptr && radarImage.IsOk()) {
        text << "radar " << radarImage.GetWidth() << " " << radarImage.GetHeight() << " " << radar->GetLabel() << "\n";
        // The picture's own corner: a hover picture widened for its tooltip starts left of or above the window.
        const wxPoint origin = m_hoverOriginKnown ? m_hoverOrigin : WindowCapture::ScreenRect(radar).GetPosition();
        if (wxWindow* canvas = FindRadarCanvas(radar)) {
            const wxPoint at = canvas->ClientToScreen(wxPoint(0, 0)) - origin;
            const wxSize size = canvas->GetClientSize();
            text << "canvas " << at.x << " " << at.y << " " << size.x << " " << size.y << "\n";
        }
        wxWindow* const range = radar->FindWindow(ID_RANGE);
        if (range != nullptr && range->IsKindOf(wxCLASSINFO(wxComboBox))) {
            const auto* combo = static_cast<wxComboBox*>(range);
            text << "range " << combo->GetSelection() << " " << combo->GetValue() << "\n";
        }
        wxWindow* const northUp = radar->FindWindow(ID_NORTH_UP);
        if (northUp != nullptr && northUp->IsKindOf(wxCLASSINFO(wxCheckBox)))
            text << "northup " << (static_cast<wxCheckBox*>(northUp)->GetValue() ? 1 : 0) << "\n";
    }
    if (m_options.hoverGiven) {
        text << "hover " << m_options.hoverAt.x << " " << m_options.hoverAt.y << "\n";
        if (!m_tooltip.IsEmpty())
            text << "tip " << m_tooltip.x << " " << m_tooltip.y << " " << m_tooltip.width << " " << m_tooltip.height
                 << "\n";
        for (const wxString& line : wxSplit(m_tooltipText, '\n', '\0'))
            text << "tooltip " << line << "\n";
    }
    // CPA and TCPA last, "-" where the host computes none. Then the name as plug-ins get it, padding and all,
    // between quotes so that trailing blanks show.
    for (const AisTargetSnapshot& target : m_feed.Snapshots()) {
        text << wxString::Format("target %d %d %.6f %.6f %d %.3f %.3f %s %s\n", target.identity, target.targetClass,
                                 target.rangeNm, target.bearingDeg, target.alertState, target.speedKnots,
                                 target.courseDeg, ReportNumber(target.cpaNm), ReportNumber(target.tcpaMinutes));
        text << wxString::Format("name %d \"", target.identity)
             << wxString::From8BitData(target.nameText, strnlen(target.nameText, sizeof target.nameText)) << "\"\n";
    }
    text << m_layout.ReportLines(m_options.pluginPath, m_services.Catalogs(), m_options.language,
                                 wxTranslations::Get());
    wxFFile file(path, "w");
    return file.IsOpened() && file.Write(text, wxConvUTF8) && file.Close();
}
