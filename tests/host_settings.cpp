// SPDX-License-Identifier: GPL-2.0-or-later
// The host's settings file: survives a restart, and a bad file is reported, never overwritten.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <dirent.h>

#include <csignal>
#include <cstdlib>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <wx/log.h>

#include "settings/host_settings.h"
#include "support/child_process.h"

using testing_support::FileExists;
using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

// Runs the settings store against real files in temporary folders. Typically a test writes a file,
// opens a HostSettings on its path, checks what the opening found out (writable, read-only, a
// problem or a refusal), changes a key through Config(), calls Save and compares the bytes on
// disk. Save also returns true when the store may not write, so a true result alone does not show
// that anything was written, and the file has to be read back. Tests that touch process-wide
// state, such as the environment, the log target and the assertion handler, put it back before
// they end.
TEST(HostSettings, MissingFileStartsEmptyAndIsCreatedWithItsFolderOnSave) {
    TempFolder folder;
    const std::string path = folder.File("deep/er/skarvo-host.ini");
    {
        HostSettings settings(path);
        EXPECT_TRUE(settings.Writable());
        wxConfigBase& config = settings.Config();
        // Starts at -1, which is neither the default 4 nor the saved 7, so a Read that left the
        // variable alone would show.
        long range = -1;
        config.Read("/Settings/RADARRange", &range, 4L);
        EXPECT_EQ(range, 4);
        config.Write("/Settings/RADARRange", 7L);
        config.Write("/Settings/AIS/MooredTargetMaxSpeedKnots", 0.5);
        wxString error;
        EXPECT_TRUE(settings.Save(&error)) << error;
    }
    ASSERT_TRUE(FileExists(path));
    // A second store on the same path stands for the restarted host. The first one has gone out of
    // scope, so the values below can come only from the file.
    HostSettings restarted(path);
    long range = -1;
    restarted.Config().Read("/Settings/RADARRange", &range, 4L);
    EXPECT_EQ(range, 7);
    double speed = 0;
    restarted.Config().Read("/Settings/AIS/MooredTargetMaxSpeedKnots", &speed, 0.0);
    EXPECT_DOUBLE_EQ(speed, 0.5);
}

