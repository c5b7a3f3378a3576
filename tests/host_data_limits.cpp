// SPDX-License-Identifier: GPL-2.0-or-later
// What the host does with data beyond what it can use: impossible own-ship fixes, positions that would not fit
// a pixel, a course not available, more targets than it can drive; the core objects, and the host itself fed
// by a fake gpsd on loopback.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gps.h>

#include <atomic>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "geo/plan_projection.h"
#include "scripting/host_options.h"
#include "support/host_run.h"
#include "traffic/ais_sentence.h"
#include "traffic/gpsd_source.h"
#include "traffic/own_ship.h"
#include "traffic/target_tracker.h"

using namespace testing_support;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A gpsd that is none: it listens on a loopback port, says the given JSON lines to the first client and then
// keeps the connection open, reading what the client says, until it goes.
class FakeGpsd {
public:
    explicit FakeGpsd(std::vector<std::string> lines) : m_lines(std::move(lines)) {
        m_listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(m_listener, 1) != 0 || getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    FakeGpsd(const FakeGpsd&) = delete;
    FakeGpsd& operator=(const FakeGpsd&) = delete;
    ~FakeGpsd() {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        close(m_listener);
    }
    int Port() const { return m_port; }

private:
    // Waits for `fd` to be readable, looking at the stop flag every tenth of a second.
    bool Readable(int fd) const {
        while (!m_stop) {
            pollfd entry{fd, POLLIN, 0};
            if (poll(&entry, 1, 100) > 0)
                return true;
        }
        return false;
    }
    void Serve() {
        if (!Readable(m_listener))
            return;
        const int client = accept(m_listener, nullptr, nullptr);
        if (client < 0)
            return;
        for (const std::string& line : m_lines) {
            const std::string text = line + "\r\n";
            if (send(client, text.data(), text.size(), MSG_NOSIGNAL) < 0)
                break;
        }
        char buffer[512];
        while (Readable(client) && recv(client, buffer, sizeof buffer, 0) > 0) {
        }
        close(client);
    }

    const std::vector<std::string> m_lines;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

} // namespace

TEST(DataLimits, ImpossibleOwnShipFixesChangeNothing) {
    using Verdict = OwnShip::FixVerdict;
    struct Case {
        const char* what;
        GeoPoint position;
        double course, speed;
        Verdict verdict;
    };
    const Case cases[] = {
        {"the north pole", {90.0, 0.0}, 0.0, 5.0, Verdict::kTaken},
        {"the antimeridian, west", {0.0, -180.0}, 0.0, 5.0, Verdict::kTaken},
        {"a course past 360, folded", {53, 5}, 725.0, 5.0, Verdict::kTaken},
        {"no course and no speed: the position alone", {53, 5}, kNaN, kNaN, Verdict::kTaken},
        {"a fast ferry", {53, 5}, 90.0, 60.0, Verdict::kTaken},
        {"latitude beyond 90", {90.0001, 5}, 0.0, 5.0, Verdict::kBadPosition},
        {"latitude 1e308", {1e308, 5}, 0.0, 5.0, Verdict::kBadPosition},
        {"latitude not a number", {kNaN, 5}, 0.0, 5.0, Verdict::kBadPosition},
        {"longitude beyond 180", {53, -180.5}, 0.0, 5.0, Verdict::kBadPosition},
        {"longitude infinite", {53, kInf}, 0.0, 5.0, Verdict::kBadPosition},
        {"course infinite", {53, 5}, -kInf, 5.0, Verdict::kBadCourse},
        {"a speed no vessel makes", {53, 5}, 90.0, OwnShip::kImpossibleSpeedKnots, Verdict::kBadSpeed},
        {"speed 1e308", {53, 5}, 90.0, 1e308, Verdict::kBadSpeed},
        {"speed infinite", {53, 5}, 90.0, kInf, Verdict::kBadSpeed},
        {"speed negative", {53, 5}, 90.0, -0.1, Verdict::kBadSpeed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OwnShip own;
        own.Take({10.0, 20.0}, 30.0, 4.0, 0.0);
        EXPECT_EQ(own.Take(c.position, c.course, c.speed, 1.0), c.verdict);
        if (c.verdict == Verdict::kTaken) {
            EXPECT_EQ(own.position.latDeg, c.position.latDeg);
            EXPECT_TRUE(own.motion.courseDeg >= 0.0 && own.motion.courseDeg < 360.0);
            continue;
        }
        EXPECT_EQ(own.position.latDeg, 10.0) << "the fix before stays";
        EXPECT_EQ(own.position.lonDeg, 20.0);
        EXPECT_EQ(own.motion.courseDeg, 30.0);
        EXPECT_EQ(own.motion.speedKnots, 4.0);
    }

    // Through gpsd's record: counted as refused, the tracker's own ship untouched.
    OwnShip own;
    TargetTracker tracker;
    GpsdSource::Batch batch;
    gps_fix_t fix;
    std::memset(&fix, 0, sizeof fix);
    fix.mode = MODE_3D;
    fix.latitude = 1e308;
    fix.longitude = 5.0;
    fix.track = 90.0;
    fix.speed = 2.0;
    GpsdSource::ApplyFix(fix, 1.0, own, tracker, &batch);
    EXPECT_EQ(batch.refusedFixes, 1);
    EXPECT_EQ(batch.lastRefused, OwnShip::FixVerdict::kBadPosition);
    EXPECT_FALSE(batch.ownShipChanged);
    EXPECT_FALSE(own.hasFix);
    EXPECT_FALSE(tracker.HasOwnShip());
}

TEST(DataLimits, PixelsStayWithinWhatAWindowCanDraw) {
    constexpr double kFar = PlanProjection::kMaxOffsetPx;
    const wxPoint centre(380, 300);
    // 288 pixels to 4 NM.
    const PlanProjection chart({53.0, 5.0}, centre, 288.0 / 4.0);
    struct Case {
        const char* what;
        double lat, lon;
        bool placed;
    };
    const Case cases[] = {
        {"own position", 53.0, 5.0, true},
        {"1 NM north", 53.0 + 1.0 / 60.0, 5.0, true},
        {"latitude 1e308", 1e308, 5.0, false},
        {"latitude infinite", -kInf, 5.0, false},
        {"longitude not a number", 53.0, kNaN, false},
        {"the other side of the globe", -53.0, -175.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wxPoint at(-1, -1);
        EXPECT_EQ(chart.Project(c.lat, c.lon, &at), c.placed);
        if (!c.placed) {
            EXPECT_EQ(at, wxPoint(-1, -1));
        }
    }
    wxPoint north;
    ASSERT_TRUE(chart.Project(53.0 + 1.0 / 60.0, 5.0, &north));
    EXPECT_EQ(north, wxPoint(380, 300 - 72));

    // Across the antimeridian the short way: 0.02 degrees of longitude east at 53 N is 0.72 NM.
    const PlanProjection dateLine({53.0, 179.99}, centre, 100.0);
    wxPoint east;
    ASSERT_TRUE(dateLine.Project(53.0, -179.99, &east));
    EXPECT_NEAR(east.x - centre.x, 72, 1);

    // A huge canvas: a scale that puts the next mile a billion pixels out.
    const PlanProjection huge({53.0, 5.0}, centre, 1e9);
    wxPoint at;
    EXPECT_FALSE(huge.Project(53.0 + 1.0 / 60.0, 5.0, &at));
    // A course vector of 102 kn on that scale, and vectors that are not a number.
    const wxPoint east102 = huge.Along(centre, 90.0, 1.7e9);
    EXPECT_EQ(east102.x, centre.x + static_cast<int>(kFar));
    EXPECT_NEAR(east102.y, centre.y, 1);
    const wxPoint southWest = huge.Along(centre, 225.0, 1e300);
    EXPECT_EQ(southWest, wxPoint(centre.x - static_cast<int>(kFar), centre.y + static_cast<int>(kFar)));
    EXPECT_EQ(huge.Along(centre, 0.0, kInf), centre);
    EXPECT_EQ(chart.Along(centre, kNaN, 10.0), centre);
    EXPECT_EQ(chart.Along(centre, 90.0, kNaN), centre);

    EXPECT_EQ(PlanProjection::Pixel(1e308, 100), 100 + static_cast<int>(kFar));
    EXPECT_EQ(PlanProjection::Pixel(-kInf, 100), 100 - static_cast<int>(kFar));
    EXPECT_EQ(PlanProjection::Pixel(kNaN, 100), 100);
    EXPECT_EQ(PlanProjection::Pixel(1e308, INT_MAX - 5), INT_MAX) << "no overflow at the edge of int";
    EXPECT_EQ(PlanProjection::Pixel(-1e308, INT_MIN + 5), INT_MIN);
}

// The sentences the host makes for the plug-in: a value beyond its field is "not available", like not-a-number.
TEST(DataLimits, SentencesCarryImpossibleValuesAsNotAvailable) {
    TrackedTarget target;
    target.mmsi = 244000777;
    target.hasPosition = true;
    target.position = {53.1, 5.2};
    target.headingDeg = 1e300;
    TrackedTarget none = target;
    none.headingDeg = kNaN;
    for (const int targetClass : {kClassA, kClassB}) {
        SCOPED_TRACE(targetClass);
        target.targetClass = none.targetClass = targetClass;
        target.motion = {kInf, 1e300};
        none.motion = {kNaN, kNaN};
        EXPECT_EQ(AisSentence::Encode(target), AisSentence::Encode(none));
        target.motion = {-kInf, -kInf};
        target.headingDeg = -1e300;
        EXPECT_EQ(AisSentence::Encode(target), AisSentence::Encode(none));
    }
}

TEST(DataLimits, AFullTrackerDropsTheLongestUnheardFirst) {
    TargetTracker small;
    small.limits.maxTargets = 3;
    small.Heard(1, 10.0);
    small.Heard(2, 5.0);
    small.Heard(3, 20.0);
    small.Heard(2, 25.0);
    EXPECT_EQ(small.DroppedForRoom(), 0u) << "hearing a known target again takes no room";
    small.Heard(4, 30.0);
    EXPECT_EQ(small.Targets().size(), 3u);
    EXPECT_EQ(small.Find(1), nullptr) << "unheard since 10 s: the longest";
    EXPECT_NE(small.Find(2), nullptr);
    EXPECT_NE(small.Find(4), nullptr);
    EXPECT_EQ(small.DroppedForRoom(), 1u);

    // A flood of new MMSIs from a feed, as gpsd would deliver them.
    TargetTracker tracker;
    ais_t ais;
    std::memset(&ais, 0, sizeof ais);
    ais.type = 1;
    ais.type1.lat = static_cast<int>(53.0 * AIS_LATLON_DIV);
    ais.type1.lon = static_cast<int>(5.0 * AIS_LATLON_DIV);
    constexpr std::size_t kExtra = 250;
    for (std::size_t i = 0; i < kMaxTrackedTargets + kExtra; ++i) {
        ais.mmsi = static_cast<unsigned>(200000000 + i);
        GpsdSource::ApplyAis(ais, static_cast<double>(i) * 0.001, tracker);
    }
    EXPECT_EQ(tracker.Targets().size(), kMaxTrackedTargets);
    EXPECT_EQ(tracker.DroppedForRoom(), kExtra);
    EXPECT_EQ(tracker.Find(200000000 + static_cast<int>(kExtra) - 1), nullptr);
    EXPECT_NE(tracker.Find(200000000 + static_cast<int>(kExtra)), nullptr);
}

TEST(DataLimits, TargetsAsManyAsTheTrackerKeepsAndNoMore) {
    TempFolder folder;
    const std::string limit = std::to_string(kMaxTrackedTargets);
    const ChildResult above =
        RunHost({"--targets=" + std::to_string(kMaxTrackedTargets + 1), "--config", folder.File("settings.ini")});
    EXPECT_EQ(above.exitCode, kExitUsage) << above.output;
    EXPECT_NE(above.output.find("--targets takes a number from 0 to " + limit), std::string::npos) << above.output;

    const ChildResult at =
        RunHost({"--targets", limit, "--open", "--config", folder.File("settings.ini"), "--screenshot",
                 folder.File("shot.png"), "--when", "radar,targets=" + limit, "--report", folder.File("report.txt")});
    ASSERT_FALSE(at.timedOut) << at.output;
    EXPECT_EQ(at.exitCode, kExitOk) << at.output;
    EXPECT_EQ(ReadReport(folder.File("report.txt")).All("target").size(), kMaxTrackedTargets);
}

// The host fed by a fake gpsd: one good fix, then fixes no receiver can mean, and a target whose course is not
// available. The good fix stands, the user is told once, and the target is drawn without a course.
TEST(DataLimits, TheHostRefusesImpossibleFixesAndIdentitiesFromGpsd) {
    const std::string tpv = R"({"class":"TPV","device":"fake","mode":3,)";
    // 53.1 N 5.2 E in AIS units of 1/600000 degree, course 3600 and heading 511: not available.
    const std::string ais = R"({"class":"AIS","device":"fake","type":1,"repeat":0,"mmsi":244000777,"scaled":false,)"
                            R"("status":0,"turn":0,"speed":50,"accuracy":false,"lon":3120600,"lat":31866000,)"
                            R"("course":3600,"heading":511,"second":10,"maneuver":0,"raim":false,"radio":0})";
    const auto withMmsi = [&ais](const std::string& mmsi) {
        std::string line = ais;
        line.replace(line.find("244000777"), 9, mmsi);
        return line;
    };
    FakeGpsd gpsd({
        R"({"class":"VERSION","release":"3.22","rev":"3.22","proto_major":3,"proto_minor":14})",
        tpv + R"("lat":53.1,"lon":5.2,"track":90.0,"speed":2.5722})",
        tpv + R"("lat":1e308,"lon":5.2,"track":90.0,"speed":2.5722})",
        tpv + R"("lat":95.0,"lon":5.2,"track":90.0,"speed":2.5722})",
        tpv + R"("lat":53.1,"lon":1e309,"track":90.0,"speed":2.5722})",
        tpv + R"("lat":53.1,"lon":5.2,"track":90.0,"speed":500.0})",
        // Ten digits, an int's largest, and a number libgps would read as 2.
        withMmsi("1000000000"),
        withMmsi("2147483647"),
        withMmsi("2.44e8"),
        withMmsi("-244000777"),
        ais,
    });
    ASSERT_NE(gpsd.Port(), 0);
    TempFolder folder;
    // The target comes last: once it is there, every fix before it has been read.
    const ChildResult run = RunHost({"--gpsd", "127.0.0.1:" + std::to_string(gpsd.Port()), "--open", "--config",
                                     folder.File("settings.ini"), "--screenshot", folder.File("shot.png"), "--when",
                                     "radar,own,targets=1", "--report", folder.File("report.txt")});
    ASSERT_FALSE(run.timedOut) << run.output;
    EXPECT_EQ(run.exitCode, kExitOk) << run.output;
    const std::string warning = "own-ship fix with";
    const std::size_t first = run.output.find(warning);
    EXPECT_NE(first, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(warning, first + 1), std::string::npos) << "said once\n" << run.output;
    const std::string refused = "identity (MMSI)";
    const std::size_t identity = run.output.find(refused);
    EXPECT_NE(identity, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(refused, identity + 1), std::string::npos) << "said once\n" << run.output;

    const HostReport report = ReadReport(folder.File("report.txt"));
    const auto* own = report.First("own");
    ASSERT_NE(own, nullptr) << run.output;
    EXPECT_NEAR(std::stod(own->at(0)), 53.1, 1e-9);
    EXPECT_NEAR(std::stod(own->at(1)), 5.2, 1e-9);
    EXPECT_NEAR(std::stod(own->at(3)), 5.0, 1e-3) << "2.5722 m/s, not 500";
    const auto targets = report.All("target");
    ASSERT_EQ(targets.size(), 1u) << run.output;
    EXPECT_EQ(targets[0].at(0), "244000777");
    EXPECT_TRUE(std::isnan(std::stod(targets[0].at(6)))) << "course not available: " << targets[0].at(6);
    EXPECT_EQ(targets[0].at(7), "-") << "no CPA without the target's course";
    EXPECT_NEAR(std::stod(targets[0].at(2)), 0.6, 0.01);
}
