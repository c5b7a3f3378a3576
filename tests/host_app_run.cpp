// SPDX-License-Identifier: GPL-2.0-or-later
// The built skarvo-host, run as a user or a script runs it: bad plug-ins, bad surroundings, and a whole session
// with the real module that ends in screenshots and a clean exit (leak-checked in the sanitizer build).
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "scripting/host_command_line.h"
#include "scripting/host_options.h"
#include "support/gpsfake_installed.h"
#include "support/host_run.h"
#include "traffic/gpsfake_replay.h"

using namespace testing_support;

namespace {

// What `Read` makes of these options, each given as "--name=value"; the error when it refuses them.
bool ReadOptions(const std::vector<std::string>& options, std::string* error) {
    wxCmdLineParser parser;
    HostCommandLine::Describe(parser);
    wxString line;
    for (const std::string& option : options)
        line << (line.empty() ? "" : " ") << wxString::FromUTF8(option.c_str());
    parser.SetCmdLine(line);
    if (parser.Parse(false) != 0) {
        *error = "not parsed: " + std::string(line.utf8_str());
        return false;
    }
    HostOptions options_read;
    wxString message;
    const bool read = HostCommandLine::Read(parser, &options_read, &message);
    *error = std::string(message.utf8_str());
    return read;
}

// A value each option can run with, and what it needs in turn.
std::vector<std::string> WithWhatItNeeds(const std::string& name) {
    const std::map<std::string, std::string> values = {
        {"screenshot", "shot.png"}, {"when", "radar"}, {"replay", "x.nmea"}};
    std::vector<std::string> options;
    for (const HostCommandLine::Need& need : HostCommandLine::Needs())
        if (need.option == name)
            options = WithWhatItNeeds(need.needs);
    if (values.count(name))
        options.push_back("--" + name + "=" + values.at(name));
    return options;
}

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

} // namespace

// The table of limits is what the checks use: both ends taken, the next number beyond either refused.
TEST(HostCommandLine, TakesEachLimitsEndsAndRefusesWhatLiesBeyond) {
    for (const HostCommandLine::Limit& limit : HostCommandLine::Limits()) {
        SCOPED_TRACE(limit.option);
        const bool whole = limit.lowest == std::floor(limit.lowest) && limit.highest == std::floor(limit.highest) &&
                           std::strcmp(limit.option, "replay-pace") != 0;
        const double below = whole ? limit.lowest - 1 : std::nextafter(limit.lowest, -HUGE_VAL);
        const double above = whole ? limit.highest + 1 : std::nextafter(limit.highest, HUGE_VAL);
        for (const auto& [value, taken] : std::vector<std::pair<double, bool>>{
                 {limit.lowest, true}, {limit.highest, true}, {below, false}, {above, false}}) {
            SCOPED_TRACE(Number(value));
            std::vector<std::string> options = WithWhatItNeeds(limit.option);
            // --hover takes a pixel, X and Y each within the limits.
            const std::vector<std::string> texts =
                std::string(limit.option) == "hover"
                    ? std::vector<std::string>{Number(value) + ",0", "0," + Number(value)}
                    : std::vector<std::string>{Number(value)};
            for (const std::string& text : texts) {
                std::vector<std::string> given = options;
                given.push_back(std::string("--") + limit.option + "=" + text);
                std::string error;
                EXPECT_EQ(ReadOptions(given, &error), taken) << text << ": " << error;
                if (!taken) {
                    EXPECT_NE(error.find(std::string("--") + limit.option + " takes"), std::string::npos) << error;
                }
            }
        }
    }
}

// Each option of the table of needs is refused without the one it needs, in words that name both, and taken with
// it; an option outside the table needs nothing.
TEST(HostCommandLine, RefusesEachOptionWithoutTheOneItNeeds) {
    for (const HostCommandLine::Need& need : HostCommandLine::Needs()) {
        SCOPED_TRACE(need.option);
        std::vector<std::string> options = WithWhatItNeeds(need.option);
        if (options.empty() || options.back().rfind(std::string("--") + need.option + "=", 0) != 0) {
            // No value of its own in WithWhatItNeeds: take the lowest of its limits, or a report file.
            const HostCommandLine::Limit& limit = HostCommandLine::LimitOf(need.option);
            const std::string value = std::string(need.option) == "report"  ? "report.txt"
                                      : std::string(need.option) == "hover" ? "1,1"
                                                                            : Number(limit.highest);
            options.push_back(std::string("--") + need.option + "=" + value);
        }
        std::string error;
        EXPECT_TRUE(ReadOptions(options, &error)) << error;
        std::vector<std::string> without;
        for (const std::string& option : options)
            if (option.rfind(std::string("--") + need.needs + "=", 0) != 0)
                without.push_back(option);
        ASSERT_LT(without.size(), options.size());
        EXPECT_FALSE(ReadOptions(without, &error));
        EXPECT_NE(error.find(std::string("--") + need.option + " works only with --" + need.needs), std::string::npos)
            << error;
    }
    std::string error;
    EXPECT_TRUE(ReadOptions({"--targets=5", "--open", "--scheme=night"}, &error)) << error;
}

