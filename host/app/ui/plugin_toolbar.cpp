// SPDX-License-Identifier: GPL-2.0-or-later
// Plug-in tools on the host's toolbar.
#include "plugin_toolbar.h"

#include <vector>

#include "host/orvenna_plugin.h"

// Mirrors the services' tool list on a wxToolBar and turns presses into plug-in callbacks.
// Insertions and removals come in as listener calls; a press, real or made by Press, goes through
// the parent window, which hands the id to OnPressed.
PluginToolbar::PluginToolbar(wxToolBar* toolBar, const StandInServices& services)
    : m_toolBar(toolBar), m_services(services) {}

void PluginToolbar::ToolInserted(const InsertedTool& tool) {
    // The parent's event table routes only this range, so a tool outside it could never be
    // pressed.
    if (tool.id < StandInServices::kFirstToolId || tool.id > StandInServices::kLastToolId)
        return;
    const wxString label = tool.label.empty() ? tool.shortHelp : tool.label;
    const wxBitmap bitmap = tool.bitmap != nullptr && tool.bitmap->IsOk() ? *tool.bitmap : wxBitmap(32, 32);
    const wxBitmap rollover =
        tool.bitmapRollover != nullptr && tool.bitmapRollover->IsOk() ? *tool.bitmapRollover : wxNullBitmap;
    m_toolBar->AddTool(tool.id, label, bitmap, rollover, wxITEM_NORMAL, tool.shortHelp, tool.longHelp);
    Realize();
}

void PluginToolbar::ToolRemoved(int toolId) {
    // Ids that ToolInserted turned away are not on the bar and end here.
    if (m_toolBar->FindById(toolId) == nullptr)
        return;
    m_toolBar->DeleteTool(toolId);
    Realize();
}

// wxToolBar shows added or deleted tools only after Realize; the parent is laid out again as the
// bar's size may have changed.
void PluginToolbar::Realize() {
    m_toolBar->Realize();
    if (wxWindow* parent = m_toolBar->GetParent())
        parent->Layout();
}

bool PluginToolbar::Press(std::size_t index) {
    const std::vector<InsertedTool>& tools = m_services.Tools();
    if (index >= tools.size())
        return false;
    // Handled synchronously, so the plug-in's callback has run by the time Press returns.
    wxCommandEvent press(wxEVT_TOOL, tools[index].id);
    press.SetEventObject(m_toolBar);
    // Where a click on the tool goes: the window the toolbar belongs to.
    m_toolBar->GetParent()->ProcessWindowEvent(press);
    return true;
}

void PluginToolbar::PressOnceShown(std::size_t index, wxWindow* shown, const std::function<void(bool pressed)>& done) {
    enum class Stage { kWaiting, kPainted, kPressed };
    // Shared by both handlers, which stay bound after this returns. The stage moves to pressed
    // before Press runs, so idle events from a dialog the callback opens cannot press again.
    auto stage = std::make_shared<Stage>(Stage::kWaiting);
    shown->Bind(wxEVT_PAINT, [stage](wxPaintEvent& event) {
        event.Skip();
        if (*stage == Stage::kWaiting)
            *stage = Stage::kPainted;
    });
    shown->Bind(wxEVT_IDLE, [this, stage, index, done](wxIdleEvent& event) {
        event.Skip();
        if (*stage != Stage::kPainted)
            return;
        *stage = Stage::kPressed;
        const bool pressed = Press(index);
        if (done)
            done(pressed);
    });
}

void PluginToolbar::OnPressed(int toolId) const {
    // Copied: the callback may add or remove tools.
    const std::vector<InsertedTool> tools = m_services.Tools();
    for (const InsertedTool& tool : tools) {
        if (tool.id == toolId && tool.plugin != nullptr) {
            tool.plugin->OnToolbarToolCallback(tool.id);
            return;
        }
    }
}
