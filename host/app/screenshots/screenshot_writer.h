// SPDX-License-Identifier: GPL-2.0-or-later
// The pictures of the plug-in's window and the host's window, and the report of what the host showed.
#pragma once

#include <functional>

#include <wx/image.h>
#include <wx/string.h>
#include <wx/window.h>

#include "runtime/install_layout.h"
#include "runtime/traffic_feed.h"
#include "scripting/host_options.h"
#include "stand_in_services.h"

class ScreenshotWriter {
public:
    // `warn` is told every file that could not be written.
    ScreenshotWriter(const HostOptions& options, const StandInServices& services, const InstallLayout& layout,
                     TrafficFeed& feed, std::function<void(const wxString&)> warn);

    // Writes the plug-in's window to the screenshot file, `mainWindow` to FILE-main.png and the report when one
    // is asked for; returns the process exit code.
    int Write(wxWindow* mainWindow);

    // The plug-in's window: a shown top-level window other than `mainWindow`; null when there is none.
    static wxWindow* FindRadarWindow(const wxWindow* mainWindow);

private:
    bool WriteReport(const wxString& path, wxWindow* mainWindow, wxWindow* radar, const wxImage& radarImage);
    // The plug-in's window with the pointer resting on its canvas; an invalid image when it cannot be taken.
    wxImage HoverPicture(wxWindow* radar, int* code);

    const HostOptions& m_options;
    const StandInServices& m_services;
    const InstallLayout& m_layout;
    TrafficFeed& m_feed;
    const std::function<void(const wxString&)> m_warn;
    double m_takenSeconds = 0.0; // when the pictures were taken, in seconds since the epoch
    wxString m_tooltipText;      // what the canvas's tooltip said while the pointer rested on it
    wxRect m_tooltip;            // where it was in the picture; empty when none came up
    bool m_hoverOriginKnown = false;
    wxPoint m_hoverOrigin; // the hover picture's top left corner on the screen, once it was taken
};