TEST(HostApp, RefusesWhatIsNoUsablePlugin) {
    TempFolder folder;
    WriteFile(folder.File("text.so"), "this is no shared library\n");
    struct Case {
        const char* what;
        std::string plugin;
        int exitCode;
        const char* message;
    };
    const Case cases[] = {
        {"a missing file", folder.File("missing.so"), kExitPluginMissing, "not found"},
        {"a file that is no library", folder.File("text.so"), kExitPluginMissing, "cannot load"},
        {"a library without entry points", SKARVO_NO_ENTRY_MODULE, kExitNotAPlugin, "create_pi"},
        {"an older interface", SKARVO_OLD_INTERFACE_MODULE, kExitUnsupportedVersion, "1.6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ChildResult run = RunHost({"--plugin", c.plugin, "--config", folder.File("settings.ini")});
        EXPECT_FALSE(run.timedOut);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        // One line: nothing logged beside it by the toolkit's loader, which would also say it in its own words.
        EXPECT_EQ(std::count(run.standardError.begin(), run.standardError.end(), '\n'), 1) << run.standardError;
        EXPECT_EQ(run.output.find("unknown error"), std::string::npos) << "the system's reason is given";
    }
    EXPECT_FALSE(FileExists(folder.File("settings.ini"))) << "nothing to save without a plug-in";
}

// Answered before the toolkit starts: no display is needed to be told what is wrong, in one line on stderr.
TEST(HostApp, RefusesBadOptionsWithoutADisplay) {
    TempFolder folder;
    const std::string shot = folder.File("shot.png");
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--scheme=purple"}, "unknown colour scheme \"purple\""},
        {{"--targets=-3"}, "--targets takes a number"},
        {{"--no-such-option"}, "no-such-option"},
        {{"--gpsd", "localhost:1", "--replay", "x.nmea"}, "--gpsd and --replay exclude each other"},
        {{"--replay-pace", "0.1"}, "--replay-pace works only with --replay"},
        {{"--replay", "x.nmea", "--replay-pace", "0.001"}, "--replay-pace takes seconds from 0.01 to 10"},
        {{"--replay", "x.nmea", "--replay-pace", "nan"}, "--replay-pace takes seconds from 0.01 to 10"},
        {{"--screenshot", shot, "--after=-1"}, "--after takes seconds"},
        {{"--report", folder.File("report.txt")}, "--report works only with --screenshot"},
        {{"--after", "2"}, "--after works only with --screenshot"},
        {{"--when", "own"}, "--when works only with --screenshot"},
        {{"--screenshot", shot, "--timeout", "5"}, "--timeout works only with --when"},
        {{"--screenshot", shot, "--when", "own", "--after", "1"}, "--after and --when exclude each other"},
        {{"--screenshot", shot, "--when", "own", "--timeout", "4000"}, "--timeout takes seconds"},
        {{"--screenshot", shot, "--when", "own,wind"}, "\"wind\" is no condition"},
        {{"--screenshot", shot, "--when", "targets=-1"}, "\"targets=-1\" is no condition"},
        {{"--screenshot", shot, "--when", "targets=3x"}, "\"targets=3x\" is no condition"},
        {{"--screenshot", shot, "--when", "own=1"}, "\"own=1\" is no condition"},
        {{"--screenshot", shot, "--when", "own,,radar"}, "\"\" is no condition"},
        {{"--screenshot", shot, "--when", ""}, "\"\" is no condition"},
        {{"--hover=12"}, "--hover takes the canvas pixel X,Y"},
        {{"--hover=a,3"}, "--hover takes the canvas pixel X,Y"},
        {{"--hover=-1,5"}, "--hover takes the canvas pixel X,Y"},
        {{"--hover=3,40000"}, "--hover takes the canvas pixel X,Y"},
        {{"--hover=3,4"}, "--hover works only with --screenshot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front() + " " + (c.args.size() > 1 ? c.args[1] : ""));
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--config", folder.File("settings.ini")});
        const ChildResult run = RunHostWithoutDisplay(args);
        EXPECT_EQ(run.exitCode, kExitUsage) << run.output;
        EXPECT_NE(run.standardError.find(c.message), std::string::npos) << run.output;
        EXPECT_EQ(run.standardError.rfind("skarvo-host: ", 0), 0u) << run.output;
        EXPECT_EQ(std::count(run.standardError.begin(), run.standardError.end(), '\n'), 1) << run.output;
        EXPECT_TRUE(run.standardOutput.empty()) << run.output;
    }
    EXPECT_FALSE(FileExists(folder.File("settings.ini")));
}

TEST(HostApp, HelpNeedsNoDisplayAndGoesToStandardOutput) {
    for (const char* option : {"--help", "-h"}) {
        SCOPED_TRACE(option);
        const ChildResult run = RunHostWithoutDisplay({option});
        EXPECT_EQ(run.exitCode, kExitOk) << run.output;
        EXPECT_TRUE(run.standardError.empty()) << run.output;
        for (const char* text : {"Usage: skarvo-host", "--screenshot", "--when", "--timeout", "Exit status",
                                 "9: the settings file", "10: no display"})
            EXPECT_NE(run.standardOutput.find(text), std::string::npos) << text << "\n" << run.output;
    }
}

// Valid options and nowhere to show a window: one line and a status of its own, not the toolkit's words.
TEST(HostApp, WithoutADisplayValidOptionsEndWithTheirOwnStatus) {
    TempFolder folder;
    const ChildResult run = RunHostWithoutDisplay({"--config", folder.File("settings.ini")});
    EXPECT_EQ(run.exitCode, kExitNoDisplay) << run.output;
    EXPECT_EQ(run.standardError,
              "skarvo-host: no display to open: DISPLAY is not set (xvfb-run gives a virtual one)\n");
    EXPECT_FALSE(FileExists(folder.File("settings.ini")));
}

