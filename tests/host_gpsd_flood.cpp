// SPDX-License-Identifier: GPL-2.0-or-later
// The built skarvo-host under a flood of AIS reports from a stand-in gpsd: own ship stays current. It measures
// how old the fix shown is, so it runs alone, with no other test taking the machine's time.
#include <string>

#include <gtest/gtest.h>

#include "scripting/host_options.h"
#include "support/fake_gpsd.h"
#include "support/host_run.h"

using namespace testing_support;

namespace {

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

} // namespace

// 10,000 AIS reports a second, with a fix every quarter second: the fix the host shows is the newest, not one
// stuck behind the reports, and the host says once that it skips some.
TEST(HostGpsd, OwnShipStaysCurrentUnderAFloodOfReports) {
    FakeGpsd::Script script;
    script.floodReportsPerSecond = 10000;
    FakeGpsd server(script);
    ASSERT_NE(server.Port(), 0);
    TempFolder folder;
    const ChildResult run = RunHost({"--gpsd", "127.0.0.1:" + std::to_string(server.Port()), "--open", "--config",
                                     folder.File("settings.ini"), "--screenshot", folder.File("shot.png"), "--after",
                                     "10", "--report", folder.File("report.txt")});
    ASSERT_FALSE(run.timedOut) << run.output;
    EXPECT_EQ(run.exitCode, kExitOk) << run.output;
    const HostReport report = ReadReport(folder.File("report.txt"));
    const auto* own = report.First("own");
    const auto* clock = report.First("clock");
    ASSERT_NE(own, nullptr) << run.output;
    ASSERT_NE(clock, nullptr) << run.output;
    const double age = std::stod(clock->at(0)) - server.FloodFixMade(std::stod(own->at(0)));
    EXPECT_LE(age, 1.0) << "the fix shown is " << age << " s old";
    EXPECT_GE(age, 0.0);
    EXPECT_EQ(Count(run.output, "more AIS reports than the host can take"), 1u) << run.output;
}
