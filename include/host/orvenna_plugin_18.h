// SPDX-License-Identifier: GPL-2.0-or-later
// The plug-in base class of interface 1.8: the first generation plus DC overlays, messages and the extended fix.
#pragma once

#include <wx/dc.h>

#include "orvenna_plugin.h"

class wxGLContext;

// Adds its slots after all of orvenna_plugin's; the host supplies the bodies.
class orvenna_plugin_18 : public orvenna_plugin {
public:
    explicit orvenna_plugin_18(void* pluginManager);
    ~orvenna_plugin_18() override;

    using orvenna_plugin::RenderOverlay;
    virtual bool RenderOverlay(wxDC& dc, PlugIn_ViewPort* viewPort);
    virtual bool RenderGLOverlay(wxGLContext* context, PlugIn_ViewPort* viewPort);
    virtual void SetPluginMessage(wxString& messageId, wxString& messageBody);
    virtual void SetPositionFixEx(PlugIn_Position_Fix_Ex& fix);
};

// Entry points every plug-in library exports with C linkage.
extern "C" {
using create_t = orvenna_plugin*(void* pluginManager);
using destroy_t = void(orvenna_plugin* plugin);
}
