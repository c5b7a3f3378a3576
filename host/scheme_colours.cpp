// SPDX-License-Identifier: GPL-2.0-or-later
// The host's colour table and the recolouring of window trees.
#include "scheme_colours.h"

namespace SchemeColours {

namespace {

bool IsDimmed(PI_ColorScheme scheme) {
    return scheme == PI_GLOBAL_COLOR_SCHEME_DUSK || scheme == PI_GLOBAL_COLOR_SCHEME_NIGHT;
}

} // namespace

wxColour Named(PI_ColorScheme scheme, const wxString& name) {
    struct Entry {
        const char* name;
        wxColour day, dusk, night;
    };
    // A few of the host's named colours; DILG1 is the dialog background the radar scope is cleared with, DILG3 the
    // dialog text, which stands out from it by at least 4.5 to 1 in every scheme.
    static const Entry kColours[] = {
        {"DILG0", wxColour(238, 239, 242), wxColour(114, 114, 114), wxColour(40, 40, 40)},
        {"DILG1", wxColour(212, 208, 208), wxColour(90, 90, 94), wxColour(30, 30, 32)},
        {"DILG3", wxColour(0, 0, 0), wxColour(230, 230, 230), wxColour(180, 130, 130)},
        {"UINFF", wxColour(125, 137, 140), wxColour(41, 46, 46), wxColour(21, 23, 23)},
        {"UBLCK", wxColour(0, 0, 0), wxColour(0, 0, 0), wxColour(0, 0, 0)},
    };
    for (const Entry& e : kColours) {
        if (name == e.name) {
            switch (scheme) {
            case PI_GLOBAL_COLOR_SCHEME_DUSK:
                return e.dusk;
            case PI_GLOBAL_COLOR_SCHEME_NIGHT:
                return e.night;
            default:
                return e.day;
            }
        }
    }
    return wxColour();
}

void Dime(wxWindow* window, PI_ColorScheme scheme) {
    if (window == nullptr || window->GetHandle() == nullptr)
        return;
    if (IsDimmed(scheme)) {
        window->SetBackgroundColour(Named(scheme, "DILG1"));
        window->SetForegroundColour(Named(scheme, "DILG3"));
    } else {
        window->SetBackgroundColour(wxNullColour);
        window->SetForegroundColour(wxNullColour);
    }
    for (wxWindow* child : window->GetChildren())
        Dime(child, scheme);
}

void DimeNowOrWhenShown(wxWindow* window, const SchemeSource& current) {
    if (window == nullptr || !current)
        return;
    if (window->GetHandle() != nullptr) {
        Dime(window, current());
        return;
    }
    window->Bind(wxEVT_SHOW, [window, current](wxShowEvent& event) {
        event.Skip();
        const PI_ColorScheme scheme = current();
        if (event.IsShown() && IsDimmed(scheme))
            Dime(window, scheme);
    });
}

} // namespace SchemeColours
