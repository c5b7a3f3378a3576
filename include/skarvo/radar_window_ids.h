// SPDX-License-Identifier: GPL-2.0-or-later
// How the radar window's parts are found from outside the plug-in: their window identifiers, and the class of
// the scope canvas, which carries no identifier of its own.
#pragma once

#include <wx/string.h>
#include <wx/window.h>

// Window identifiers of the radar window's parts.
enum {
    ID_RANGE = 10001,
    ID_NORTH_UP = 10002,
    ID_BEARING_LINE = 10003,
    ID_TIMER = 10004,
    ID_PANEL = 10005,
    ID_DANGER_LIST = 10006,
    ID_FLASH_TIMER = 10007,
};

// The class name the scope canvas, a child of the panel, reports through the toolkit's class information.
inline constexpr const char* kCanvasClassName = "Canvas";

// The scope canvas of a radar window, found by its class among the panel's children; null when there is none.
inline wxWindow* FindRadarCanvas(const wxWindow* radar) {
    wxWindow* const panel = radar != nullptr ? radar->FindWindow(ID_PANEL) : nullptr;
    if (panel == nullptr)
        return nullptr;
    for (wxWindow* child : panel->GetChildren())
        if (wxString(child->GetClassInfo()->GetClassName()) == kCanvasClassName)
            return child;
    return nullptr;
}
