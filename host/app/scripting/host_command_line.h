// SPDX-License-Identifier: GPL-2.0-or-later
// The stand-in host's command line: its options, and the checks of what they were given.
#pragma once

#include <vector>

#include <wx/cmdline.h>
#include <wx/string.h>

#include "host_options.h"

class HostCommandLine {
public:
    // The numbers an option takes, both ends included.
    struct Limit {
        const char* option;
        double lowest;
        double highest;
    };
    // An option that does nothing without another, and is refused without it.
    struct Need {
        const char* option;
        const char* needs;
    };
    // The host's own table of both, from which the checks are made; the manual page is tested against it.
    static const std::vector<Limit>& Limits();
    static const std::vector<Need>& Needs();
    static const Limit& LimitOf(const char* option);

    // Declares every option, --help and --verbose included, so that the usage text is whole without the app.
    static void Describe(wxCmdLineParser& parser);
    // Fills `options` from a parsed command line; false with `error` set for a value or a combination the host
    // cannot run with. The plug-in and settings paths are left empty where not given.
    static bool Read(const wxCmdLineParser& parser, HostOptions* options, wxString* error);
};
