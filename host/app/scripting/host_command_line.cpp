// SPDX-License-Identifier: GPL-2.0-or-later
// Options of skarvo-host and the rules between them.
#include "host_command_line.h"

#include <wx/intl.h>

#include "settings/colour_schemes.h"
#include "traffic/target_tracker.h"

namespace {

// What the host can drive: no more than its tracker keeps.
constexpr long kMaxTargets = static_cast<long>(kMaxTrackedTargets);
constexpr long kMaxPixel = 10000;
constexpr double kMaxSeconds = 3600.0;

bool InSeconds(double seconds) {
    return seconds >= 0.0 && seconds <= kMaxSeconds;
}

} // namespace

void HostCommandLine::Describe(wxCmdLineParser& parser) {
    parser.AddSwitch("h", "help", _("show this help message"), wxCMD_LINE_OPTION_HELP);
    parser.AddSwitch("", "verbose", _("generate verbose log messages"));
    parser.AddOption("", "plugin", _("the plug-in library to load"), wxCMD_LINE_VAL_STRING);
    parser.AddOption("", "config", _("the settings file (default: in the XDG configuration folder)"),
                     wxCMD_LINE_VAL_STRING);
    parser.AddOption("", "lang", _("the language of the texts, e.g. de or nl_NL (default: the environment's)"),
                     wxCMD_LINE_VAL_STRING);
    parser.AddOption("", "targets", _("the number of targets of the built-in traffic"), wxCMD_LINE_VAL_NUMBER);
    parser.AddOption("", "gpsd", _("live traffic from the gpsd server HOST:PORT"), wxCMD_LINE_VAL_STRING);
    parser.AddOption("", "replay", _("live traffic from an NMEA/AIS recording, replayed by gpsfake"),
                     wxCMD_LINE_VAL_STRING);
    parser.AddOption("", "replay-pace",
                     _("with --replay: seconds between the recording's sentences (default 0.05; shorter, down to "
                       "0.01, for tests and scripts that need not wait for the recording's own pace)"),
                     wxCMD_LINE_VAL_DOUBLE);
    parser.AddSwitch("", "open", _("open the plug-in's window at start, with its toolbar tool"));
    parser.AddOption("", "screenshot",
                     _("write the plug-in's window to FILE and the main window to FILE-main.png, "
                       "then quit"),
                     wxCMD_LINE_VAL_STRING);
    parser.AddOption("", "after", _("seconds before the screenshot (default 5)"), wxCMD_LINE_VAL_DOUBLE);
    // TRANSLATORS: own, radar, targets and reports are typed as they are; do not translate them.
    parser.AddOption("", "when",
                     _("take the screenshot once all of these hold: own (own ship known), radar (the plug-in's "
                       "window shown), targets=N (at least N targets), reports=N (at least N reports received); "
                       "e.g. own,targets=3"),
                     wxCMD_LINE_VAL_STRING);
    parser.AddOption("", "timeout",
                     _("with --when: seconds to wait for it before giving up with status 7 (default 60)"),
                     wxCMD_LINE_VAL_DOUBLE);
    parser.AddOption("", "report", _("with --screenshot: write what the host shows to this text file"),
                     wxCMD_LINE_VAL_STRING);
    parser.AddOption("", "hover",
                     _("with --screenshot: rest the pointer on the plug-in's canvas at pixel X,Y and show its "
                       "tooltip in the picture"),
                     wxCMD_LINE_VAL_STRING);
    parser.AddOption("", "scheme", _("colour scheme: day, dusk or night"), wxCMD_LINE_VAL_STRING);
    parser.AddUsageText(_("Exit status: 0 done; 2 bad options; 3 no plug-in library; 4 a library without the "
                          "plug-in's entry points; 5 an unsupported plug-in interface; 6 a screenshot or report "
                          "not written; 7 the --when condition did not hold in time; 8 the --replay recording "
                          "cannot be read."));
}

