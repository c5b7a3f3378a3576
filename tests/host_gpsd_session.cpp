// SPDX-License-Identifier: GPL-2.0-or-later
// The built skarvo-host against gpsd servers that misbehave, served on loopback by the test: one that never
// answers, one that sends an overlong line, one that hangs up. The window lives on and says what is going on.
#include <string>

#include <gtest/gtest.h>

#include "scripting/host_options.h"
#include "support/fake_gpsd.h"
#include "support/full_backlog_port.h"
#include "support/host_run.h"
#include "traffic/gpsd_connection.h"

using namespace testing_support;

namespace {

// The text of status bar field `field` in the report, words joined by single blanks; empty when absent.
std::string StatusField(const HostReport& report, int field) {
    for (const auto& words : report.All("status")) {
        if (words.empty() || words.front() != std::to_string(field))
            continue;
        std::string text;
        for (std::size_t i = 1; i < words.size(); ++i)
            text += (i > 1 ? " " : "") + words[i];
        return text;
    }
    return std::string();
}

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

bool StartsWith(const std::string& text, const std::string& start) {
    return text.rfind(start, 0) == 0;
}

} // namespace

// The connect waits for an answer that never comes; meanwhile the window is up and answers, and the retry
// after the time limit does not hold it up either.
TEST(HostGpsd, AServerThatNeverAnswersLeavesTheWindowAlive) {
    FullBacklogPort unanswered;
    ASSERT_NE(unanswered.Port(), 0) << "no listener with a full queue could be set up";
    const std::string address = "127.0.0.1:" + std::to_string(unanswered.Port());
    struct Case {
        const char* wait; // --when or --after
        const char* until;
        const char* status; // how field 1 of the status bar starts
        std::size_t warnings;
    };
    // With the window up the first attempt is pending; by 10 s it has timed out (4 s), been said once, and been
    // retried. Nothing the host shows tells of the retry, so the second waits that long.
    const Case cases[] = {{"--when", "radar", "Connecting to gpsd at ", 0}, {"--after", "10", "", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.until);
        TempFolder folder;
        // A host that blocked on the connect would show nothing for minutes: the time limit fails it.
        const ChildResult run =
            RunHost({"--gpsd", address, "--open", "--config", folder.File("settings.ini"), "--screenshot",
                     folder.File("shot.png"), c.wait, c.until, "--report", folder.File("report.txt")},
                    60.0);
        ASSERT_FALSE(run.timedOut) << run.output;
        EXPECT_EQ(run.exitCode, kExitOk) << run.output;
        EXPECT_TRUE(FileExists(folder.File("shot-main.png")));
        const HostReport report = ReadReport(folder.File("report.txt"));
        const std::string status = StatusField(report, 1);
        EXPECT_TRUE(StartsWith(status, c.status)) << status;
        EXPECT_EQ(status.find("Connected"), std::string::npos) << status;
        EXPECT_EQ(Count(run.output, "Cannot connect to gpsd at " + address + ": no answer within 4 s"), c.warnings)
            << run.output;
        ASSERT_NE(report.First("gpsd"), nullptr);
        EXPECT_EQ(report.First("gpsd")->at(2), "0");
    }
}

TEST(HostGpsd, AnOverlongLineIsSkippedAndTheConnectionKept) {
    const int mmsi = 244000111;
    FakeGpsd server({{R"({"class":"AIS","device":"fake","type":5,"shipname":")" + std::string(100000, 'A') + "\"}",
                      FakeGpsd::Fix(53.18, 5.43, 90.0, 2.5), FakeGpsd::PositionReport(mmsi, 53.19, 5.44, 270.0, 9.0)}});
    ASSERT_NE(server.Port(), 0);
    TempFolder folder;
    const ChildResult run = RunHost({"--gpsd", "127.0.0.1:" + std::to_string(server.Port()), "--config",
                                     folder.File("settings.ini"), "--screenshot", folder.File("shot.png"), "--when",
                                     "own,targets=1", "--report", folder.File("report.txt")});
    ASSERT_FALSE(run.timedOut) << run.output;
    const HostReport report = ReadReport(folder.File("report.txt"));
    ASSERT_NE(report.First("own"), nullptr) << run.output;
    EXPECT_NEAR(std::stod(report.First("own")->at(0)), 53.18, 1e-6);
    ASSERT_EQ(report.All("target").size(), 1u) << run.output;
    EXPECT_EQ(report.All("target").front().at(0), std::to_string(mmsi));
    ASSERT_NE(report.First("gpsd"), nullptr);
    EXPECT_EQ(report.First("gpsd")->at(2), "1") << run.output;
    EXPECT_TRUE(StartsWith(StatusField(report, 1), "Connected to gpsd at 127.0.0.1:")) << StatusField(report, 1);
    EXPECT_EQ(run.output.find("lost"), std::string::npos) << run.output;
    EXPECT_EQ(server.Connections(), 1);
}

