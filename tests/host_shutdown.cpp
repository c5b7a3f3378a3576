// SPDX-License-Identifier: GPL-2.0-or-later
// How the built skarvo-host ends when it is asked to by a signal, or killed: what it saves, and that the
// gpsfake and gpsd it started for a replay go with it.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/fake_gpsd.h"
#include "support/gpsfake_installed.h"
#include "support/host_run.h"
#include "support/running_host.h"
#include "support/server_view.h"

using namespace testing_support;

namespace {

constexpr double kStartSeconds = 60.0;
constexpr double kEndSeconds = 60.0;
constexpr int kSignalBase = 128;
const char* const kRadarTitle = "Skarvo";

std::string WithChecksum(const std::string& body) {
    unsigned sum = 0;
    for (const char c : body.substr(1))
        sum ^= static_cast<unsigned char>(c);
    char tail[8];
    std::snprintf(tail, sizeof tail, "*%02X", sum);
    return body + tail + "\r\n";
}

// A few seconds of own ship at 53 N 5 E, replayed in a loop.
std::string Recording() {
    std::string text;
    for (int second = 0; second < 10; ++second)
        text += WithChecksum("$GPRMC,1200" + std::to_string(10 + second) +
                             ".00,A,5300.000,N,00500.000,E,5.0,90.0,251226,,,A");
    return text;
}

bool Named(const std::vector<RunningHost::Process>& processes, const std::string& name) {
    for (const RunningHost::Process& p : processes)
        if (p.name == name)
            return true;
    return false;
}

// The host's replay is up once gpsfake has started its gpsd.
std::vector<RunningHost::Process> WaitForReplay(const RunningHost& host) {
    std::vector<RunningHost::Process> found;
    FakeGpsd::WaitFor(
        [&] {
            found = host.Descendants();
            return Named(found, "gpsfake") && Named(found, "gpsd");
        },
        kStartSeconds);
    return found;
}

// Empty once every one of `processes` has ended; else those still running, by name.
std::string Survivors(const std::vector<RunningHost::Process>& processes) {
    std::string running;
    FakeGpsd::WaitFor(
        [&] {
            running.clear();
            for (const RunningHost::Process& p : processes)
                if (ProcessRuns(p.pid))
                    running += p.name + " (" + std::to_string(p.pid) + ") ";
            return running.empty();
        },
        kEndSeconds);
    return running;
}

} // namespace

// SIGTERM, SIGINT and SIGHUP end the host as its Quit does: the settings saved (the scheme chosen), the replay
// stopped with its gpsd; the status tells which signal it was.
TEST(HostShutdown, QuitSignalsEndTheHostAsItsQuitDoes) {
    ASSERT_TRUE(GpsfakeInstalled()) << kNoGpsfake;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        TempFolder folder;
        WriteFile(folder.File("own.nmea"), Recording());
        RunningHost host({"--replay", folder.File("own.nmea"), "--scheme", "night", "--open", "--config",
                          folder.File("settings.ini")});
        const std::vector<RunningHost::Process> started = WaitForReplay(host);
        ASSERT_TRUE(Named(started, "gpsd")) << host.Output();
        // Its window is what a Quit closes and saves; on a slow machine the replay is up well before it.
        const ServerView server;
        ASSERT_TRUE(server.Ok());
        ASSERT_TRUE(FakeGpsd::WaitFor([&] { return server.TopLevelWindow(kRadarTitle) != 0; }, kStartSeconds))
            << host.Output();
        host.Signal(signal);
        EXPECT_EQ(host.Wait(kEndSeconds), kSignalBase + signal) << host.Output();
        EXPECT_NE(ReadFile(folder.File("settings.ini")).find("ColourScheme=3"), std::string::npos) << host.Output();
        EXPECT_NE(ReadFile(folder.File("settings.ini")).find("RADARDialogPosX="), std::string::npos)
            << "the plug-in's window was closed and saved as at a Quit";
        EXPECT_EQ(Survivors(started), "") << "gpsfake and its gpsd end with the host";
        EXPECT_EQ(host.Output().find("assert"), std::string::npos) << host.Output();
    }
}

// Killed outright, the host cannot stop anything: the kernel ends gpsfake, and gpsfake's end its gpsd.
TEST(HostShutdown, AKilledHostTakesItsReplayWithIt) {
    ASSERT_TRUE(GpsfakeInstalled()) << kNoGpsfake;
    TempFolder folder;
    WriteFile(folder.File("own.nmea"), Recording());
    RunningHost host({"--replay", folder.File("own.nmea"), "--config", folder.File("settings.ini")});
    const std::vector<RunningHost::Process> started = WaitForReplay(host);
    ASSERT_TRUE(Named(started, "gpsd")) << host.Output();
    kill(host.Pid(), SIGKILL);
    EXPECT_EQ(host.Wait(kEndSeconds), kSignalBase + SIGKILL);
    EXPECT_EQ(Survivors(started), "") << "no gpsfake or gpsd left behind";
}

// On the desktop, where the toolkit would show a box for a setting it cannot read or write, the host runs, and
// ends when asked, with nothing left open.
TEST(HostShutdown, BadSettingsLeaveNoBoxOpenOnTheDesktop) {
    FakeGpsd server({{FakeGpsd::Fix(53.18, 5.43, 90.0, 2.5)}});
    ASSERT_NE(server.Port(), 0);
    TempFolder folder;
    WriteFile(folder.File("settings.ini"), "[Settings]\n!RADARDialogSizeY=300\n[Settings/AIS]\n"
                                           "CogArrowMinutes=2147483647\nbShowMooredTargets=2\n");
    RunningHost host(
        {"--gpsd", "127.0.0.1:" + std::to_string(server.Port()), "--open", "--config", folder.File("settings.ini")});
    ASSERT_TRUE(FakeGpsd::WaitFor([&] { return server.Served() >= 1; }, kStartSeconds)) << host.Output();
    host.Signal(SIGTERM);
    EXPECT_EQ(host.Wait(kEndSeconds), kSignalBase + SIGTERM) << host.Output();
    EXPECT_EQ(host.Output().find("assert"), std::string::npos) << host.Output();
    EXPECT_EQ(host.Output().find("immutable"), std::string::npos) << host.Output();
}
