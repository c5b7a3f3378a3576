// SPDX-License-Identifier: GPL-2.0-or-later
// Options of skarvo-host and the rules between them.
#include "host_command_line.h"

#include <cstring>

#include <wx/filefn.h>
#include <wx/intl.h>

#include "settings/colour_schemes.h"
#include "traffic/target_tracker.h"

namespace {

// Declares the host's options to wx's command-line parser and turns what it found into a
// HostOptions, checking ranges and combinations on the way. Describe has to run before the parser
// parses, Read after it. Read takes its ranges and dependencies from the tables behind Limits and
// Needs, which name options as Describe does, without dashes. It stops at the first problem with
// false and one message, by which time earlier options are already stored.
bool Within(const HostCommandLine::Limit& limit, double value) {
    return value >= limit.lowest && value <= limit.highest;
}

} // namespace

// Both ends of a range are allowed values. The table is static, so the references LimitOf hands
// out stay valid after the call.
const std::vector<HostCommandLine::Limit>& HostCommandLine::Limits() {
    static const std::vector<Limit> limits = {
        // What the host can drive: no more than its tracker keeps.
        {"targets", 0, static_cast<double>(kMaxTrackedTargets)},
        {"replay-pace", GpsfakeReplay::kFastestPaceSeconds, GpsfakeReplay::kSlowestPaceSeconds},
        {"after", 0, 3600},
        {"timeout", 0, 3600},
        // Each of X and Y.
        {"hover", 0, 10000},
    };
    return limits;
}

// In each pair the first option is refused unless the second is given too. The order decides which
// complaint comes first: with --after and --report but no --screenshot, the user hears about
// --after.
const std::vector<HostCommandLine::Need>& HostCommandLine::Needs() {
    static const std::vector<Need> needs = {
        {"after", "screenshot"}, {"when", "screenshot"}, {"report", "screenshot"},
        {"hover", "screenshot"}, {"timeout", "when"},    {"replay-pace", "replay"},
    };
    return needs;
}

// Finds the range by the option's exact spelling. A name missing from the table gets the range 0
// to 0, so a misspelt one makes Read refuse every value but 0.
const HostCommandLine::Limit& HostCommandLine::LimitOf(const char* option) {
    for (const Limit& limit : Limits())
        if (std::strcmp(limit.option, option) == 0)
            return limit;
    // Static because a reference to it is returned.
    static const Limit none{"", 0, 0};
    return none;
}

// The value type given to each option must match the variable Read passes to Found: a long for a
// number, a double, or a wxString. Changing one here means changing the other.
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
    // Declared as text because it holds two numbers; Read splits it at the comma and checks each.
    parser.AddOption("", "hover",
                     _("with --screenshot: rest the pointer on the plug-in's canvas at pixel X,Y and show its "
                       "tooltip in the picture"),
                     wxCMD_LINE_VAL_STRING);
    parser.AddOption("", "scheme", _("colour scheme: day, dusk or night"), wxCMD_LINE_VAL_STRING);
    parser.AddUsageText(_("Exit status: 0 done; 2 bad options; 3 no plug-in library; 4 a library without the "
                          "plug-in's entry points; 5 an unsupported plug-in interface; 6 a screenshot or report "
                          "not written; 7 the --when condition did not hold in time; 8 the --replay recording "
                          "cannot be read."));
    parser.AddUsageText(_("Also 9: the settings file is not a regular file or is too large; 10: no display could be "
                          "opened."));
}

