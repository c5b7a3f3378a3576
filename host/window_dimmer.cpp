// SPDX-License-Identifier: GPL-2.0-or-later
// Recolouring window trees for dusk and night, and restoring them for day.
#include "host/window_dimmer.h"

#include <utility>

namespace {

bool IsDimmed(PI_ColorScheme scheme) {
    return scheme == PI_GLOBAL_COLOR_SCHEME_DUSK || scheme == PI_GLOBAL_COLOR_SCHEME_NIGHT;
}

} // namespace

WindowDimmer::WindowDimmer(SchemeSource scheme, Palette palette)
    : m_scheme(std::move(scheme)), m_palette(std::move(palette)) {}

void WindowDimmer::Dim(wxWindow* window) const {
    if (window == nullptr)
        return;
    if (window->GetHandle() != nullptr) {
        Recolour(window, m_scheme());
        return;
    }
    // A window that is new when shown has the toolkit's colours already, which is what day asks for.
    const WindowDimmer dimmer = *this;
    window->Bind(wxEVT_SHOW, [window, dimmer](wxShowEvent& event) {
        event.Skip();
        const PI_ColorScheme scheme = dimmer.m_scheme();
        if (event.IsShown() && IsDimmed(scheme))
            dimmer.Recolour(window, scheme);
    });
}

void WindowDimmer::Recolour(wxWindow* window, PI_ColorScheme scheme) const {
    if (window->GetHandle() == nullptr)
        return;
    if (IsDimmed(scheme)) {
        window->SetBackgroundColour(m_palette(scheme, "DILG1"));
        window->SetForegroundColour(m_palette(scheme, "DILG3"));
    } else {
        window->SetBackgroundColour(wxNullColour);
        window->SetForegroundColour(wxNullColour);
    }
    for (wxWindow* child : window->GetChildren())
        Recolour(child, scheme);
}
