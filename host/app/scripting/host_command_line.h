// SPDX-License-Identifier: GPL-2.0-or-later
// The stand-in host's command line: its options, and the checks of what they were given.
#pragma once

#include <wx/cmdline.h>
#include <wx/string.h>

#include "host_options.h"

class HostCommandLine {
public:
    // Declares every option, --help and --verbose included, so that the usage text is whole without the app.
    static void Describe(wxCmdLineParser& parser);
    // Fills `options` from a parsed command line; false with `error` set for a value or a combination the host
    // cannot run with. The plug-in and settings paths are left empty where not given.
    static bool Read(const wxCmdLineParser& parser, HostOptions* options, wxString* error);
};