// Found leaves its variable alone when the option was not given, so whatever the caller put into
// `options` beforehand serves as the default.
bool HostCommandLine::Read(const wxCmdLineParser& parser, HostOptions* options, wxString* error) {
    HostOptions& o = *options;
    parser.Found("plugin", &o.pluginPath);
    // Relative to where the host was started, as the user typed it, not to the home folder.
    if (parser.Found("config", &o.configPath) && !o.configPath.empty() && !wxIsAbsolutePath(o.configPath))
        o.configPath = wxGetCwd() + wxFILE_SEP_PATH + o.configPath;
    parser.Found("lang", &o.language);
    const Limit& targets = LimitOf("targets");
    // The parser only makes sure that this is a number; a negative one or one above the tracker's
    // capacity is stopped here.
    if (parser.Found("targets", &o.targetCount) && !Within(targets, static_cast<double>(o.targetCount))) {
        *error = wxString::Format(_("--targets takes a number from 0 to %ld"), static_cast<long>(targets.highest));
        return false;
    }
    parser.Found("gpsd", &o.gpsdAddress);
    parser.Found("replay", &o.replayFile);
    if (!o.gpsdAddress.empty() && !o.replayFile.empty()) {
        *error = _("--gpsd and --replay exclude each other");
        return false;
    }
    if (parser.Found("replay-pace", &o.replayPaceSeconds)) {
        const Limit& pace = LimitOf("replay-pace");
        // A NaN is refused as well, since both comparisons in Within are false for it.
        if (!Within(pace, o.replayPaceSeconds)) {
            *error = wxString::Format(_("--replay-pace takes seconds from %g to %g"), pace.lowest, pace.highest);
            return false;
        }
    }
    o.openRadar = parser.Found("open");
    const bool screenshot = parser.Found("screenshot", &o.screenshotFile);
    // The main window's picture gets its name from this one, so an empty name would leave both
    // without a usable file.
    if (screenshot && o.screenshotFile.empty()) {
        *error = _("--screenshot needs a file name");
        return false;
    }
    const bool after = parser.Found("after", &o.screenshotAfterSeconds);
    if (after && !Within(LimitOf("after"), o.screenshotAfterSeconds)) {
        *error = _("--after takes seconds from 0 to 3600");
        return false;
    }
    wxString when;
    // Parse is given `error`, so no message is set here when it fails.
    if (parser.Found("when", &when) && !o.screenshotWhen.Parse(when, error))
        return false;
    const bool timeout = parser.Found("timeout", &o.screenshotTimeoutSeconds);
    if (timeout && !Within(LimitOf("timeout"), o.screenshotTimeoutSeconds)) {
        *error = _("--timeout takes seconds from 0 to 3600");
        return false;
    }
    parser.Found("report", &o.reportFile);
    wxString hover;
    if (parser.Found("hover", &hover)) {
        const Limit& pixel = LimitOf("hover");
        long x = -1;
        long y = -1;
        // "120,45" gives 120 and 45. "120" alone leaves nothing after the comma and "1,2,3" leaves
        // "2,3", neither of which is a whole number, so both are refused. The range check also
        // keeps the casts to int below from overflowing.
        if (!hover.BeforeFirst(',').ToLong(&x) || !hover.AfterFirst(',').ToLong(&y) ||
            !Within(pixel, static_cast<double>(x)) || !Within(pixel, static_cast<double>(y))) {
            // TRANSLATORS: keep "--hover" and "X,Y" as they are: they are typed on the command line.
            *error = wxString::Format(_("--hover takes the canvas pixel X,Y, two numbers from 0 to %ld"),
                                      static_cast<long>(pixel.highest));
            return false;
        }
        // A flag of its own is needed because 0,0 is a valid pixel.
        o.hoverGiven = true;
        o.hoverAt = wxPoint(static_cast<int>(x), static_cast<int>(y));
    }
    // Left alone these would be ignored without a word: say so instead.
    for (const Need& need : Needs()) {
        // Dependencies chain through the table: --timeout with --when satisfies its own pair, but
        // without --screenshot the pair for --when still stops it.
        if (!parser.Found(need.option) || parser.Found(need.needs))
            continue;
        // The last branch takes for granted that the replay pair is the only one left, so a new
        // pair in Needs that does not depend on --screenshot needs its own message here.
        if (wxString(need.needs) == "screenshot")
            *error = wxString::Format(_("--%s works only with --screenshot FILE"), need.option);
        else if (wxString(need.option) == "timeout")
            *error = _("--timeout works only with --when");
        else
            *error = _("--replay-pace works only with --replay");
        return false;
    }
    // Tests whether --after was typed, not its value, which may be a default. By now the loop
    // above has made sure that --screenshot is there too.
    if (after && o.screenshotWhen.Given()) {
        *error = _("--after and --when exclude each other");
        return false;
    }
    wxString scheme;
    if (parser.Found("scheme", &scheme)) {
        // Lets the caller tell a scheme chosen on the command line from the one `options` already
        // held.
        o.schemeGiven = true;
        const ColourSchemes::Entry* const entry = ColourSchemes::ByName(scheme);
        if (entry == nullptr) {
            *error = wxString::Format(_("unknown colour scheme \"%s\" (day, dusk or night)"), scheme);
            return false;
        }
        o.scheme = entry->scheme;
    }
    // Only the options themselves have been checked: the files and the gpsd address they name are
    // passed on without being opened or contacted.
    return true;
}
