// SPDX-License-Identifier: GPL-2.0-or-later
// Plain records that the host hands to its plug-ins: the position fix, the colour scheme and the view port.
#pragma once

#include <cstddef>
#include <ctime>

// The host's colour schemes, in the order the host numbers them.
enum PI_ColorScheme {
    PI_GLOBAL_COLOR_SCHEME_RGB,
    PI_GLOBAL_COLOR_SCHEME_DAY,
    PI_GLOBAL_COLOR_SCHEME_DUSK,
    PI_GLOBAL_COLOR_SCHEME_NIGHT,
    PI_N_COLOR_SCHEMES
};

// One own-ship fix. Plug-ins read the four doubles at byte positions 0, 8, 16 and 24; the one at 16 is the
// course over ground in degrees.
struct PlugIn_Position_Fix {
    double lat;
    double lon;
    double cog;
    double sog;
    double var;
    std::time_t fixTime;
    int nSats;
};
static_assert(offsetof(PlugIn_Position_Fix, lat) == 0);
static_assert(offsetof(PlugIn_Position_Fix, lon) == 8);
static_assert(offsetof(PlugIn_Position_Fix, cog) == 16);
static_assert(offsetof(PlugIn_Position_Fix, sog) == 24);

// The extended fix of the second interface generation: the plain fix plus heading.
struct PlugIn_Position_Fix_Ex {
    double lat;
    double lon;
    double cog;
    double sog;
    double var;
    double hdm;
    double hdt;
    std::time_t fixTime;
    int nSats;
};

// The chart view the host is showing, for overlays.
struct PlugIn_ViewPort {
    double clat;
    double clon;
    double viewScalePpm;
    double skew;
    double rotation;
    int pixWidth;
    int pixHeight;
};
