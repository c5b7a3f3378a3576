// SPDX-License-Identifier: GPL-2.0-or-later
// The host window's toolbar as plug-ins see it: the tools they add and remove, and their presses.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include <wx/toolbar.h>

#include "stand_in_services.h"

class PluginToolbar : public StandInServices::ToolListener {
public:
    // Shows the tools `services` hands out on `toolBar`, whose parent lays it out.
    PluginToolbar(wxToolBar* toolBar, const StandInServices& services);

    void ToolInserted(const InsertedTool& tool) override;
    void ToolRemoved(int toolId) override;

    // Presses the plug-in tool with this index, as a user would; false when there is none.
    bool Press(std::size_t index);
    // Presses it once `shown` has been painted, and so is on the screen, and the event loop is next idle, then
    // calls `done` with what Press returned. A window the plug-in opens from there maps after the main window,
    // which a window manager has taken on by then, and comes up in front of it.
    void PressOnceShown(std::size_t index, wxWindow* shown, const std::function<void(bool pressed)>& done);
    // What a press of the tool `toolId` does: the callback of the plug-in that added it.
    void OnPressed(int toolId) const;

private:
    void Realize();

    wxToolBar* const m_toolBar;
    const StandInServices& m_services;
};