// A file that cannot be parsed still gives a usable store: reads fall back to the caller's
// defaults and writes are accepted, but none of it reaches the disk.
TEST(HostSettings, BadFilesGiveDefaultsAndAreLeftAsTheyAre) {
    struct Case {
        const char* what;
        std::string content;
    };
    // The binary case passes its length of 16 because the data holds NUL bytes: built from the
    // bare literal, the string would end after the first 8 bytes.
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
        // True although nothing was written: a store that is not writable has no work to do at a
        // save, which is not a failure.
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
        {"a group twice, through \"..\"", "[A]\nx=1\ny=2\r\n[B]\nx=0\n[A/C]\n[A/C/..]\nX = 3\n",
         "line 7 names the group [A/C/..] of line 1 again"},
        {"a setting twice", "[A]\nx=1\ny=2\r\nz=0\nX = 3\n", "line 5 repeats the setting X of line 2"},
        {"a group twice", "[Settings]\na=1\n[Host]\nb=2\n[Settings]\nc=3\n",
         "line 5 names the group [Settings] of line 1 again"},
        {"a group twice, in another case", "[Settings]\na=1\n[settings]\n",
         "line 3 names the group [settings] of line 1 again"},
        {"a group twice, from the top", "[Settings]\na=1\n[/Settings]\n",
         "line 3 names the group [/Settings] of line 1 again"},
        {"a group twice, escaped", "[a\\/b]\n[a//b]\n", "line 2 names the group [a//b] of line 1 again"},
        {"a group above the top", "[..]\nx=1\n", "line 1: the group .. climbs above the top with \"..\""},
        {"a setting without a name", "[S]\n =1\n", "line 2 has no setting name before \"=\""},
        {"a setting twice, one marked immutable", "[S]\n!x=1\nx=2\n", "line 3 repeats the setting x of line 2"},
        {"lines ended three ways", "\r\n\r[S]\nok=1\rbad\n", "line 5 is not NAME=VALUE"},
        {"binary data", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "it contains binary data"},
        {"comments, blanks, escapes and '=' in values",
         "# c\n\n  ; c\n[Settings] ; c\nRADARRange=2\n  a b = c=d\n[we\\]ird]\nk\\=ey=1\n", ""},
        {"a group below one named before", "[A]\n[A/B]\n[B]\n[/]\n[]\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string path = folder.File("skarvo-host.ini");
        WriteFile(path, c.content);
        const HostSettings settings(path);
        EXPECT_EQ(settings.Problem(), c.problem);
        // For these files the two answers must agree: a problem makes the store unwritable, and
        // without one it is writable.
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
    // Opened while the mode is 0644, so the store starts out writable and has to notice the later
    // chmod by itself during Save.
    HostSettings settings(path);
    ASSERT_TRUE(settings.Writable());
    settings.Config().Write("/Settings/RADARRange", 5L);
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    wxString error;
    EXPECT_FALSE(settings.Save(&error));
    EXPECT_TRUE(error.Contains("read-only")) << error;
    // The failed save has changed the store's state: from here on it counts as read-only, which is
    // why the next Save returns true without trying again. That call also shows that the error
    // argument may be null.
    EXPECT_TRUE(settings.ReadOnly());
    EXPECT_TRUE(settings.Save(nullptr));
    EXPECT_EQ(ReadFile(path), content);
    struct stat info = {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // The mode is checked as well as the content, since a save that replaced the file or loosened
    // its permissions could leave a different mode behind.
    EXPECT_EQ(info.st_mode & 0777, 0444u);
}

// The byte F8 followed by a plain letter is not valid UTF-8. Saving an unrelated key must write
// that byte back unchanged, neither dropping it nor turning it into a two-byte sequence.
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
    // Searches for the two entries instead of comparing the whole file, so their order and the
    // place of the new group are left open.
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
    // Copied into a string because the setenv calls below may invalidate the pointer that getenv
    // returned.
    const std::string previous = saved != nullptr ? saved : "";
    setenv("XDG_CONFIG_HOME", "/somewhere/config", 1);
    EXPECT_EQ(HostSettings::DefaultPath(), "/somewhere/config/skarvo-host/skarvo-host.ini");
    setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
    // A relative path in XDG_CONFIG_HOME is not used, and the default falls back to .config. Only
    // the end of the path is compared, since what comes before it depends on the machine.
    EXPECT_TRUE(HostSettings::DefaultPath().EndsWith("/.config/skarvo-host/skarvo-host.ini"));
    // A variable that was unset is removed again instead of being set to an empty string, so later
    // tests in this process see the environment as it was.
    if (saved != nullptr)
        setenv("XDG_CONFIG_HOME", previous.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

namespace {

// Notes every toolkit log message and assertion while it exists: the host must have nothing to say to a box.
class ToolkitSilence : public wxLog {
public:
    // SetActiveTarget returns the target it replaces, which is kept for the destructor. The text
    // is cleared here because it is static and would otherwise carry over from an earlier
    // instance.
    ToolkitSilence() : m_previous(wxLog::SetActiveTarget(this)) {
        Said().clear();
        // The handler is a plain function pointer, so the lambda can capture nothing and has no
        // object to write to. That is why the text is reached through the static Said().
        m_previousAssert =
            wxSetAssertHandler([](const wxString&, int, const wxString&, const wxString&, const wxString& message) {
                Said() += "assertion: " + std::string(message.utf8_str()) + "\n";
            });
    }
    // Both hooks must be put back before the object goes away, or wxLog would keep a pointer to a
    // destroyed target. Instances that overlap have to end in the reverse order of their creation,
    // as each restores what it found.
    ~ToolkitSilence() override {
        wxSetAssertHandler(m_previousAssert);
        wxLog::SetActiveTarget(m_previous);
    }
    // A function-local static shared by the log target and the assertion handler. It outlives each
    // instance, so it can be read after one has ended.
    static std::string& Said() {
        static std::string said;
        return said;
    }

protected:
    // Records the message without calling the base class or the previous target, so nothing is
    // shown while the object exists.
    void DoLogRecord(wxLogLevel, const wxString& message, const wxLogRecordInfo&) override {
        Said() += std::string(message.utf8_str()) + "\n";
    }

private:
    wxLog* m_previous;
    wxAssertHandler_t m_previousAssert = nullptr;
};

// Saves RADARRange=`range` into `path` in a child process, killed once its save reaches `stage`.
void SaveKilledAt(const std::string& path, HostSettings::SaveStage stage, long range) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        HostSettings settings(path);
        settings.Config().Write("/Settings/RADARRange", range);
        settings.SetPauseHook([&](HostSettings::SaveStage reached) {
            if (reached != stage)
                return;
            (void)!write(ready[1], "x", 1);
            for (;;)
                pause();
        });
        settings.Save(nullptr);
        _exit(0);
    }
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the save reached its pause";
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
}

} // namespace

// What the toolkit would assert on or refuse to write is read and saved without a word from it.
TEST(HostSettings, MarkersAndOddBytesAreReadAndSavedWithoutAToolkitMessage) {
    struct Case {
        const char* what;
        std::string content;
        const char* key;
        const char* read;  // as the store reads the key
        std::string saved; // the file after one more setting is saved
    };
    const Case cases[] = {
        {"an immutable marker", "[Settings]\n!RADARDialogSizeY=300\n", "/Settings/RADARDialogSizeY", "300",
         "[Settings]\nRADARDialogSizeY=300\nNorthUp=1\n"},
        {"a doubled marker", "[Settings]\n!!RADARDialogSizeY=300\n", "/Settings/RADARDialogSizeY", "300",
         "[Settings]\nRADARDialogSizeY=300\nNorthUp=1\n"},
        {"a marker and a blank", "[Settings]\n  ! RADARDialogSizeY=300\n", "/Settings/RADARDialogSizeY", "300",
         "[Settings]\n  RADARDialogSizeY=300\nNorthUp=1\n"},
        {"a value beyond U+10FFFF", "[Settings]\nRADARDialogSizeY=\xF4\xAD\xBE\xBB\n", "/Settings/RADARDialogSizeY",
         "\xC3\xB4\xC2\xAD\xC2\xBE\xC2\xBB", "[Settings]\nRADARDialogSizeY=\xF4\xAD\xBE\xBB\nNorthUp=1\n"},
        {"a byte order mark", "\xEF\xBB\xBF[Settings]\nOwner=\xC3\x98ystein\n", "/Settings/Owner", "\xC3\x98ystein",
         "\xEF\xBB\xBF[Settings]\nOwner=\xC3\x98ystein\nNorthUp=1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string path = folder.File("skarvo-host.ini");
        WriteFile(path, c.content);
        const ToolkitSilence silence;
        {
            HostSettings settings(path);
            ASSERT_TRUE(settings.Writable()) << settings.Problem();
            wxString value;
            EXPECT_TRUE(settings.Config().Read(c.key, &value));
            EXPECT_EQ(std::string(value.utf8_str()), c.read);
            // The plug-in writes its keys back at every close.
            settings.Config().Write(c.key, value);
            settings.Config().Write("/Settings/NorthUp", true);
            wxString error;
            EXPECT_TRUE(settings.Save(&error)) << error;
        }
        EXPECT_EQ(ReadFile(path), c.saved);
        EXPECT_EQ(ToolkitSilence::Said(), "");
    }
}

// Paths that lead elsewhere, or to no file at all, and files too large to be settings.
TEST(HostSettings, LinksAreWrittenThroughAndWhatIsNoFileIsRefusedUnread) {
    TempFolder folder;
    const std::string target = folder.File("real.ini");
    WriteFile(target, "[Settings]\nRADARRange=2\n");
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    // The link's target is relative, so it is resolved from the link's own folder and not from the
    // working directory of the test.
    ASSERT_EQ(symlink("real.ini", folder.File("link.ini").c_str()), 0);
    {
        HostSettings settings(folder.File("link.ini"));
        ASSERT_TRUE(settings.Writable());
        long range = 0;
        settings.Config().Read("/Settings/RADARRange", &range);
        EXPECT_EQ(range, 2);
        settings.Config().Write("/Settings/RADARRange", 5L);
        EXPECT_TRUE(settings.Save(nullptr));
    }
    struct stat info = {};
    // lstat describes the link itself; the stat further down follows a path to the file. Both are
    // needed to tell a link written through from one replaced by a regular file.
    ASSERT_EQ(lstat(folder.File("link.ini").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode)) << "the link stays a link";
    EXPECT_EQ(ReadFile(target), "[Settings]\nRADARRange=5\n") << "and its target has the new values";
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u) << "with the mode it had";

    // A link to a file yet to be made: made on the first save, where the link points.
    ASSERT_EQ(symlink("later.ini", folder.File("ahead.ini").c_str()), 0);
    {
        HostSettings settings(folder.File("ahead.ini"));
        settings.Config().Write("/Settings/RADARRange", 3L);
        EXPECT_TRUE(settings.Save(nullptr));
    }
    EXPECT_EQ(ReadFile(folder.File("later.ini")), "[Settings]\nRADARRange=3\n");

    // Opening a FIFO for reading normally blocks until a writer comes, and reading /dev/zero never
    // reaches an end. A store that read before checking the kind of file would hang the test here.
    ASSERT_EQ(mkfifo(folder.File("fifo").c_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/null", folder.File("null.ini").c_str()), 0);
    // The filler alone is as long as the limit, and the group line and the last newline add 12
    // bytes. It consists of comment characters, so the size is the one thing to object to.
    WriteFile(folder.File("large.ini"), "[Settings]\n" + std::string(HostSettings::kLargestFileBytes, ';') + "\n");
    struct Refused {
        std::string path;
        const char* refusal;
    };
    const Refused refused[] = {
        {folder.File("fifo"), "it is not a regular file"},
        {"/dev/zero", "it is not a regular file"},
        {folder.File("null.ini"), "it is not a regular file"},
        {folder.File("large.ini"), "it is larger than 1024 KiB, more than a settings file can be"},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.path);
        HostSettings settings(r.path);
        EXPECT_EQ(settings.Refusal(), r.refusal);
        EXPECT_FALSE(settings.Writable());
        settings.Config().Write("/Settings/RADARRange", 1L);
        // The pending change is dropped quietly: Save has nothing it may write to and reports no
        // failure.
        EXPECT_TRUE(settings.Save(nullptr));
    }
    ASSERT_EQ(lstat(folder.File("null.ini").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode)) << "never replaced by a file";
    ASSERT_EQ(lstat(folder.File("fifo").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

// The save cannot replace the file when its folder takes no new file; said at the start, not at each save.
TEST(HostSettings, AWritableFileInAFolderThatIsNotIsReadOnly) {
    TempFolder folder;
    const std::string path = folder.File("locked/skarvo-host.ini");
    ASSERT_EQ(mkdir(folder.File("locked").c_str(), 0700), 0);
    WriteFile(path, "[Settings]\nRADARRange=2\n");
    // Mode 0500 lets the folder be entered and listed but takes no new entries. The file's own
    // mode is untouched, so the folder alone is what stands in the way of a save.
    ASSERT_EQ(chmod(folder.File("locked").c_str(), 0500), 0);
    {
        HostSettings settings(path);
        if (access(folder.File("locked").c_str(), W_OK) == 0) {
            // Root writes into any folder: the save simply works.
            EXPECT_TRUE(settings.Writable());
        } else {
            EXPECT_TRUE(settings.ReadOnly());
            EXPECT_EQ(settings.ReadOnlyFolder(), folder.File("locked"));
            settings.Config().Write("/Settings/RADARRange", 5L);
            wxString error;
            EXPECT_TRUE(settings.Save(&error));
            EXPECT_TRUE(error.empty()) << error;
            EXPECT_EQ(ReadFile(path), "[Settings]\nRADARRange=2\n");
        }
    }
    // Gives the owner write permission again, without which the file inside could not be deleted
    // by an ordinary user.
    chmod(folder.File("locked").c_str(), 0700);
}

// A process killed at any moment of a save leaves the whole old or the whole new file, and no file is written
// that would not change.
TEST(HostSettings, ASaveKilledAtAnyMomentLeavesTheOldOrTheNewFile) {
    struct Case {
        HostSettings::SaveStage stage;
        bool replaced;
    };
    for (const Case c :
         {Case{HostSettings::SaveStage::kTemporaryWritten, false}, Case{HostSettings::SaveStage::kRenamed, true}}) {
        SCOPED_TRACE(c.replaced ? "after the rename" : "before the rename");
        TempFolder folder;
        const std::string path = folder.File("skarvo-host.ini");
        WriteFile(path, "[Settings]\nRADARRange=2\n");
        SaveKilledAt(path, c.stage, 7);
        EXPECT_EQ(ReadFile(path), c.replaced ? "[Settings]\nRADARRange=7\n" : "[Settings]\nRADARRange=2\n");
    }

    // Nothing changed: nothing written, not even the same bytes again.
    TempFolder folder;
    const std::string path = folder.File("skarvo-host.ini");
    WriteFile(path, "[Settings]\nRADARRange=2\n");
    struct stat before = {};
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    {
        HostSettings settings(path);
        long range = 0;
        settings.Config().Read("/Settings/RADARRange", &range);
        EXPECT_TRUE(settings.Save(nullptr));
    }
    struct stat after = {};
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    EXPECT_EQ(before.st_ino, after.st_ino);
}

// A save rewrites only the lines whose values changed: line ends, comments after values, blank lines, order and
// case stay as the user wrote them; a new key follows its group's last line in the file's own line ends.
TEST(HostSettings, OnlyTheLinesOfChangedValuesAreRewritten) {
    struct Case {
        const char* what;
        std::string content;
        long range;        // written as /Settings/RADARRange; the file's is 2 unless it changes
        std::string saved; // the file afterwards
    };
    const Case cases[] = {
        {"CRLF, nothing changed", "; mine\r\n[Settings]\r\nNorthUp=0\r\n\r\nRADARRange=2 ; two miles\r\n", 2,
         "; mine\r\n[Settings]\r\nNorthUp=0\r\n\r\nRADARRange=2 ; two miles\r\n"},
        {"CRLF, a value changed", "[Settings]\r\nNorthUp=0\r\n\r\nRADARRange=2 ; two miles\r\n", 5,
         "[Settings]\r\nNorthUp=0\r\n\r\nRADARRange=5 ; two miles\r\n"},
        {"CR only, lower case", "[settings]\rradarrange = 2\t# short\rnorthup=0\r", 3,
         "[settings]\rradarrange = 3\t# short\rnorthup=0\r"},
        {"a new key in a group that is not the last", "[Settings]\r\nNorthUp=0\r\n[Other]\r\nX=1\r\n", 3,
         "[Settings]\r\nNorthUp=0\r\nRADARRange=3\r\n[Other]\r\nX=1\r\n"},
        {"a new group, no line end at the end", "[Other]\nX=1", 3, "[Other]\nX=1\n[Settings]\nRADARRange=3\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string path = folder.File("skarvo-host.ini");
        WriteFile(path, c.content);
        struct stat before = {};
        ASSERT_EQ(stat(path.c_str(), &before), 0);
        {
            HostSettings settings(path);
            ASSERT_TRUE(settings.Writable()) << settings.Problem();
            wxConfigBase& config = settings.Config();
            if (config.Exists("/Settings/NorthUp")) {
                EXPECT_EQ(config.ReadLong("/Settings/NorthUp", -1), 0);
            }
            if (config.Exists("/Settings/RADARRange")) {
                EXPECT_EQ(config.ReadLong("/Settings/RADARRange", -1), 2) << "the comment is no part of the value";
            }
            // As the plug-in does at every close: every key written, most with the value they had.
            if (config.Exists("/Settings/NorthUp"))
                config.Write("/Settings/NorthUp", false);
            config.Write("/Settings/RADARRange", c.range);
            wxString error;
            EXPECT_TRUE(settings.Save(&error)) << error;
        }
        EXPECT_EQ(ReadFile(path), c.saved);
        if (c.content == c.saved) {
            struct stat after = {};
            ASSERT_EQ(stat(path.c_str(), &after), 0);
            EXPECT_EQ(before.st_ino, after.st_ino) << "the same text was written again";
        }
    }
}

// A value that holds what would read as a comment after it is written in quotes, in a new file and in an old one.
TEST(HostSettings, AValueThatLooksLikeACommentIsReadBackWhole) {
    for (const char* content : {"", "[Settings]\nNorthUp=0\n"}) {
        SCOPED_TRACE(content);
        TempFolder folder;
        const std::string path = folder.File("skarvo-host.ini");
        if (*content != '\0')
            WriteFile(path, content);
        {
            HostSettings settings(path);
            settings.Config().Write("/Settings/Owner", wxString("Ida ; Bo # 2"));
            ASSERT_TRUE(settings.Save(nullptr));
        }
        HostSettings restarted(path);
        EXPECT_EQ(restarted.Config().Read("/Settings/Owner", wxString()), "Ida ; Bo # 2") << ReadFile(path);
    }
}

// A save reads the file again and applies only what this run changed: an edit by hand while the host ran, and
// another host's save of other keys, stay.
TEST(HostSettings, AnEditByHandAndAnotherHostsSaveAreKept) {
    TempFolder folder;
    const std::string path = folder.File("skarvo-host.ini");
    WriteFile(path, "[Settings]\nNorthUp=0\nRADARRange=2\n[Host]\nColourScheme=1\n");
    HostSettings first(path);
    HostSettings second(path);
    ASSERT_TRUE(first.Writable() && second.Writable());
    WriteFile(path, "[Settings]\nNorthUp=0\nRADARRange=2\n; edited while it ran\n[Host]\nColourScheme=1\nOwner=Ida\n");
    first.Config().Write("/Settings/RADARRange", 6L);
    second.Config().Write("/Host/ColourScheme", 3L);
    second.Config().Write("/Settings/RADARRange", 2L);
    wxString error;
    ASSERT_TRUE(first.Save(&error)) << error;
    ASSERT_TRUE(second.Save(&error)) << error;
    EXPECT_EQ(ReadFile(path),
              "[Settings]\nNorthUp=0\nRADARRange=6\n; edited while it ran\n[Host]\nColourScheme=3\nOwner=Ida\n");
    // A file made unreadable since is not overwritten.
    WriteFile(path, "[Settings\n");
    first.Config().Write("/Settings/NorthUp", true);
    EXPECT_FALSE(first.Save(&error));
    EXPECT_NE(error.Find("can no longer be read"), wxNOT_FOUND) << error;
    EXPECT_EQ(ReadFile(path), "[Settings\n");
}

// Paths that cannot be a settings file are said at the start, and nothing is ever written through them: a loop of
// links stays links, a folder without search permission (for anyone: root could search it regardless) is not
// written into.
TEST(HostSettings, ALinkLoopOrAnUnsearchableFolderIsSaidAndNeverWritten) {
    TempFolder folder;
    ASSERT_EQ(symlink("loop-b", folder.File("loop-a").c_str()), 0);
    ASSERT_EQ(symlink("loop-a", folder.File("loop-b").c_str()), 0);
    ASSERT_EQ(mkdir(folder.File("closed").c_str(), 0700), 0);
    WriteFile(folder.File("closed/s.ini"), "[Settings]\nRADARRange=2\n");
    ASSERT_EQ(chmod(folder.File("closed").c_str(), 0600), 0);
    struct Case {
        std::string path;
        std::string problem;
    };
    const Case cases[] = {{folder.File("loop-a"), "it is a loop of symbolic links"},
                          {folder.File("closed/s.ini"), "its folder " + folder.File("closed") + " cannot be searched"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        {
            HostSettings settings(c.path);
            EXPECT_EQ(std::string(settings.Problem().utf8_str()), c.problem);
            EXPECT_FALSE(settings.Writable());
            settings.Config().Write("/Settings/RADARRange", 7L);
            EXPECT_TRUE(settings.Save(nullptr));
        }
        struct stat info = {};
        ASSERT_EQ(lstat(folder.File("loop-a").c_str(), &info), 0);
        EXPECT_TRUE(S_ISLNK(info.st_mode));
    }
    ASSERT_EQ(chmod(folder.File("closed").c_str(), 0700), 0);
    EXPECT_EQ(ReadFile(folder.File("closed/s.ini")), "[Settings]\nRADARRange=2\n");
}

// A temporary file left by a kill between writing and renaming goes at the next save; files that only look alike
// stay.
TEST(HostSettings, ATemporaryLeftByAKillIsRemovedAtTheNextSave) {
    TempFolder folder;
    const std::string path = folder.File("skarvo-host.ini");
    WriteFile(path, "[Settings]\nRADARRange=2\n");
    WriteFile(folder.File("skarvo-host.ini.bak"), "mine");
    WriteFile(folder.File(".skarvo-host.ini.skarvo-save.1.abcdef"), "a live process's");
    SaveKilledAt(path, HostSettings::SaveStage::kTemporaryWritten, 7);
    const auto names = [&folder] {
        std::set<std::string> found;
        DIR* const listing = opendir(folder.Path().c_str());
        while (const dirent* const entry = readdir(listing))
            if (entry->d_name[0] != '.' || std::string(entry->d_name).size() > 2)
                found.insert(entry->d_name);
        closedir(listing);
        return found;
    };
    ASSERT_EQ(names().size(), 4u) << "the kill left a temporary";
    {
        HostSettings settings(path);
        settings.Config().Write("/Settings/RADARRange", 5L);
        EXPECT_TRUE(settings.Save(nullptr));
    }
    EXPECT_EQ(names(), (std::set<std::string>{"skarvo-host.ini", "skarvo-host.ini.bak",
                                              ".skarvo-host.ini.skarvo-save.1.abcdef"}));
    EXPECT_EQ(ReadFile(path), "[Settings]\nRADARRange=5\n");
}