bool HostCommandLine::Read(const wxCmdLineParser& parser, HostOptions* options, wxString* error) {
    HostOptions& o = *options;
    parser.Found("plugin", &o.pluginPath);
    parser.Found("config", &o.configPath);
    parser.Found("lang", &o.language);
    if (parser.Found("targets", &o.targetCount) && (o.targetCount < 0 || o.targetCount > kMaxTargets)) {
        *error = wxString::Format(_("--targets takes a number from 0 to %ld"), kMaxTargets);
        return false;
    }
    parser.Found("gpsd", &o.gpsdAddress);
    parser.Found("replay", &o.replayFile);
    if (!o.gpsdAddress.empty() && !o.replayFile.empty()) {
        *error = _("--gpsd and --replay exclude each other");
        return false;
    }
    if (parser.Found("replay-pace", &o.replayPaceSeconds)) {
        if (!(o.replayPaceSeconds >= GpsfakeReplay::kFastestPaceSeconds &&
              o.replayPaceSeconds <= GpsfakeReplay::kSlowestPaceSeconds)) {
            *error = wxString::Format(_("--replay-pace takes seconds from %g to %g"),
                                      GpsfakeReplay::kFastestPaceSeconds, GpsfakeReplay::kSlowestPaceSeconds);
            return false;
        }
        if (o.replayFile.empty()) {
            *error = _("--replay-pace works only with --replay");
            return false;
        }
    }
    o.openRadar = parser.Found("open");
    const bool screenshot = parser.Found("screenshot", &o.screenshotFile);
    if (screenshot && o.screenshotFile.empty()) {
        *error = _("--screenshot needs a file name");
        return false;
    }
    const bool after = parser.Found("after", &o.screenshotAfterSeconds);
    if (after && !InSeconds(o.screenshotAfterSeconds)) {
        *error = _("--after takes seconds from 0 to 3600");
        return false;
    }
    wxString when;
    if (parser.Found("when", &when) && !o.screenshotWhen.Parse(when, error))
        return false;
    const bool timeout = parser.Found("timeout", &o.screenshotTimeoutSeconds);
    if (timeout && !InSeconds(o.screenshotTimeoutSeconds)) {
        *error = _("--timeout takes seconds from 0 to 3600");
        return false;
    }
    parser.Found("report", &o.reportFile);
    wxString hover;
    if (parser.Found("hover", &hover)) {
        long x = -1;
        long y = -1;
        if (!hover.BeforeFirst(',').ToLong(&x) || !hover.AfterFirst(',').ToLong(&y) || x < 0 || y < 0 ||
            x > kMaxPixel || y > kMaxPixel) {
            // TRANSLATORS: keep "--hover" and "X,Y" as they are: they are typed on the command line.
            *error = wxString::Format(_("--hover takes the canvas pixel X,Y, two numbers from 0 to %ld"), kMaxPixel);
            return false;
        }
        if (!screenshot) {
            *error = _("--hover needs --screenshot");
            return false;
        }
        o.hoverGiven = true;
        o.hoverAt = wxPoint(static_cast<int>(x), static_cast<int>(y));
    }
    // Left alone these would be ignored without a word: say so instead.
    for (const char* const name : {"after", "when", "timeout", "report"}) {
        if (!screenshot && parser.Found(name)) {
            *error = wxString::Format(_("--%s works only with --screenshot FILE"), name);
            return false;
        }
    }
    if (after && o.screenshotWhen.Given()) {
        *error = _("--after and --when exclude each other");
        return false;
    }
    if (timeout && !o.screenshotWhen.Given()) {
        *error = _("--timeout works only with --when");
        return false;
    }
    wxString scheme;
    if (parser.Found("scheme", &scheme)) {
        o.schemeGiven = true;
        const ColourSchemes::Entry* const entry = ColourSchemes::ByName(scheme);
        if (entry == nullptr) {
            *error = wxString::Format(_("unknown colour scheme \"%s\" (day, dusk or night)"), scheme);
            return false;
        }
        o.scheme = entry->scheme;
    }
    return true;
}
