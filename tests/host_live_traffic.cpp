// SPDX-License-Identifier: GPL-2.0-or-later
// Live traffic end to end: recordings replayed by gpsfake into a private gpsd, the host reading it with libgps,
// and the radar window's picture checked against what the host reported.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "scripting/host_options.h"
#include "support/fake_gpsd.h"
#include "support/gpsfake_installed.h"
#include "support/host_run.h"
#include "support/replay_wait.h"
#include "support/shared_data.h"
#include "traffic/ais_sentence.h"
#include "traffic/gpsfake_replay.h"

using namespace testing_support;

namespace {

// A bound on gpsfake's start, which takes a second or two.
constexpr double kReplayStartLimitSeconds = 60.0;

bool SomeoneListensOn(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    const bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return connected;
}

std::string Nmea(const std::string& body) {
    return "$" + body + "*" + AisSentence::Checksum(body);
}

// The scope's layout of one repaint: centre and outer-ring radius of a canvas of this size.
struct Scope {
    int centreX, centreY, radius;
    explicit Scope(int width, int height) {
        const int w = width <= 300 ? 300 : width;
        const int h = height <= 300 ? 300 : height;
        centreX = w / 2;
        centreY = h / 2;
        radius = std::min(w, h) / 2;
    }
};

} // namespace

// A gpsd sending what libgps cannot read: lines that made libgps parse forever (the host froze, its window
// blank), a line longer than any report, a report read only in part. The host stays responsive and takes the
// good lines around them.
TEST(LiveTraffic, AGpsdSendingWhatLibgpsCannotReadLeavesTheHostRunning) {
    TempFolder folder;
    const std::string lines[] = {
        R"({"class":"TPV","mode":1}X{"class":"TPV","mode":3,"lat":10.0,"lon":10.0})",
        R"({"class":"TPV","bad":1}X"class":"TPV")",
        R"({"class":"AIS","device":")" + std::string(20000, 'x') + R"("})",
        R"({"class":"AIS","type"24,"mmsi"2"type":1,)",
        R"({"class":"TPV","mode":3,"lat":53.1,"lon":5.4,"track":90.0,"speed":2.572})",
        std::string(R"({"class":"AIS","type":1,"mmsi":244000111,"scaled":false,"status":0,"turn":-128,)") +
            R"("speed":90,"lon":3246000,"lat":31866000,"course":2700,"heading":511})",
    };
    FakeGpsd gpsd({std::vector<std::string>(std::begin(lines), std::end(lines)), 0});
    ASSERT_NE(gpsd.Port(), 0);

    const ChildResult run = RunHost({"--gpsd", "127.0.0.1:" + std::to_string(gpsd.Port()), "--config",
                                     folder.File("settings.ini"), "--screenshot", folder.File("shot.png"), "--when",
                                     "own,targets=1", "--timeout", "40", "--report", folder.File("report.txt")},
                                    60.0);
    ASSERT_FALSE(run.timedOut) << "the host froze\n" << run.output;
    EXPECT_GE(gpsd.Served(), 1);
    EXPECT_TRUE(run.exitCode == kExitOk || run.exitCode == kExitScreenshotFailed) << run.output;
    const HostReport report = ReadReport(folder.File("report.txt"));
    ASSERT_NE(report.First("own"), nullptr) << run.output;
    EXPECT_NEAR(std::stod(report.First("own")->at(0)), 53.1, 1e-9);
    EXPECT_NEAR(std::stod(report.First("own")->at(1)), 5.4, 1e-9);
    bool found = false;
    for (const auto& t : report.All("target"))
        found = found || std::stoi(t.at(0)) == 244000111;
    EXPECT_TRUE(found) << run.output;
}