// The server hangs up on the host's first connection and keeps the second.
TEST(HostGpsd, ALostConnectionIsSaidAndRetried) {
    FakeGpsd::Script script;
    script.lines = {FakeGpsd::Fix(53.18, 5.43, 90.0, 2.5)};
    script.hangUps = 1;
    struct Case {
        const char* wait; // --when or --after
        const char* until;
        const char* status;
        int connections;
    };
    // The loss comes at once, and the retry 5 s after it; the server sends its fix on either connection, so the
    // second fix is the retry's. Nothing the host shows tells that the loss has been seen before the retry, so
    // the first waits for a time that lies between the two.
    const Case cases[] = {{"--after", "2", "No connection to gpsd at ", 1},
                          {"--when", "reports=2", "Connected to gpsd at ", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.until);
        FakeGpsd server(script);
        ASSERT_NE(server.Port(), 0);
        TempFolder folder;
        const ChildResult run =
            RunHost({"--gpsd", "127.0.0.1:" + std::to_string(server.Port()), "--config", folder.File("settings.ini"),
                     "--screenshot", folder.File("shot.png"), c.wait, c.until, "--report", folder.File("report.txt")});
        ASSERT_FALSE(run.timedOut) << run.output;
        const HostReport report = ReadReport(folder.File("report.txt"));
        EXPECT_NE(report.First("own"), nullptr) << "what came before the loss counts\n" << run.output;
        EXPECT_EQ(Count(run.output, "The connection to gpsd at 127.0.0.1:" + std::to_string(server.Port()) +
                                        " was lost; retrying every 5 s."),
                  1u)
            << run.output;
        EXPECT_TRUE(StartsWith(StatusField(report, 1), c.status)) << StatusField(report, 1);
        EXPECT_EQ(server.Connections(), c.connections);
    }
}

// A gpsd that hangs up again after every retry: the loss is said once, not at every retry.
TEST(HostGpsd, AConnectionLostAgainAndAgainIsSaidOnce) {
    FakeGpsd::Script script;
    script.lines = {FakeGpsd::Fix(53.18, 5.43, 90.0, 2.5)};
    script.hangUps = 3;
    FakeGpsd server(script);
    ASSERT_NE(server.Port(), 0);
    TempFolder folder;
    // Three connections, each with its fix, lost each time.
    const ChildResult run = RunHost({"--gpsd", "127.0.0.1:" + std::to_string(server.Port()), "--open", "--config",
                                     folder.File("settings.ini"), "--screenshot", folder.File("shot.png"), "--when",
                                     "radar,reports=3", "--report", folder.File("report.txt")});
    ASSERT_FALSE(run.timedOut) << run.output;
    EXPECT_EQ(run.exitCode, kExitOk) << run.output;
    EXPECT_GE(server.Connections(), 3);
    EXPECT_EQ(Count(run.output, "was lost"), 1u) << run.output;
}

// A gpsd that sends its fix and then nothing more, the connection kept: the status bar says for how long nothing
// has come, rather than "connected" for ever. (The reconnect after the longer silence is driven by given times in
// host_gpsd_connection.)
TEST(HostGpsd, ASilentGpsdIsShownInTheStatusBar) {
    FakeGpsd server({{FakeGpsd::Fix(53.18, 5.43, 90.0, 2.5)}});
    ASSERT_NE(server.Port(), 0);
    TempFolder folder;
    const std::string seconds = std::to_string(static_cast<int>(GpsdConnection::kSilenceShownSeconds) + 2);
    const ChildResult run =
        RunHost({"--gpsd", "127.0.0.1:" + std::to_string(server.Port()), "--config", folder.File("settings.ini"),
                 "--screenshot", folder.File("shot.png"), "--after", seconds, "--report", folder.File("report.txt")},
                60.0);
    ASSERT_FALSE(run.timedOut) << run.output;
    const HostReport report = ReadReport(folder.File("report.txt"));
    ASSERT_NE(report.First("own"), nullptr) << run.output;
    const std::string status = StatusField(report, 1);
    EXPECT_TRUE(StartsWith(status, "Connected to gpsd at 127.0.0.1:" + std::to_string(server.Port()) +
                                       "; nothing has come for 1"))
        << status;
    EXPECT_EQ(run.output.find("lost"), std::string::npos) << run.output;
    EXPECT_EQ(server.Connections(), 1);
}
