// SPDX-License-Identifier: GPL-2.0-or-later
// The layout of one repaint of the scope: centre, laid-out size and outer ring radius.
#pragma once

#include <wx/gdicmn.h>

struct ScopeGeometry {
    wxPoint centre;
    wxSize canvasSize;
    int radius = 0;

    // The scope is never laid out on less than this many pixels in either direction.
    static constexpr int kMinimumSide = 300;
    // The own-ship circle at the centre, pixels.
    static constexpr int kOwnShipRadius = 10;

    // Each dimension of 300 or less counts as 300; halves truncate.
    static ScopeGeometry FromCanvasSize(const wxSize& size);
};