// A recording with garbage among its lines, replayed by the host's own --replay: the good lines arrive, the
// rest is skipped, and the replay is gone when the host is.
TEST(LiveTraffic, ReplaysARecordingWithGarbageLines) {
    ASSERT_TRUE(GpsfakeInstalled()) << kNoGpsfake;
    TempFolder folder;
    TrackedTarget a;
    a.mmsi = 244000111;
    a.targetClass = kClassA;
    a.hasPosition = true;
    a.position = Navigation::Destination({53.180209, 5.428429}, 45.0, 1.5);
    a.motion = {270.0, 9.0};
    TrackedTarget b = a;
    b.mmsi = 244000222;
    b.targetClass = kClassB;
    b.position = Navigation::Destination({53.180209, 5.428429}, 200.0, 0.8);
    TrackedTarget station = a;
    station.mmsi = 2442999;
    station.targetClass = kClassBaseStation;
    station.motion = {};
    station.position = Navigation::Destination({53.180209, 5.428429}, 300.0, 2.5);

    std::string bad = AisSentence::Encode(b);
    bad.back() = bad.back() == '0' ? '1' : '0'; // a wrong checksum
    const std::string lines[] = {
        "garbage before anything",
        Nmea("GPRMC,120000.00,A,5310.81257,N,00525.70577,E,5.0,90.0,160414,,,A"),
        AisSentence::Encode(a),
        "!AIVDM,1,1,,B,truncated",
        std::string("\x01\x02\x03 binary \xff\xfe"),
        std::string(400, 'X'),
        bad,
        AisSentence::Encode(b),
        "$GPRMC,,,,*",
        AisSentence::Encode(station),
    };
    std::string recording;
    for (const std::string& line : lines)
        recording += line + "\r\n";
    WriteFile(folder.File("garbage.nmea"), recording);

    const ChildResult run =
        RunHost({"--replay", folder.File("garbage.nmea"), "--config", folder.File("settings.ini"), "--screenshot",
                 folder.File("shot.png"), "--when", "own,targets=3", "--report", folder.File("report.txt")});
    ASSERT_FALSE(run.timedOut) << run.output;
    EXPECT_TRUE(run.exitCode == kExitOk || run.exitCode == kExitScreenshotFailed) << run.output;
    const HostReport report = ReadReport(folder.File("report.txt"));
    ASSERT_NE(report.First("gpsd"), nullptr) << run.output;
    const int port = std::stoi(report.First("gpsd")->at(1));
    EXPECT_FALSE(SomeoneListensOn(port)) << "the replay's gpsd was stopped with the host";

    ASSERT_NE(report.First("own"), nullptr) << run.output;
    EXPECT_NEAR(std::stod(report.First("own")->at(0)), 53.180209, 1e-5);
    EXPECT_NEAR(std::stod(report.First("own")->at(2)), 90.0, 1e-6) << "course from the fix";
    EXPECT_NEAR(std::stod(report.First("own")->at(3)), 5.0, 0.01) << "speed in knots";

    struct Expected {
        const TrackedTarget* target;
        double bearing, range;
    };
    const Expected expected[] = {{&a, 45.0, 1.5}, {&b, 200.0, 0.8}, {&station, 300.0, 2.5}};
    const auto targets = report.All("target");
    EXPECT_EQ(targets.size(), 3u);
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.target->mmsi);
        bool found = false;
        for (const auto& t : targets) {
            if (std::stoi(t.at(0)) != e.target->mmsi)
                continue;
            found = true;
            EXPECT_EQ(std::stoi(t.at(1)), e.target->targetClass);
            // AIS positions are 1/10000 minute: a few metres.
            EXPECT_NEAR(std::stod(t.at(2)), e.range, 0.002);
            EXPECT_NEAR(std::stod(t.at(3)), e.bearing, 0.1);
        }
        EXPECT_TRUE(found);
    }
}

// The status bar's field `field` as the report gives it, words joined by single blanks.
std::string StatusField(const HostReport& report, int field) {
    std::string text;
    for (const auto& words : report.All("status"))
        if (!words.empty() && words.front() == std::to_string(field))
            for (std::size_t i = 1; i < words.size(); ++i)
                text += (i > 1 ? " " : "") + words[i];
    return text;
}

