// SPDX-License-Identifier: GPL-2.0-or-later
// The host's default bodies of the 1.8 plug-in base class.
#include "host/orvenna_plugin_18.h"

orvenna_plugin_18::orvenna_plugin_18(void* pluginManager) : orvenna_plugin(pluginManager) {}
orvenna_plugin_18::~orvenna_plugin_18() = default;

bool orvenna_plugin_18::RenderOverlay(wxDC&, PlugIn_ViewPort*) {
    return false;
}
bool orvenna_plugin_18::RenderGLOverlay(wxGLContext*, PlugIn_ViewPort*) {
    return false;
}
void orvenna_plugin_18::SetPluginMessage(wxString&, wxString&) {}
void orvenna_plugin_18::SetPositionFixEx(PlugIn_Position_Fix_Ex&) {}
