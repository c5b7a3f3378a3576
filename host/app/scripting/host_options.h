// SPDX-License-Identifier: GPL-2.0-or-later
// What the stand-in host was asked to do on its command line.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include "host/plugin_records.h"
#include "screenshot_condition.h"
#include "traffic/gpsfake_replay.h"
#include "traffic/traffic_scenario.h"

struct HostOptions {
    wxString pluginPath;
    wxString configPath;
    wxString language;                                             // empty: the environment's
    long targetCount = TrafficScenario::kDefaultTargetCount;       // built-in traffic
    wxString gpsdAddress;                                          // live traffic when set
    wxString replayFile;                                           // live traffic from a recording replayed by gpsfake
    double replayPaceSeconds = GpsfakeReplay::kDefaultPaceSeconds; // between the recording's sentences
    bool openRadar = false;                                        // press the plug-in's tool at start
    wxString screenshotFile;                                       // write pictures and quit
    double screenshotAfterSeconds = 5.0;
    ScreenshotCondition screenshotWhen; // given: the screenshot waits for it, not for the seconds
    double screenshotTimeoutSeconds = 60.0;
    wxString reportFile; // with a screenshot: what the host knew at that moment
    bool hoverGiven = false;
    wxPoint hoverAt; // with a screenshot: the canvas pixel the pointer rests on for the plug-in's picture
    bool schemeGiven = false;
    PI_ColorScheme scheme = PI_GLOBAL_COLOR_SCHEME_DAY;
};

// Process exit codes of the stand-in host.
enum HostExitCode {
    kExitOk = 0,
    kExitUsage = 2,
    kExitPluginMissing = 3,
    kExitNotAPlugin = 4,
    kExitUnsupportedVersion = 5,
    kExitScreenshotFailed = 6,
    kExitConditionTimedOut = 7,
    kExitReplayUnreadable = 8,
    kExitSettingsUnusable = 9,
    kExitNoDisplay = 10,
};