// gpsfake gives up on these at once: the host says the replay has ended, once, instead of retrying for ever.
TEST(LiveTraffic, AReplayThatCannotGoOnSaysItHasEnded) {
    ASSERT_TRUE(GpsfakeInstalled()) << kNoGpsfake;
    struct Case {
        const char* what;
        std::string content;
    };
    const Case cases[] = {
        {"an empty file", ""},
        {"no sentences at all", std::string("\x01\x02 binary \xff\xfe\n", 13)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        WriteFile(folder.File("log.nmea"), c.content);
        const ChildResult run =
            RunHost({"--replay", folder.File("log.nmea"), "--config", folder.File("settings.ini"), "--screenshot",
                     folder.File("shot.png"), "--after", "5", "--report", folder.File("report.txt")});
        ASSERT_FALSE(run.timedOut) << run.output;
        const std::string said = "The replay of " + folder.File("log.nmea") + " has ended (";
        EXPECT_EQ(run.output.find(said), run.output.rfind(said)) << "said once\n" << run.output;
        EXPECT_NE(run.output.find(said), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("retrying"), std::string::npos) << run.output;
        const HostReport report = ReadReport(folder.File("report.txt"));
        EXPECT_EQ(StatusField(report, 1), "The replay has ended");
        ASSERT_NE(report.First("gpsd"), nullptr);
        EXPECT_FALSE(SomeoneListensOn(std::stoi(report.First("gpsd")->at(1))));
    }
}

// A recording whose name gpsfake could take for an option, given relative to the host's folder.
TEST(LiveTraffic, AFileNamedLikeAnOptionIsReplayed) {
    ASSERT_TRUE(GpsfakeInstalled()) << kNoGpsfake;
    TempFolder folder;
    std::string recording;
    for (int i = 0; i < 20; ++i)
        recording +=
            Nmea("GPRMC,1200" + std::to_string(10 + i) + ".00,A,5310.81257,N,00525.70577,E,5.0,90.0,160414,,,A") +
            "\r\n";
    WriteFile(folder.File("-h.nmea"), recording);
    const ChildResult run = RunHost({"--replay=-h.nmea", "--config", folder.File("settings.ini"), "--screenshot",
                                     folder.File("shot.png"), "--when", "own", "--report", folder.File("report.txt")},
                                    kHostTimeLimitSeconds, folder.Path());
    ASSERT_FALSE(run.timedOut) << run.output;
    EXPECT_EQ(run.output.find("has ended"), std::string::npos) << run.output;
    const HostReport report = ReadReport(folder.File("report.txt"));
    ASSERT_NE(report.First("own"), nullptr) << run.output;
    EXPECT_NEAR(std::stod(report.First("own")->at(0)), 53.180209, 1e-5);
}

// The Harlingen recording through gpsfake into the host, then its radar window compared with the host's
// report: every target within range is drawn where its range and bearing put it, base stations as houses.
TEST(LiveTraffic, HarlingenRecordingIsDrawnWhereTheHostPlacesIt) {
    const std::string recording = SharedDataFile("ais/harlingen-2014.nmea");
    if (!FileExists(recording)) {
        if (kSharedDataRequired)
            FAIL() << "no recording at " << recording;
        GTEST_SKIP() << "no recording at " << recording << " (the shared data folder is absent)";
    }
    ASSERT_TRUE(GpsfakeInstalled()) << kNoGpsfake;

    TempFolder folder;
    // The 32 NM range: the log's base stations lie 13 to 34 NM out.
    WriteFile(folder.File("settings.ini"), "[Settings]\nRADARRange=8\n");
    const int port = GpsfakeReplay::FreeLoopbackPort();
    ASSERT_NE(port, 0);
    GpsfakeReplay replay; // stops gpsfake and its gpsd, by pid, however the test ends
    std::string error;
    ASSERT_TRUE(replay.Start(recording, port, true, GpsfakeReplay::kFastestPaceSeconds, &error)) << error;
    ASSERT_TRUE(WaitUntilReplaying(replay, port, kReplayStartLimitSeconds, &error)) << error;

    // Own ship's first fix comes about 5 s into the log at the fastest pace.
    const ChildResult run =
        RunHost({"--gpsd", "127.0.0.1:" + std::to_string(port), "--open", "--scheme", "day", "--config",
                 folder.File("settings.ini"), "--screenshot", folder.File("radar.png"), "--when",
                 "radar,own,targets=101", "--timeout", "100", "--report", folder.File("report.txt")});
    replay.Stop();
    ASSERT_FALSE(run.timedOut) << run.output;
    EXPECT_FALSE(SomeoneListensOn(port));

    const HostReport report = ReadReport(folder.File("report.txt"));
    ASSERT_NE(report.First("own"), nullptr) << "no own-ship fix arrived\n" << run.output;
    EXPECT_NEAR(std::stod(report.First("own")->at(0)), 53.1802, 1e-3);
    EXPECT_NEAR(std::stod(report.First("own")->at(1)), 5.4284, 1e-3);
    const auto targets = report.All("target");
    EXPECT_GT(targets.size(), 100u) << "most of the log's 155 vessels and stations";

    ASSERT_EQ(run.exitCode, kExitOk) << run.output;
    wxImage radar;
    ASSERT_TRUE(radar.LoadFile(folder.File("radar.png"), wxBITMAP_TYPE_PNG));
    ASSERT_NE(report.First("canvas"), nullptr);
    ASSERT_NE(report.First("range"), nullptr);
    const auto& canvas = *report.First("canvas");
    const int canvasX = std::stoi(canvas.at(0)), canvasY = std::stoi(canvas.at(1));
    const int canvasW = std::stoi(canvas.at(2)), canvasH = std::stoi(canvas.at(3));
    const double rangeNm = std::stod(report.First("range")->at(1));
    const bool northUp = report.First("northup") != nullptr && report.First("northup")->at(0) == "1";
    const double heading = northUp ? 0.0 : std::stod(report.First("own")->at(2));

    // The day scheme clears the scope with the host colour "DILG1".
    const unsigned char bg[3] = {212, 208, 208};
    ASSERT_TRUE(HasColourNear(radar, canvasX + 2, canvasY + 2, 1, bg[0], bg[1], bg[2]))
        << "the radar window draws no scope";

    const Scope scope(canvasW, canvasH);
    constexpr double kDegToRad = 0.01745329251993889;
    struct Placed {
        int x, y, targetClass;
    };
    std::vector<Placed> placed;
    for (const auto& t : targets) {
        const double range = std::stod(t.at(2)), bearing = std::stod(t.at(3));
        if (!(range > 0.0 && bearing >= 0.0 && range < 1.4 * rangeNm))
            continue;
        const double d = range / rangeNm * scope.radius;
        const double a = (bearing - heading) * kDegToRad;
        const int x = static_cast<int>(scope.centreX + std::sin(a) * d);
        const int y = static_cast<int>(scope.centreY - std::cos(a) * d);
        if (x < 4 || y < 4 || x >= canvasW - 4 || y >= canvasH - 4)
            continue; // outside the visible canvas: clipped
        placed.push_back({x, y, std::stoi(t.at(1))});
    }
    ASSERT_GT(placed.size(), 10u) << "enough targets within range to make the comparison worth something";

    int stations = 0;
    for (const Placed& p : placed) {
        SCOPED_TRACE(::testing::Message() << "target at canvas (" << p.x << ", " << p.y << ")");
        const int x = canvasX + p.x, y = canvasY + p.y;
        bool drawn = false;
        for (int dy = -2; dy <= 2 && !drawn; ++dy)
            for (int dx = -2; dx <= 2 && !drawn; ++dx)
                drawn = !HasColourNear(radar, x + dx, y + dy, 0, bg[0], bg[1], bg[2], 2);
        EXPECT_TRUE(drawn) << "nothing drawn where the target should be";

        if (p.targetClass != 3)
            continue;
        bool alone = true;
        for (const Placed& other : placed)
            if (&other != &p && std::abs(other.x - p.x) < 30 && std::abs(other.y - p.y) < 30)
                alone = false;
        if (!alone)
            continue;
        ++stations;
        // The house: a dark outline within its 19 x 23 box, and none of the triangles' fill colours.
        EXPECT_TRUE(HasColourNear(radar, x, y, 11, 60, 60, 60, 60)) << "no house outline";
        EXPECT_FALSE(HasColourNear(radar, x, y, 5, 0, 128, 0, 8)) << "a green triangle instead of a house";
        EXPECT_FALSE(HasColourNear(radar, x, y, 5, 255, 0, 0, 8)) << "a red triangle instead of a house";
    }
    EXPECT_GT(stations, 0) << "no base station to look at";
}

// A crafted recording: own ship under way due north at 5 kn, a stopped vessel 1 NM dead ahead on the same
// meridian. The host puts it at a bearing of exactly 0 and raises a collision alarm; the radar window draws it,
// red, straight up from the centre where the report places it.
TEST(LiveTraffic, ATargetDeadAheadOfAMovingOwnShipIsDrawnInAlarm) {
    ASSERT_TRUE(GpsfakeInstalled()) << kNoGpsfake;
    TempFolder folder;
    TrackedTarget ahead;
    ahead.mmsi = 244000333;
    ahead.targetClass = kClassA;
    ahead.hasPosition = true;
    ahead.position = {53.0 + 1.0 / 60.0, 5.0};
    ahead.motion = {0.0, 0.0};
    std::string recording;
    // One fix a second: 5 kn is 5 / 3600 minutes of latitude.
    for (int second = 0; second < 20; ++second) {
        const std::string minutes = wxString::Format("%08.5f", second * 5.0 / 3600.0).ToStdString();
        recording += Nmea("GPRMC,1200" + wxString::Format("%02d", second).ToStdString() + ".00,A,53" + minutes +
                          ",N,00500.00000,E,5.0,0.0,160414,,,A") +
                     "\r\n";
        recording += AisSentence::Encode(ahead) + "\r\n";
    }
    WriteFile(folder.File("dead-ahead.nmea"), recording);

    const ChildResult run =
        RunHost({"--replay", folder.File("dead-ahead.nmea"), "--replay-pace", "0.01", "--open", "--scheme", "day",
                 "--config", folder.File("settings.ini"), "--screenshot", folder.File("radar.png"), "--when",
                 "radar,own,targets=1,reports=30", "--report", folder.File("report.txt")});
    ASSERT_FALSE(run.timedOut) << run.output;
    ASSERT_EQ(run.exitCode, kExitOk) << run.output;
    const HostReport report = ReadReport(folder.File("report.txt"));
    ASSERT_NE(report.First("own"), nullptr) << run.output;
    EXPECT_EQ(report.First("own")->at(2), "0.000") << "own course";
    const auto targets = report.All("target");
    ASSERT_EQ(targets.size(), 1u) << run.output;
    const auto& t = targets.front();
    EXPECT_EQ(t.at(3), "0.000000") << "a bearing of exactly 0";
    EXPECT_EQ(std::stoi(t.at(4)), kAlertDanger) << "in collision alarm";
    const double range = std::stod(t.at(2));
    EXPECT_GT(range, 0.9);
    EXPECT_LE(range, 1.0);

    wxImage radar;
    ASSERT_TRUE(radar.LoadFile(folder.File("radar.png"), wxBITMAP_TYPE_PNG));
    ASSERT_NE(report.First("canvas"), nullptr);
    ASSERT_NE(report.First("range"), nullptr);
    const auto& canvas = *report.First("canvas");
    const Scope scope(std::stoi(canvas.at(2)), std::stoi(canvas.at(3)));
    const double rangeNm = std::stod(report.First("range")->at(1));
    const int x = std::stoi(canvas.at(0)) + scope.centreX;
    const int y = std::stoi(canvas.at(1)) + scope.centreY - static_cast<int>(range / rangeNm * scope.radius);
    EXPECT_TRUE(HasColourNear(radar, x, y, 3, 255, 0, 0, 8))
        << "no red symbol at " << x << "," << y << " (" << range << " NM of " << rangeNm << ")";
}

// gpsfake needs a gpsd, which it looks for in GPSD_HOME, PATH and /usr/sbin: the host looks where it does, so
// that a missing one is said in a sentence that names both packages rather than by gpsfake's traceback.
TEST(LiveTraffic, FindsTheGpsdThatGpsfakeWouldStart) {
    TempFolder folder;
    for (const char* const sub : {"home", "home/gpsd", "bin", "sbin", "empty", "plain"})
        ASSERT_EQ(mkdir(folder.File(sub).c_str(), 0755), 0) << sub;
    for (const char* const file : {"home/gpsd/gpsd", "bin/gpsd", "sbin/gpsd", "plain/gpsd"})
        WriteFile(folder.File(file), "#!/bin/sh\n");
    for (const char* const file : {"home/gpsd/gpsd", "bin/gpsd", "sbin/gpsd"})
        ASSERT_EQ(chmod(folder.File(file).c_str(), 0755), 0) << file;
    const std::string home = folder.File("home");
    const std::string bin = folder.File("bin");
    const std::string sbin = folder.File("sbin");
    const std::string empty = folder.File("empty");
    const std::string plain = folder.File("plain");
    struct Case {
        std::string gpsdHome, path, lastFolder, found;
    };
    const Case cases[] = {
        {home, bin, sbin, home + "/gpsd/gpsd"},        // GPSD_HOME first, in its gpsd/ too
        {"", empty + "::" + bin, sbin, bin + "/gpsd"}, // then PATH, empty entries skipped
        {empty, empty, sbin, sbin + "/gpsd"},          // then the last folder
        {"", plain, sbin, sbin + "/gpsd"},             // a gpsd that cannot be run is none
        {"", "", empty, ""},
        {plain + ":" + empty, plain + ":" + empty, empty, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("GPSD_HOME=" + c.gpsdHome + " PATH=" + c.path + " last=" + c.lastFolder);
        EXPECT_EQ(GpsfakeReplay::FindGpsd(c.gpsdHome, c.path, c.lastFolder), c.found);
    }
}

namespace {

// The value of `name` in the environment of the running process `pid`; empty when it has none.
std::string EnvironmentOf(long pid, const std::string& name) {
    const std::string environment = ReadFile("/proc/" + std::to_string(pid) + "/environ");
    const std::string key = name + "=";
    for (std::size_t at = 0; at < environment.size();) {
        const std::size_t end = std::min(environment.find('\0', at), environment.size());
        if (environment.compare(at, key.size(), key) == 0)
            return environment.substr(at + key.size(), end - at - key.size());
        at = end + 1;
    }
    return std::string();
}

// The process ids of the running gpsfakes that serve `port`, found by their command lines.
std::vector<long> GpsfakesOnPort(int port) {
    std::vector<long> found;
    const std::string words = std::string("-P") + '\0' + std::to_string(port) + '\0';
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const std::string line = ReadFile(entry.path().string() + "/cmdline");
        if (line.find("gpsfake") != std::string::npos && line.find(words) != std::string::npos &&
            ReadFile(entry.path().string() + "/comm") == "gpsfake\n")
            found.push_back(std::stol(name));
    }
    return found;
}

// A gpsfake in front of the real one that fails as gpsfake does when it reaches for its gpsd before that listens,
// the first `failures` times; it counts its runs in `counter`.
void WriteUnluckyGpsfake(const std::string& folder, const std::string& counter, int failures) {
    const std::string file = folder + "/gpsfake";
    WriteFile(file, "#!/bin/sh\n"
                    "n=$(($(cat '" +
                        counter +
                        "' 2>/dev/null || echo 0) + 1))\n"
                        "echo $n >'" +
                        counter +
                        "'\n"
                        "if [ $n -le " +
                        std::to_string(failures) +
                        " ]; then\n"
                        "  echo 'gpsfake: socket error [Errno 111] Connection refused.' >&2\n"
                        "  exit 1\n"
                        "fi\n"
                        "exec /usr/bin/gpsfake \"$@\"\n");
    chmod(file.c_str(), 0755);
}

// Puts a folder first in PATH for as long as it lives.
class PathFirst {
public:
    explicit PathFirst(const std::string& folder) {
        const char* const path = std::getenv("PATH");
        m_path = path != nullptr ? path : "";
        setenv("PATH", (folder + ":" + m_path).c_str(), 1);
    }
    ~PathFirst() { setenv("PATH", m_path.c_str(), 1); }
    PathFirst(const PathFirst&) = delete;
    PathFirst& operator=(const PathFirst&) = delete;

private:
    std::string m_path;
};

} // namespace

// gpsfake names its gpsd's control socket after its own process id and takes the name's presence for gpsd's
// readiness; gpsd leaves the socket behind. In a folder shared with earlier runs a later gpsfake of the same id
// went on before its gpsd listened. Each replay runs in a folder of its own, gone when the replay ends.
TEST(LiveTraffic, EachReplayKeepsItsGpsdsSocketInAFolderOfItsOwn) {
    ASSERT_TRUE(GpsfakeInstalled()) << kNoGpsfake;
    TempFolder folder;
    WriteFile(folder.File("own.nmea"), Nmea("GPRMC,120000,A,5310.812,N,00525.704,E,0.0,0.0,010124,,") + "\n");
    GpsfakeReplay first;
    GpsfakeReplay second;
    const int ports[] = {GpsfakeReplay::FreeLoopbackPort(), GpsfakeReplay::FreeLoopbackPort()};
    std::string error;
    ASSERT_TRUE(first.Start(folder.File("own.nmea"), ports[0], false, 1.0, &error)) << error;
    ASSERT_TRUE(second.Start(folder.File("own.nmea"), ports[1], false, 1.0, &error)) << error;
    std::vector<std::string> folders;
    for (auto [replay, port] : {std::pair{&first, ports[0]}, std::pair{&second, ports[1]}}) {
        ASSERT_TRUE(WaitUntilReplaying(*replay, port, kReplayStartLimitSeconds, &error)) << error;
        const std::vector<long> gpsfakes = GpsfakesOnPort(port);
        ASSERT_EQ(gpsfakes.size(), 1u);
        const std::string own = EnvironmentOf(gpsfakes[0], "TMPDIR");
        ASSERT_FALSE(own.empty()) << "gpsfake runs in the shared temporary folder";
        EXPECT_TRUE(FileExists(own + "/gpsfake-" + std::to_string(gpsfakes[0]) + ".sock"));
        folders.push_back(own);
    }
    EXPECT_NE(folders[0], folders[1]);
    first.Stop();
    second.Stop();
    for (const std::string& own : folders)
        EXPECT_FALSE(FileExists(own)) << own << " is left behind";
}

// Its gpsd may still not listen when gpsfake finds its socket (between the socket's name and its listening):
// gpsfake then fails at once with "Connection refused", and the replay is begun again, a few times at most.
TEST(LiveTraffic, AGpsfakeThatCannotReachItsGpsdIsStartedAgain) {
    ASSERT_TRUE(GpsfakeInstalled()) << kNoGpsfake;
    struct Case {
        int failures;
        bool replays;
        int runs;
    };
    for (const Case c : {Case{1, true, 2}, Case{GpsfakeReplay::kStartAttempts - 1, true, GpsfakeReplay::kStartAttempts},
                         Case{GpsfakeReplay::kStartAttempts, false, GpsfakeReplay::kStartAttempts}}) {
        SCOPED_TRACE(std::to_string(c.failures) + " failed starts");
        TempFolder folder;
        WriteFile(folder.File("own.nmea"), Nmea("GPRMC,120000,A,5310.812,N,00525.704,E,0.0,0.0,010124,,") + "\n");
        WriteUnluckyGpsfake(folder.Path(), folder.File("runs"), c.failures);
        const PathFirst unlucky(folder.Path());
        GpsfakeReplay replay;
        const int port = GpsfakeReplay::FreeLoopbackPort();
        std::string error;
        ASSERT_TRUE(replay.Start(folder.File("own.nmea"), port, false, 1.0, &error)) << error;
        std::string why;
        EXPECT_EQ(WaitUntilReplaying(replay, port, kReplayStartLimitSeconds, &why), c.replays) << why;
        if (!c.replays) {
            EXPECT_NE(why.find("Connection refused"), std::string::npos) << why;
        }
        replay.Stop();
        EXPECT_EQ(std::stoi(ReadFile(folder.File("runs"))), c.runs);
    }
}