namespace {

// The report's "name" lines, in order.
std::string NameLines(const std::string& report) {
    std::string names;
    std::size_t start = 0;
    while (start < report.size()) {
        std::size_t end = report.find('\n', start);
        end = end == std::string::npos ? report.size() : end + 1;
        if (report.compare(start, 5, "name ") == 0)
            names += report.substr(start, end - start);
        start = end;
    }
    return names;
}

// An X server as xvfb-run starts it, without -noreset: it resets each time its last client goes. Ended by its
// process id with the object.
class ResettingXServer {
public:
    ResettingXServer() {
        int number[2];
        if (pipe(number) != 0)
            return;
        const pid_t parent = getpid();
        m_pid = fork();
        if (m_pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (getppid() != parent)
                _exit(127);
            close(number[0]);
            const std::string fd = std::to_string(number[1]);
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(number[1]);
        // Xvfb writes its number once it accepts clients; the pipe closes without one when it fails.
        char text[16] = {};
        std::size_t got = 0;
        for (ssize_t n = 1; n > 0 && got < sizeof text - 1 && std::strchr(text, '\n') == nullptr; got += n)
            n = read(number[0], text + got, sizeof text - 1 - got);
        close(number[0]);
        if (std::strchr(text, '\n') != nullptr)
            m_display = ":" + std::string(text, std::strchr(text, '\n'));
    }
    ~ResettingXServer() {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGTERM);
        int status = 0;
        while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    ResettingXServer(const ResettingXServer&) = delete;
    ResettingXServer& operator=(const ResettingXServer&) = delete;
    // Empty when the server did not start.
    const std::string& Display() const { return m_display; }

private:
    pid_t m_pid = -1;
    std::string m_display;
};

} // namespace

// On a display that resets when its last client goes, as xvfb-run's does, and with every core busy, the host
// opens the display on each of many starts: its own first connection must not be the last one to go before
// the toolkit's comes (the server refused the toolkit then, and the host ended with "cannot open the display").
TEST(HostApp, StartsEveryTimeOnADisplayThatResets) {
    ResettingXServer server;
    ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";
    const char* const previous = std::getenv("DISPLAY");
    const std::string kept = previous != nullptr ? previous : "";
    setenv("DISPLAY", server.Display().c_str(), 1);
    // The load under which the start raced the reset: every core busy beside the host and the server.
    std::atomic<bool> busy{true};
    std::vector<std::thread> load;
    for (unsigned i = 0; i < std::max(2u, std::thread::hardware_concurrency()); ++i)
        load.emplace_back([&busy] {
            volatile unsigned long spin = 0;
            while (busy.load(std::memory_order_relaxed))
                spin = spin + 1;
        });
    TempFolder folder;
    // The shortest start that opens the display: the main window is made, then the missing plug-in ends the run.
    constexpr int kStarts = 20;
    int opened = 0;
    std::string last;
    for (int start = 0; start < kStarts; ++start) {
        const ChildResult run =
            RunHost({"--plugin", folder.File("missing.so"), "--config", folder.File("settings.ini")});
        opened += run.exitCode == kExitPluginMissing ? 1 : 0;
        if (run.exitCode != kExitPluginMissing)
            last = std::to_string(run.exitCode) + ": " + run.output;
    }
    busy = false;
    for (std::thread& thread : load)
        thread.join();
    setenv("DISPLAY", kept.c_str(), 1);
    EXPECT_EQ(opened, kStarts) << last;
}

// The built-in traffic is the same on every machine: each generated ship has the name the committed list gives it
// (two draws in one expression once came in another order on arm64 and armhf, and named them differently).
TEST(HostApp, TheBuiltInTrafficNamesItsShipsAlikeOnEveryMachine) {
    const std::string committed = ReadFile(std::string(SKARVO_TEST_DATA) + "/builtin-traffic-names.txt");
    ASSERT_FALSE(committed.empty());
    TempFolder folder;
    const ChildResult run =
        RunHost({"--open", "--config", folder.File("settings.ini"), "--screenshot", folder.File("shot.png"), "--when",
                 "radar", "--report", folder.File("report.txt")});
    ASSERT_FALSE(run.timedOut) << run.output;
    ASSERT_EQ(run.exitCode, kExitOk) << run.output;
    EXPECT_EQ(NameLines(ReadFile(folder.File("report.txt"))), committed);
}

// A whole session: built-in traffic, the radar window opened through the toolbar, the night scheme, German.
TEST(HostApp, RunsThePluginAndQuitsCleanly) {
    TempFolder folder;
    const std::string shot = folder.File("radar.png");
    const std::string config = folder.File("settings.ini");
    const ChildResult run =
        RunHost({"--open", "--scheme", "night", "--lang", "de", "--targets", "40", "--config", config, "--screenshot",
                 shot, "--when", "radar,own,targets=40,reports=3", "--report", folder.File("report.txt")});
    ASSERT_FALSE(run.timedOut) << run.output;
    // The toolbar tool opens the radar window; a run without one is a failure, not a skip.
    ASSERT_EQ(run.exitCode, kExitOk) << run.output;

    const HostReport report = ReadReport(folder.File("report.txt"));
    ASSERT_NE(report.First("scheme"), nullptr) << run.output;
    EXPECT_EQ(report.First("scheme")->at(0), "night");
    ASSERT_NE(report.First("tool"), nullptr) << "the plug-in's tool is in the toolbar";
    EXPECT_EQ(report.First("tool")->back(), "Skarvo");
    EXPECT_EQ(report.All("target").size(), 40u);
    ASSERT_NE(report.First("catalog"), nullptr);
    EXPECT_EQ(report.First("catalog")->at(0), "orvenna-skarvo_pi");
    const bool catalogueBuilt =
        FileExists(std::string(SKARVO_BUILD_DIR) + "/locale/de/LC_MESSAGES/orvenna-skarvo_pi.mo");
    EXPECT_EQ(report.First("catalog")->at(1), catalogueBuilt ? "1" : "0") << "the build's catalogue is found";

    wxImage main;
    ASSERT_TRUE(main.LoadFile(folder.File("radar-main.png"), wxBITMAP_TYPE_PNG));
    EXPECT_TRUE(HasColourNear(main, main.GetWidth() / 2, main.GetHeight() / 2, main.GetHeight() / 3, 12, 14, 22))
        << "the chart is in night colours";

    const std::string settings = ReadFile(config);
    EXPECT_NE(settings.find("ColourScheme=3"), std::string::npos) << settings;
    wxImage radar;
    ASSERT_TRUE(radar.LoadFile(shot, wxBITMAP_TYPE_PNG));
    ASSERT_NE(report.First("radar"), nullptr);
    EXPECT_EQ(std::to_string(radar.GetWidth()), report.First("radar")->at(0));
    EXPECT_EQ(std::to_string(radar.GetHeight()), report.First("radar")->at(1));
    EXPECT_NE(settings.find("RADARDialogPosX="), std::string::npos) << "closing at shut-down saved the window";
}

// A settings file that cannot be parsed and a gpsd that is not there: both said plainly, and the host runs on.
TEST(HostApp, RunsOnThroughABadSettingsFileAndAMissingGpsd) {
    TempFolder folder;
    const std::string config = folder.File("settings.ini");
    const std::string garbage = "[Settings\nRADARRange=2\n\x01\x02 not a config file\n";
    WriteFile(config, garbage);
    const int port = GpsfakeReplay::FreeLoopbackPort();
    ASSERT_NE(port, 0);
    const ChildResult run = RunHost({"--gpsd", "127.0.0.1:" + std::to_string(port), "--config", config, "--screenshot",
                                     folder.File("shot.png"), "--after", "1.5", "--report", folder.File("report.txt")});
    ASSERT_FALSE(run.timedOut) << run.output;
    EXPECT_NE(run.output.find("could not be read"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Cannot connect to gpsd at 127.0.0.1:" + std::to_string(port)), std::string::npos)
        << run.output;
    EXPECT_TRUE(FileExists(folder.File("shot-main.png"))) << "kept running until the screenshot";
    EXPECT_EQ(ReadFile(config), garbage) << "the bad file is left as it was";
    const HostReport report = ReadReport(folder.File("report.txt"));
    EXPECT_EQ(report.First("own"), nullptr);
    EXPECT_TRUE(report.All("target").empty());
}

// A settings file without write permission: read, warned about once, and left as it was, although the run
// changes the colour scheme, which is saved on the way out.
TEST(HostApp, LeavesAReadOnlySettingsFileAsItWas) {
    TempFolder folder;
    const std::string config = folder.File("settings.ini");
    const std::string content = "[Settings]\nRADARRange=2\n";
    WriteFile(config, content);
    ASSERT_EQ(chmod(config.c_str(), 0444), 0);
    const ChildResult run =
        RunHost({"--open", "--scheme", "night", "--config", config, "--screenshot", folder.File("shot.png"), "--when",
                 "radar", "--report", folder.File("report.txt")});
    ASSERT_FALSE(run.timedOut) << run.output;
    EXPECT_EQ(run.exitCode, kExitOk) << run.output;
    const std::string warning = "The settings file " + config + " is read-only";
    EXPECT_NE(run.output.find(warning), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(warning), run.output.rfind(warning)) << "warned once\n" << run.output;
    EXPECT_EQ(run.output.find("cannot save"), std::string::npos) << run.output;
    EXPECT_EQ(ReadFile(config), content);
    const HostReport report = ReadReport(folder.File("report.txt"));
    ASSERT_NE(report.First("range"), nullptr);
    EXPECT_EQ(report.First("range")->at(0), "2") << "the file's settings were read";
}

// The host's own texts come from its catalogue "skarvo-host" in the language asked for.
TEST(HostApp, SpeaksTheLanguageAskedFor) {
    TempFolder folder;
    const std::string config = folder.File("settings.ini");
    WriteFile(config, "[Settings\n\x01\x02 not a config file\n");
    const ChildResult run =
        RunHost({"--lang", "de", "--config", config, "--screenshot", folder.File("shot.png"), "--after", "0"});
    ASSERT_FALSE(run.timedOut) << run.output;
    ASSERT_TRUE(FileExists(std::string(SKARVO_BUILD_DIR) + "/locale/de/LC_MESSAGES/skarvo-host.mo"))
        << "the build compiles the host's German catalogue";
    EXPECT_NE(run.output.find("konnte nicht gelesen werden"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Kein Plugin-Fenster ist offen"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("could not be read"), std::string::npos) << run.output;
}

TEST(HostApp, SaysWhenNoCatalogueSpeaksTheLanguageAskedFor) {
    TempFolder folder;
    const ChildResult run = RunHost({"--lang", "xx", "--config", folder.File("settings.ini"), "--screenshot",
                                     folder.File("shot.png"), "--after", "0"});
    ASSERT_FALSE(run.timedOut) << run.output;
    EXPECT_NE(run.standardError.find("No \"xx\" translation of skarvo-host: looked for "), std::string::npos)
        << run.output;
    EXPECT_NE(run.standardError.find("The texts stay in English."), std::string::npos) << run.output;
    EXPECT_TRUE(FileExists(folder.File("shot-main.png"))) << "and runs on in English";
}

// A scripted run that cannot deliver ends at once with its own status and one line on stderr: no dialog that
// nobody can close, no run without the traffic asked for.
TEST(HostApp, ScriptedRunsThatCannotDeliverEndWithTheirStatus) {
    TempFolder folder;
    WriteFile(folder.File("file"), "a file where a folder should be\n");
    ASSERT_EQ(mkfifo(folder.File("fifo.nmea").c_str(), 0600), 0);
    // The main window's picture lands on a folder: found only when the pictures are written.
    ASSERT_EQ(mkdir(folder.File("late-main.png").c_str(), 0700), 0);
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int exitCode;
        std::string message;
    };
    const Case cases[] = {
        {"a screenshot into a missing folder",
         {"--screenshot", folder.File("missing/shot.png")},
         kExitScreenshotFailed,
         "Cannot write the screenshot " + folder.File("missing/shot.png") + ": the folder " + folder.File("missing") +
             " does not exist."},
        {"a screenshot into a file",
         {"--screenshot", folder.File("file/shot.png")},
         kExitScreenshotFailed,
         "Cannot write the screenshot " + folder.File("file/shot.png") + ": " + folder.File("file") +
             " is a file, not a folder."},
        {"a screenshot onto a folder",
         {"--screenshot", folder.Path()},
         kExitScreenshotFailed,
         "Cannot write the screenshot " + folder.Path() + ": it is a folder."},
        {"a report into a missing folder",
         {"--screenshot", folder.File("shot.png"), "--report", folder.File("missing/report.txt")},
         kExitScreenshotFailed,
         "Cannot write the report " + folder.File("missing/report.txt")},
        {"the main window's picture onto a folder",
         {"--open", "--screenshot", folder.File("late.png"), "--when", "radar"},
         kExitScreenshotFailed,
         "Cannot write the main window's picture to " + folder.File("late-main.png")},
        {"a recording that is not there",
         {"--replay", folder.File("missing.nmea")},
         kExitReplayUnreadable,
         "Cannot read the recording " + folder.File("missing.nmea") + ": there is no such file."},
        {"a folder for a recording",
         {"--replay", folder.Path(), "--screenshot", folder.File("shot.png")},
         kExitReplayUnreadable,
         "Cannot read the recording " + folder.Path() + ": it is a folder."},
        {"a FIFO for a recording",
         {"--replay", folder.File("fifo.nmea"), "--screenshot", folder.File("shot.png")},
         kExitReplayUnreadable,
         "Cannot read the recording " + folder.File("fifo.nmea") + ": it is not a regular file."},
        {"a device for a recording",
         {"--replay", "/dev/zero", "--screenshot", folder.File("shot.png")},
         kExitReplayUnreadable,
         "Cannot read the recording /dev/zero: it is not a regular file."},
        {"a condition that does not hold in time",
         {"--targets", "4", "--screenshot", folder.File("shot.png"), "--when", "own,targets=50", "--timeout", "0.5"},
         kExitConditionTimedOut,
         "--when own,targets=50 did not hold within 0.5 s (now own=1, radar=0, targets="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--config", folder.File("settings.ini")});
        const ChildResult run = RunHost(args);
        ASSERT_FALSE(run.timedOut) << run.output;
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        EXPECT_NE(run.standardError.find("skarvo-host: " + c.message), std::string::npos) << run.output;
        EXPECT_EQ(std::count(run.standardError.begin(), run.standardError.end(), '\n'), 1) << run.output;
    }
    EXPECT_FALSE(FileExists(folder.File("shot.png"))) << "no picture from a run that could not deliver";
    EXPECT_FALSE(FileExists(folder.File("shot-main.png")));
    EXPECT_TRUE(FileExists(folder.File("late.png"))) << "the radar window's picture was written all the same";
}

// The pointer resting on the canvas for the picture: over empty water nothing is added; over a target the
// canvas's own tooltip text is in the report and drawn into the picture below the pointer.
TEST(HostApp, HoverShowsTheCanvasTooltipInThePicture) {
    constexpr double kDegreesToRadians = 0.01745329251993889;
    TempFolder folder;
    const std::string config = folder.File("settings.ini");
    // At 2 NM a target 2 NM west of own ship lies near the canvas's left edge.
    WriteFile(config, "[Settings]\nRADARRange=3\n");
    // The canvas's corner lies outside the outer ring, where nothing is drawn.
    const ChildResult water =
        RunHost({"--open", "--targets", "8", "--config", config, "--screenshot", folder.File("water.png"), "--when",
                 "radar", "--report", folder.File("water.txt"), "--hover", "2,2"});
    ASSERT_FALSE(water.timedOut) << water.output;
    ASSERT_EQ(water.exitCode, kExitOk) << water.output;
    const HostReport calm = ReadReport(folder.File("water.txt"));
    ASSERT_NE(calm.First("hover"), nullptr);
    EXPECT_EQ(*calm.First("hover"), (std::vector<std::string>{"2", "2"}));
    EXPECT_EQ(calm.First("tip"), nullptr);
    EXPECT_TRUE(calm.All("tooltip").empty());
    ASSERT_NE(calm.First("radar"), nullptr);
    wxImage picture;
    ASSERT_TRUE(picture.LoadFile(folder.File("water.png"), wxBITMAP_TYPE_PNG));
    EXPECT_EQ(std::to_string(picture.GetWidth()), calm.First("radar")->at(0)) << "the window alone";

    // A target under way that no other symbol comes near, placed as the scope places it.
    ASSERT_NE(calm.First("canvas"), nullptr);
    ASSERT_NE(calm.First("range"), nullptr);
    ASSERT_NE(calm.First("northup"), nullptr);
    ASSERT_NE(calm.First("own"), nullptr);
    const double width = std::stod(calm.First("canvas")->at(2));
    const double height = std::stod(calm.First("canvas")->at(3));
    const double radius = std::floor(std::min(std::max(width, 300.0), std::max(height, 300.0)) / 2);
    const double range = std::stod(calm.First("range")->at(1));
    const double heading = calm.First("northup")->at(0) == "1" ? 0.0 : std::stod(calm.First("own")->at(2));
    struct Placed {
        std::string mmsi;
        double x, y;
        bool underWay;
    };
    std::vector<Placed> placed;
    for (const std::vector<std::string>& t : calm.All("target")) {
        const double distance = std::stod(t.at(2));
        const double angle = (std::stod(t.at(3)) - heading) * kDegreesToRadians;
        if (distance < range)
            placed.push_back({t.at(0), std::floor(width / 2) + std::sin(angle) * distance / range * radius,
                              std::floor(height / 2) - std::cos(angle) * distance / range * radius,
                              t.at(1) != "3" && std::stod(t.at(5)) > 1.0});
    }
    // The leftmost, so that the tooltip, centred below the pointer, sticks out left of the window.
    const Placed* alone = nullptr;
    for (const Placed& p : placed) {
        bool clear = p.underWay;
        for (const Placed& q : placed)
            clear = clear && (&p == &q || std::hypot(p.x - q.x, p.y - q.y) > 50);
        if (clear && (alone == nullptr || p.x < alone->x))
            alone = &p;
    }
    ASSERT_NE(alone, nullptr) << "the built-in traffic has a target on its own";
    const std::string at =
        std::to_string(static_cast<int>(alone->x)) + "," + std::to_string(static_cast<int>(alone->y));

    const ChildResult run =
        RunHost({"--open", "--targets", "8", "--config", config, "--screenshot", folder.File("hover.png"), "--when",
                 "radar", "--report", folder.File("hover.txt"), "--hover", at});
    ASSERT_FALSE(run.timedOut) << run.output;
    ASSERT_EQ(run.exitCode, kExitOk) << run.output;
    const HostReport report = ReadReport(folder.File("hover.txt"));
    std::vector<std::string> lines;
    for (const std::vector<std::string>& words : report.All("tooltip")) {
        std::string line;
        for (const std::string& word : words)
            line += (line.empty() ? "" : " ") + word;
        lines.push_back(line);
    }
    char identity[32];
    std::snprintf(identity, sizeof identity, "MMSI %09d", std::stoi(alone->mmsi));
    EXPECT_NE(std::find(lines.begin(), lines.end(), identity), lines.end()) << "at " << at << ": " << lines.size();
    ASSERT_NE(report.First("tip"), nullptr);
    ASSERT_TRUE(picture.LoadFile(folder.File("hover.png"), wxBITMAP_TYPE_PNG));
    const wxRect tip(std::stoi(report.First("tip")->at(0)), std::stoi(report.First("tip")->at(1)),
                     std::stoi(report.First("tip")->at(2)), std::stoi(report.First("tip")->at(3)));
    EXPECT_TRUE(wxRect(picture.GetSize()).Contains(tip)) << "the tooltip is in the picture";
    EXPECT_GT(tip.height, 40) << "a few lines";

    // The picture widened for the tooltip, the report's canvas is where the picture shows it: the pointer drawn
    // at the hovered pixel, its left edge a black line down from the hot spot, white inside.
    ASSERT_GT(picture.GetWidth(), std::stoi(calm.First("radar")->at(0))) << "the tooltip sticks out left";
    ASSERT_NE(report.First("canvas"), nullptr);
    const int hotX = std::stoi(report.First("canvas")->at(0)) + static_cast<int>(alone->x);
    const int hotY = std::stoi(report.First("canvas")->at(1)) + static_cast<int>(alone->y);
    ASSERT_TRUE(wxRect(picture.GetSize()).Contains(wxPoint(hotX + 2, hotY + 12))) << hotX << "," << hotY;
    for (int y = hotY + 1; y < hotY + 12; ++y)
        EXPECT_TRUE(picture.GetRed(hotX, y) == 0 && picture.GetGreen(hotX, y) == 0 && picture.GetBlue(hotX, y) == 0)
            << "the pointer's edge at " << hotX << "," << y;
    EXPECT_TRUE(HasColourNear(picture, hotX + 2, hotY + 5, 0, 255, 255, 255)) << "inside the pointer";
}

// Settings the toolkit would assert on, or warn of in a box, or refuse to save: the run goes to its end with no
// word from the toolkit, and says in the host's words what it does with them.
TEST(HostApp, SettingsTheToolkitWouldStopAtRunToTheEnd) {
    struct Case {
        const char* what;
        std::string content;
        const char* said;  // once, on stderr; empty: nothing about the file
        const char* saved; // in the file afterwards; empty: left as it was
    };
    const Case cases[] = {
        {"a group named twice", "[Settings]\nRADARRange=2\n[Host]\nColourScheme=1\n[Settings]\nNorthUp=1\n",
         "line 5 names the group [Settings] of line 1 again", ""},
        {"AIS keys too large for an int, or no bool",
         "[Settings/AIS]\nCogArrowMinutes=2147483647\nbShowMooredTargets=2\n", "", "CogArrowMinutes=2147483647"},
        {"an immutable marker", "[Settings]\n!RADARDialogSizeY=300\n", "", "\nRADARDialogSizeY=300\n"},
        // The plug-in saves the size the window has, which is not the text that was no number.
        {"a value beyond U+10FFFF", "[Settings]\nRADARDialogSizeX=\xF4\xAD\xBE\xBB\n", "", "\nRADARDialogSizeX="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string config = folder.File("settings.ini");
        WriteFile(config, c.content);
        const ChildResult run = RunHost({"--open", "--config", config, "--screenshot", folder.File("shot.png"),
                                         "--when", "radar", "--report", folder.File("report.txt")});
        ASSERT_FALSE(run.timedOut) << run.output;
        EXPECT_EQ(run.exitCode, kExitOk) << run.output;
        EXPECT_EQ(run.output.find("assert"), std::string::npos) << run.output;
        if (*c.said != '\0') {
            const std::size_t at = run.output.find(c.said);
            EXPECT_NE(at, std::string::npos) << run.output;
            EXPECT_EQ(at, run.output.rfind(c.said)) << "said once\n" << run.output;
        } else {
            EXPECT_EQ(run.output.find("settings"), std::string::npos) << run.output;
        }
        const std::string after = ReadFile(config);
        if (*c.saved == '\0')
            EXPECT_EQ(after, c.content);
        else
            EXPECT_NE(after.find(c.saved), std::string::npos) << after;
        EXPECT_EQ(after.find('!'), std::string::npos) << after;
        EXPECT_EQ(after.find('\xF4'), std::string::npos) << "the text that was no number is replaced\n" << after;
    }
}

// Paths that are no settings file are refused before anything is read, with a status of their own; a relative
// path is the working folder's, as the user typed it.
TEST(HostApp, SettingsPathsAreTakenAsGivenAndWhatIsNoFileIsRefused) {
    TempFolder folder;
    ASSERT_EQ(mkfifo(folder.File("fifo.ini").c_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/null", folder.File("null.ini").c_str()), 0);
    WriteFile(folder.File("large.ini"), "[Settings]\n" + std::string(std::size_t{2} * 1024 * 1024, ';') + "\n");
    struct Case {
        std::string path;
        const char* why;
    };
    const Case cases[] = {
        {folder.File("fifo.ini"), "it is not a regular file"},
        {"/dev/zero", "it is not a regular file"},
        {folder.File("null.ini"), "it is not a regular file"},
        {folder.File("large.ini"), "it is larger than 1024 KiB, more than a settings file can be"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const ChildResult run = RunHost({"--config", c.path, "--screenshot", folder.File("shot.png")}, 60.0);
        ASSERT_FALSE(run.timedOut) << run.output;
        EXPECT_EQ(run.exitCode, kExitSettingsUnusable) << run.output;
        EXPECT_EQ(run.standardError, "skarvo-host: Cannot use the settings file " + c.path + ": " + c.why + ".\n");
    }
    struct stat info = {};
    ASSERT_EQ(lstat(folder.File("null.ini").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));

    ASSERT_EQ(mkdir(folder.File("work").c_str(), 0700), 0);
    const ChildResult run =
        RunHost({"--scheme", "night", "--config", "rel.ini", "--screenshot", folder.File("shot.png"), "--after", "0"},
                kHostTimeLimitSeconds, folder.File("work"));
    ASSERT_FALSE(run.timedOut) << run.output;
    EXPECT_NE(ReadFile(folder.File("work/rel.ini")).find("ColourScheme=3"), std::string::npos) << run.output;
}

// A save that cannot be made at all is said once, although the host saves when the window closes and on its
// way out; a recording that holds nothing gpsd can read is said at the start.
TEST(HostApp, WhatCannotWorkIsSaidOnce) {
    TempFolder folder;
    const ChildResult run = RunHost({"--open", "--config", "/proc/no-such-folder/settings.ini", "--screenshot",
                                     folder.File("shot.png"), "--when", "radar"});
    ASSERT_FALSE(run.timedOut) << run.output;
    const std::string failure = "cannot save the settings: cannot create the folder /proc/no-such-folder";
    EXPECT_NE(run.output.find(failure), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(failure), run.output.rfind(failure)) << run.output;
    EXPECT_EQ(run.output.find("couldn't be created"), std::string::npos) << "the toolkit said it as well\n"
                                                                         << run.output;

    // A path that can never be written is said at the start, once, and the link is left a link.
    ASSERT_EQ(symlink("loop-b", folder.File("loop-a").c_str()), 0);
    ASSERT_EQ(symlink("loop-a", folder.File("loop-b").c_str()), 0);
    const ChildResult looped = RunHost(
        {"--open", "--config", folder.File("loop-a"), "--screenshot", folder.File("shot.png"), "--when", "radar"});
    ASSERT_FALSE(looped.timedOut) << looped.output;
    const std::string loop = "could not be read (it is a loop of symbolic links)";
    EXPECT_NE(looped.output.find(loop), std::string::npos) << looped.output;
    EXPECT_EQ(looped.output.find(loop), looped.output.rfind(loop)) << looped.output;
    struct stat link = {};
    ASSERT_EQ(lstat(folder.File("loop-a").c_str(), &link), 0);
    EXPECT_TRUE(S_ISLNK(link.st_mode));

    ASSERT_TRUE(GpsfakeInstalled()) << kNoGpsfake;
    struct Case {
        const char* what;
        std::string content;
    };
    const Case cases[] = {
        {"checksums all wrong", "$GPRMC,120000.00,A,5310.800,N,00525.700,E,5.0,90.0,251226,,,A*00\n"
                                "!AIVDM,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0*FF\n"},
        {"binary data", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\x01\x02\x03", 19)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string recording = folder.File("recording.nmea");
        WriteFile(recording, c.content);
        const ChildResult replay = RunHost({"--replay", recording, "--config", folder.File("settings.ini"),
                                            "--screenshot", folder.File("shot.png"), "--after", "0"});
        ASSERT_FALSE(replay.timedOut) << replay.output;
        const std::string said = "The recording " + recording + " holds no NMEA or AIS sentence with a valid checksum";
        EXPECT_NE(replay.output.find(said), std::string::npos) << replay.output;
        EXPECT_EQ(replay.output.find(said), replay.output.rfind(said)) << replay.output;
    }
}

// The built-in traffic moves on a whole second a step, one step a tick, so a picture taken once it has sent a
// given number of reports shows the same traffic, pixel for pixel, however the ticks fell. One run after the
// other: side by side on one display, each would show in the other's pictures.
TEST(HostApp, BuiltInTrafficPicturesComeOutTheSameOnEveryRun) {
    TempFolder folder;
    std::vector<ChildResult> runs;
    for (int i = 0; i < 2; ++i) {
        const std::string name = folder.File("run" + std::to_string(i));
        WriteFile(name + ".ini", "[Settings]\nRADARDialogSizeX=480\nRADARDialogSizeY=480\n");
        runs.push_back(RunHost({"--open", "--config", name + ".ini", "--screenshot", name + ".png", "--when",
                                "radar,reports=40", "--report", name + ".txt"}));
    }
    for (const ChildResult& run : runs) {
        ASSERT_FALSE(run.timedOut) << run.output;
        ASSERT_EQ(run.exitCode, kExitOk) << run.output;
    }
    for (const char* const file : {".png", "-main.png"}) {
        SCOPED_TRACE(file);
        const std::string first = ReadFile(folder.File(std::string("run0") + file));
        ASSERT_FALSE(first.empty());
        EXPECT_TRUE(first == ReadFile(folder.File(std::string("run1") + file)));
    }
    // And what the report says of own ship and every target (range, bearing, state, CPA, TCPA).
    const HostReport reports[] = {ReadReport(folder.File("run0.txt")), ReadReport(folder.File("run1.txt"))};
    EXPECT_FALSE(reports[0].All("target").empty());
    EXPECT_EQ(reports[0].All("own"), reports[1].All("own"));
    EXPECT_EQ(reports[0].All("target"), reports[1].All("target"));
}

// A file name is bytes: in every locale the host opens what it was given, and an argument that is not UTF-8 is
// neither dropped nor shifts those after it.
TEST(HostApp, FileNamesAreTakenAsTheirBytesInEveryLocale) {
    TempFolder folder;
    ASSERT_EQ(mkdir(folder.File("work").c_str(), 0700), 0);
    const std::string named = folder.File("Bj\xC3\xB8rn");
    ASSERT_EQ(mkdir(named.c_str(), 0700), 0);
    WriteFile(named + "/s.ini", "[Settings]\nRADARRange=2\n");
    WriteFile(named + "/rec.nmea", "!AIVDM,1,1,,B,13aGua?P00PHfERNFruh0?vN289E,0*35\n");
    WriteFile(folder.File("odd\xFF.ini"), "[Settings]\nRADARRange=3\n");
    struct Case {
        const char* locale;
        std::vector<std::string> args;
        std::string settings;
        const char* kept;
    };
    const Case cases[] = {
        {"C", {"--config", named + "/s.ini", "--replay", named + "/rec.nmea"}, named + "/s.ini", "RADARRange=2"},
        {"POSIX", {"--config", named + "/s.ini"}, named + "/s.ini", "RADARRange=2"},
        {"C.UTF-8", {"--config", folder.File("odd\xFF.ini")}, folder.File("odd\xFF.ini"), "RADARRange=3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        std::vector<std::string> args = {"LC_ALL=" + std::string(c.locale), SKARVO_HOST_EXECUTABLE};
        args.insert(args.end(), c.args.begin(), c.args.end());
        for (const char* more : {"--scheme", "night", "--screenshot", "shot.png", "--after", "0"})
            args.emplace_back(more);
        const ChildResult run = RunChild("/usr/bin/env", args, kHostTimeLimitSeconds, folder.File("work"));
        ASSERT_FALSE(run.timedOut) << run.output;
        EXPECT_EQ(run.output.find("no such file"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("converted"), std::string::npos) << run.output;
        const std::string saved = ReadFile(c.settings);
        EXPECT_NE(saved.find(c.kept), std::string::npos) << saved;
        EXPECT_NE(saved.find("ColourScheme=3"), std::string::npos) << saved << run.output;
        EXPECT_FALSE(FileExists(folder.File("Bj\xC3\x83\xC2\xB8rn"))) << "a double-encoded folder was made";
        EXPECT_FALSE(FileExists(folder.File("work/--scheme"))) << "the arguments shifted";
        EXPECT_TRUE(FileExists(folder.File("work/shot-main.png"))) << run.output;
        std::remove(folder.File("work/shot-main.png").c_str());
    }
}
