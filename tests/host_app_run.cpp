// SPDX-License-Identifier: GPL-2.0-or-later
// The built skarvo-host, run as a user or a script runs it: bad plug-ins, bad surroundings, and a whole session
// with the real module that ends in screenshots and a clean exit (leak-checked in the sanitizer build).
#include <gtest/gtest.h>

#include "gpsfake_replay.h"
#include "host_options.h"
#include "support/host_run.h"

using namespace testing_support;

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
    }
    EXPECT_FALSE(FileExists(folder.File("settings.ini"))) << "nothing to save without a plug-in";
}

TEST(HostApp, RefusesBadOptions) {
    TempFolder folder;
    for (const char* option : {"--scheme=purple", "--targets=-3", "--after=-1", "--no-such-option"}) {
        SCOPED_TRACE(option);
        const ChildResult run = RunHost({option, "--config", folder.File("settings.ini")});
        EXPECT_EQ(run.exitCode, kExitUsage) << run.output;
    }
}

// A whole session: built-in traffic, the radar window opened through the toolbar, the night scheme, German.
TEST(HostApp, RunsThePluginAndQuitsCleanly) {
    TempFolder folder;
    const std::string shot = folder.File("radar.png");
    const std::string config = folder.File("settings.ini");
    const ChildResult run =
        RunHost({"--open", "--scheme", "night", "--lang", "de", "--targets", "40", "--config", config, "--screenshot",
                 shot, "--after", "2", "--report", folder.File("report.txt")});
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
