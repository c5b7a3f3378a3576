// SPDX-License-Identifier: GPL-2.0-or-later
// The host's settings file: survives a restart, and a bad file is reported, never overwritten.
#include <sys/stat.h>

#include <cstdlib>

#include <gtest/gtest.h>

#include "settings/host_settings.h"
#include "support/child_process.h"

using testing_support::FileExists;
using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

TEST(HostSettings, MissingFileStartsEmptyAndIsCreatedWithItsFolderOnSave) {
    TempFolder folder;
    const std::string path = folder.File("deep/er/skarvo-host.ini");
    {
        HostSettings settings(path);
        EXPECT_TRUE(settings.Writable());
        wxConfigBase& config = settings.Config();
        long range = -1;
        config.Read("/Settings/RADARRange", &range, 4L);
        EXPECT_EQ(range, 4);
        config.Write("/Settings/RADARRange", 7L);
        config.Write("/Settings/AIS/MooredTargetMaxSpeedKnots", 0.5);
        wxString error;
        EXPECT_TRUE(settings.Save(&error)) << error;
    }
    ASSERT_TRUE(FileExists(path));
    HostSettings restarted(path);
    long range = -1;
    restarted.Config().Read("/Settings/RADARRange", &range, 4L);
    EXPECT_EQ(range, 7);
    double speed = 0;
    restarted.Config().Read("/Settings/AIS/MooredTargetMaxSpeedKnots", &speed, 0.0);
    EXPECT_DOUBLE_EQ(speed, 0.5);
}

TEST(HostSettings, BadFilesGiveDefaultsAndAreLeftAsTheyAre) {
    struct Case {
        const char* what;
        std::string content;
    };
    const Case cases[] = {
        {"an unclosed group", "[Settings\nRADARRange=2\n"},
        {"a line without a value", "[Settings]\nthis is not a setting\n"},
        {"binary data", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string path = folder.File("skarvo-host.ini");
        WriteFile(path, c.content);
        HostSettings settings(path);
        EXPECT_FALSE(settings.Writable());
        EXPECT_FALSE(settings.Problem().empty());
        long range = -1;
        settings.Config().Read("/Settings/RADARRange", &range, 4L);
        EXPECT_EQ(range, 4) << "defaults, not half of a broken file";
        settings.Config().Write("/Settings/RADARRange", 1L);
        wxString error;
        EXPECT_TRUE(settings.Save(&error));
        EXPECT_EQ(ReadFile(path), c.content) << "never overwritten";
    }
}

// What is wrong is said in a few words of one line, with the line it is on, never in the toolkit's log lines.
TEST(HostSettings, ProblemsAreSaidWithTheirLine) {
    struct Case {
        const char* what;
        std::string content;
        const char* problem; // empty: the file is fine
    };
    const Case cases[] = {
        {"an unclosed group", "[Settings\nRADARRange=2\n", "line 1: the group name has no closing \"]\""},
        {"a line without a value", "[Settings]\nthis is not a setting\n", "line 2 is not NAME=VALUE"},
        {"text after a group", "; comment\n[Settings] RADARRange=2\n", "line 2 has text after the group name"},
        {"a setting twice", "[A]\nx=1\ny=2\r\n[B]\nx=0\n[A]\nx = 3\n", "line 7 repeats the setting x of line 2"},
        {"lines ended three ways", "\r\n\r[S]\nok=1\rbad\n", "line 5 is not NAME=VALUE"},
        {"binary data", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "it contains binary data"},
        {"comments, blanks, escapes and '=' in values",
         "# c\n\n  ; c\n[Settings] ; c\nRADARRange=2\n  a b = c=d\n[we\\]ird]\nk\\=ey=1\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string path = folder.File("skarvo-host.ini");
        WriteFile(path, c.content);
        const HostSettings settings(path);
        EXPECT_EQ(settings.Problem(), c.problem);
        EXPECT_EQ(settings.Writable(), settings.Problem().empty());
    }
}

// Write permission is read from the file's mode, so that a file of mode 0444 stays as it is also for root.
TEST(HostSettings, AReadOnlyFileIsReadButNeverWritten) {
    TempFolder folder;
    const std::string path = folder.File("skarvo-host.ini");
    const std::string content = "[Settings]\nRADARRange=2\n";
    WriteFile(path, content);
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    {
        HostSettings settings(path);
        EXPECT_TRUE(settings.ReadOnly());
        EXPECT_FALSE(settings.Writable());
        EXPECT_TRUE(settings.Problem().empty()) << settings.Problem();
        long range = -1;
        settings.Config().Read("/Settings/RADARRange", &range, 4L);
        EXPECT_EQ(range, 2) << "read as usual";
        settings.Config().Write("/Settings/RADARRange", 5L);
        wxString error;
        EXPECT_TRUE(settings.Save(&error)) << "nothing to do, and nothing more to say";
        EXPECT_TRUE(error.empty());
    }
    EXPECT_EQ(ReadFile(path), content);

    // Made read-only while the store is open: the save that finds it out fails and says so, later ones keep quiet.
    ASSERT_EQ(chmod(path.c_str(), 0644), 0);
    HostSettings settings(path);
    ASSERT_TRUE(settings.Writable());
    settings.Config().Write("/Settings/RADARRange", 5L);
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    wxString error;
    EXPECT_FALSE(settings.Save(&error));
    EXPECT_TRUE(error.Contains("read-only")) << error;
    EXPECT_TRUE(settings.ReadOnly());
    EXPECT_TRUE(settings.Save(nullptr));
    EXPECT_EQ(ReadFile(path), content);
    struct stat info = {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0444u);
}

TEST(HostSettings, TextInAnOlderEncodingIsKeptOnSave) {
    TempFolder folder;
    const std::string path = folder.File("skarvo-host.ini");
    WriteFile(path, "[Host]\nOwner=J\xf8rgen\n");
    {
        HostSettings settings(path);
        ASSERT_TRUE(settings.Writable()) << settings.Problem();
        settings.Config().Write("/Settings/NorthUp", true);
        EXPECT_TRUE(settings.Save(nullptr));
    }
    const std::string text = ReadFile(path);
    EXPECT_NE(text.find("Owner=J\xf8rgen"), std::string::npos) << text;
    EXPECT_NE(text.find("NorthUp=1"), std::string::npos) << text;
}

TEST(HostSettings, AFolderInPlaceOfTheFileIsReported) {
    TempFolder folder;
    HostSettings settings(folder.Path());
    EXPECT_FALSE(settings.Writable());
    EXPECT_TRUE(settings.Problem().Contains("folder"));
}

TEST(HostSettings, DefaultPathFollowsXdgConfigHome) {
    const char* const saved = std::getenv("XDG_CONFIG_HOME");
    const std::string previous = saved != nullptr ? saved : "";
    setenv("XDG_CONFIG_HOME", "/somewhere/config", 1);
    EXPECT_EQ(HostSettings::DefaultPath(), "/somewhere/config/skarvo-host/skarvo-host.ini");
    setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
    EXPECT_TRUE(HostSettings::DefaultPath().EndsWith("/.config/skarvo-host/skarvo-host.ini"));
    if (saved != nullptr)
        setenv("XDG_CONFIG_HOME", previous.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}
