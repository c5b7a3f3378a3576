// SPDX-License-Identifier: GPL-2.0-or-later
// The host's default bodies of the first plug-in base class.
#include "host/orvenna_plugin.h"

// Supplies the answers a plug-in gives when it overrides nothing: mostly zero, null, empty or
// false, with event callbacks that drop their arguments. No body keeps state or calls another, so
// a derived class can override one without touching the rest.
orvenna_plugin::orvenna_plugin(void*) {}
orvenna_plugin::~orvenna_plugin() = default;

// Zero sets none of the PluginCapability bits. An override ors together what it wants, such as 4 |
// 1024 = 1028 for a toolbar tool and colour schemes.
int orvenna_plugin::Init() {
    return 0;
}
bool orvenna_plugin::DeInit() {
    return true;
}
// Read together with the minor number, as 1.2. Classes derived from orvenna_plugin_18 inherit this
// pair too unless they override both.
int orvenna_plugin::GetAPIVersionMajor() {
    return 1;
}
int orvenna_plugin::GetAPIVersionMinor() {
    return 2;
}
int orvenna_plugin::GetPlugInVersionMajor() {
    return 1;
}
int orvenna_plugin::GetPlugInVersionMinor() {
    return 0;
}
wxBitmap* orvenna_plugin::GetPlugInBitmap() {
    return nullptr;
}
wxString orvenna_plugin::GetCommonName() {
    return wxString();
}
wxString orvenna_plugin::GetShortDescription() {
    return wxString();
}
wxString orvenna_plugin::GetLongDescription() {
    return wxString();
}
void orvenna_plugin::SetDefaults() {}
int orvenna_plugin::GetToolbarToolCount() {
    return 0;
}
int orvenna_plugin::GetToolboxPanelCount() {
    return 0;
}
void orvenna_plugin::SetupToolboxPanel(int, wxNotebook*) {}
void orvenna_plugin::OnCloseToolboxPanel(int, int) {}
void orvenna_plugin::ShowPreferencesDialog(wxWindow*) {}
bool orvenna_plugin::RenderOverlay(wxMemoryDC*, PlugIn_ViewPort*) {
    return false;
}
void orvenna_plugin::SetCursorLatLon(double, double) {}
void orvenna_plugin::SetCurrentViewPort(PlugIn_ViewPort&) {}
void orvenna_plugin::SetPositionFix(PlugIn_Position_Fix&) {}
void orvenna_plugin::SetNMEASentence(wxString&) {}
void orvenna_plugin::SetAISSentence(wxString&) {}
void orvenna_plugin::ProcessParentResize(int, int) {}
void orvenna_plugin::SetColorScheme(PI_ColorScheme) {}
void orvenna_plugin::OnToolbarToolCallback(int) {}
void orvenna_plugin::OnContextMenuItemCallback(int) {}
void orvenna_plugin::UpdateAuiStatus() {}
wxArrayString orvenna_plugin::GetDynamicChartClassNameArray() {
    return wxArrayString();
}
