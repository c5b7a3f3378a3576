// SPDX-License-Identifier: GPL-2.0-or-later
// The host's collision alarms: CPA and TCPA of encounters worked out by hand, own course and speed from fixes
// that lack one, the status bar's words, and the Harlingen recording, where own ship lies moored among moored
// vessels, replayed through the host.
#include <gps.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <wx/colour.h>
#include <wx/image.h>

#include "scripting/host_options.h"
#include "support/gpsfake_installed.h"
#include "support/hand_worked_encounters.h"
#include "support/host_run.h"
#include "support/shared_data.h"
#include "traffic/ais_sentence.h"
#include "traffic/gpsd_source.h"
#include "traffic/own_ship.h"
#include "traffic/target_tracker.h"
#include "traffic/traffic_status.h"

using namespace testing_support;

namespace {

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// A record of one target for the status bar's texts.
AisTargetSnapshot Alarmed(int mmsi, const char* name, double cpaNm, double tcpaMinutes) {
    AisTargetSnapshot record{};
    record.identity = mmsi;
    std::strncpy(record.nameText, name, sizeof record.nameText - 1);
    record.cpaNm = cpaNm;
    record.tcpaMinutes = tcpaMinutes;
    record.alertState = kAlertDanger;
    return record;
}

OwnShip KnownOwnShip() {
    OwnShip own;
    own.Take({53.0, 5.0}, 90.0, 5.0, 0.0);
    return own;
}

} // namespace

TEST(Alarms, ClosestApproachOfHandWorkedEncounters) {
    for (const HandWorkedEncounter& c : HandWorkedEncounters()) {
        SCOPED_TRACE(c.what);
        TargetTracker tracker;
        tracker.SetOwnShip({0, 0}, c.own);
        TrackedTarget& target = tracker.Heard(244000001, 100.0);
        target.hasPosition = true;
        target.position = Navigation::Destination({0, 0}, c.bearingDeg, c.rangeNm);
        target.motion = c.target;
        const AisTargetSnapshot record = tracker.Snapshot(target, 100.0);
        EXPECT_NEAR(record.rangeNm, c.rangeNm, 1e-6) << "range and bearing do not depend on the motion";
        if (std::isnan(c.cpaNm)) {
            EXPECT_TRUE(std::isnan(record.cpaNm)) << record.cpaNm;
            EXPECT_TRUE(std::isnan(record.tcpaMinutes)) << record.tcpaMinutes;
        } else {
            EXPECT_NEAR(record.cpaNm, c.cpaNm, 1e-3);
            EXPECT_NEAR(record.tcpaMinutes, c.tcpaMinutes, 1e-2);
        }
        EXPECT_EQ(record.alertState, c.state);
    }
}

TEST(Alarms, TheRelativeSpeedLimitIsASetting) {
    TargetTracker tracker;
    tracker.SetOwnShip({0, 0}, {0, 0.4});
    TrackedTarget& target = tracker.Heard(244000001, 0.0);
    target.hasPosition = true;
    target.position = Navigation::Destination({0, 0}, 0.0, 0.05);
    EXPECT_EQ(tracker.Snapshot(target, 0.0).alertState, kAlertNone);
    tracker.limits.minRelativeSpeedKnots = 0.3;
    const AisTargetSnapshot record = tracker.Snapshot(target, 0.0);
    EXPECT_EQ(record.alertState, kAlertDanger);
    EXPECT_NEAR(record.tcpaMinutes, 7.5, 1e-2);
    // Zero as the limit still gives vessels that keep their distance no CPA.
    tracker.limits.minRelativeSpeedKnots = 0.0;
    tracker.SetOwnShip({0, 0}, {0, 0});
    EXPECT_TRUE(std::isnan(tracker.Snapshot(target, 0.0).cpaNm));
}

// Each of course and speed is kept from the last fix that had it, and is unknown once that fix is too old.
TEST(Alarms, OwnCourseAndSpeedOutliveFixesWithoutThem) {
    OwnShip own;
    EXPECT_FALSE(own.courseKnown || own.speedKnown) << "nothing known before the first fix";
    EXPECT_EQ(own.Take({53.18, 5.43}, 45.0, 6.0, 100.0), OwnShip::FixVerdict::kTaken);
    EXPECT_TRUE(own.courseKnown && own.speedKnown);

    // A fix without a speed (one in 40 in the recordings) and one without a course.
    own.Take({53.181, 5.43}, 46.0, kNone, 101.0);
    EXPECT_DOUBLE_EQ(own.motion.speedKnots, 6.0) << "not 0";
    EXPECT_TRUE(own.speedKnown);
    own.Take({53.182, 5.43}, kNone, 6.5, 102.0);
    EXPECT_DOUBLE_EQ(own.motion.courseDeg, 46.0);
    EXPECT_DOUBLE_EQ(own.position.latDeg, 53.182) << "the position is taken all the same";

    // Course last heard at 101 s, speed at 102 s.
    own.Age(101.0 + OwnShip::kMotionTimeoutSeconds);
    EXPECT_TRUE(own.courseKnown) << "the timeout itself is still within";
    own.Age(101.5 + OwnShip::kMotionTimeoutSeconds);
    EXPECT_FALSE(own.courseKnown);
    EXPECT_TRUE(own.speedKnown);
    EXPECT_TRUE(std::isnan(own.KnownMotion().courseDeg));
    EXPECT_DOUBLE_EQ(own.KnownMotion().speedKnots, 6.5);
    EXPECT_DOUBLE_EQ(own.motion.courseDeg, 46.0) << "kept for the display";
    own.Age(102.5 + OwnShip::kMotionTimeoutSeconds);
    EXPECT_FALSE(own.speedKnown);

    own.Take({53.183, 5.43}, 50.0, kNone, 120.0);
    EXPECT_TRUE(own.courseKnown) << "a new course is known again";
    EXPECT_FALSE(own.speedKnown) << "the old speed does not come back";
}

// Plug-ins are handed what is known: a course or speed that is not is not a number, never the last one heard or
// 0, and a fix that tells them nothing new is not handed again.
TEST(Alarms, TheFixHandedToPlugInsCarriesOnlyWhatIsKnown) {
    OwnShip own;
    own.Take({53.18, 5.43}, kNone, kNone, 0.0);
    PlugIn_Position_Fix fix = own.Fix();
    EXPECT_DOUBLE_EQ(fix.lat, 53.18);
    EXPECT_TRUE(std::isnan(fix.cog)) << "no course heard yet";
    EXPECT_TRUE(std::isnan(fix.sog));

    own.Take({53.18, 5.43}, 12.0, 5.0, 1.0);
    fix = own.Fix();
    EXPECT_DOUBLE_EQ(fix.cog, 12.0);
    EXPECT_DOUBLE_EQ(fix.sog, 5.0);

    own.Age(2.0 + OwnShip::kMotionTimeoutSeconds);
    const PlugIn_Position_Fix aged = own.Fix();
    EXPECT_TRUE(std::isnan(aged.cog)) << "a course too old is unknown";
    EXPECT_TRUE(std::isnan(aged.sog));
    EXPECT_DOUBLE_EQ(own.motion.courseDeg, 12.0) << "kept for the chart and the report";

    EXPECT_FALSE(OwnShip::SameFix(fix, aged)) << "a course that became unknown is news";
    PlugIn_Position_Fix later = own.Fix();
    later.fixTime += 5;
    EXPECT_TRUE(OwnShip::SameFix(aged, later)) << "unknown stays the same unknown";
    later.lon += 1e-6;
    EXPECT_FALSE(OwnShip::SameFix(aged, later));
}

// gpsd's fixes carry not-a-number for what the receiver did not send; they reach the tracker as unknown.
TEST(Alarms, GpsdFixesWithoutCourseOrSpeed) {
    OwnShip own;
    TargetTracker tracker;
    GpsdSource::Batch batch;
    gps_fix_t fix;
    std::memset(&fix, 0, sizeof fix);
    fix.mode = MODE_2D;
    fix.latitude = 53.18;
    fix.longitude = 5.43;
    fix.track = std::numeric_limits<double>::quiet_NaN();
    fix.speed = 0.051; // m/s: 0.099 kn
    GpsdSource::ApplyFix(fix, 10.0, own, tracker, &batch);
    EXPECT_TRUE(batch.ownShipChanged);
    EXPECT_TRUE(tracker.HasOwnShip());
    EXPECT_FALSE(tracker.OwnMotionKnown()) << "no course was ever sent";
    EXPECT_NEAR(tracker.OwnMotion().speedKnots, 0.099, 1e-3);

    fix.track = 270.0;
    fix.speed = std::numeric_limits<double>::quiet_NaN();
    GpsdSource::ApplyFix(fix, 11.0, own, tracker, &batch);
    EXPECT_TRUE(tracker.OwnMotionKnown());
    EXPECT_NEAR(tracker.OwnMotion().speedKnots, 0.099, 1e-3) << "the speed of the fix before";
    EXPECT_DOUBLE_EQ(tracker.OwnMotion().courseDeg, 270.0);
    EXPECT_EQ(batch.refusedFixes, 0);
}

TEST(Alarms, TheStatusBarNamesTheAlarmedOrSaysWhyThereAreNone) {
    EXPECT_EQ(TrafficStatus::AlarmText(OwnShip(), {}, 0), "") << "no fix: the first field says so already";

    EXPECT_EQ(TrafficStatus::OwnShipText(OwnShip(), 12), "No own-ship fix yet; 12 targets");

    struct Why {
        double course, speed;
        const char* ownShip;
        const char* alarms;
    };
    const Why whys[] = {
        {kNone, 2.0, "Own ship 53.0000 5.0000, course unknown, 2.0 kn; 3 targets", "No CPA alarms: own course unknown"},
        {90.0, kNone, "Own ship 53.0000 5.0000, course 90, speed unknown; 3 targets",
         "No CPA alarms: own speed unknown"},
        {kNone, kNone, "Own ship 53.0000 5.0000, course and speed unknown; 3 targets",
         "No CPA alarms: own course and speed unknown"},
        {90.0, 2.0, "Own ship 53.0000 5.0000, course 90, 2.0 kn; 3 targets", ""},
    };
    for (const Why& why : whys) {
        SCOPED_TRACE(why.ownShip);
        OwnShip own;
        own.Take({53.0, 5.0}, why.course, why.speed, 0.0);
        EXPECT_EQ(TrafficStatus::OwnShipText(own, 3), why.ownShip);
        AisTargetSnapshot notAlarmed = Alarmed(1, "ECHO", 0.1, 3.0);
        notAlarmed.alertState = kAlertNone;
        EXPECT_EQ(TrafficStatus::AlarmText(own, {notAlarmed}, 0), why.alarms);
    }

    const OwnShip own = KnownOwnShip();
    std::vector<AisTargetSnapshot> targets = {Alarmed(244000001, "ECHO@@@@", 0.1, 11.94),
                                              Alarmed(244000002, "Unknown", 0.25, 3.0)};
    targets.push_back(Alarmed(244000003, "QUIET", 0.0, 1.0));
    targets.back().alertState = kAlertNone;
    EXPECT_EQ(TrafficStatus::AlarmText(own, targets, 0),
              "CPA alarm (2): MMSI 244000002 CPA 0.25 NM TCPA 3.0 min, ECHO CPA 0.10 NM TCPA 11.9 min")
        << "the nearest in time first, names without padding";

    targets.push_back(Alarmed(244000004, "   ", 0.3, 2.0));
    targets.push_back(Alarmed(244000005, "FIFTH", 0.3, 15.0));
    const wxString many = TrafficStatus::AlarmText(own, targets, 0);
    EXPECT_TRUE(many.StartsWith("CPA alarm (4): MMSI 244000004 CPA 0.30 NM TCPA 2.0 min, ")) << many;
    EXPECT_TRUE(many.EndsWith(", ...")) << many;
    EXPECT_EQ(many.Find("FIFTH"), wxNOT_FOUND) << "only the first three are named";

    EXPECT_EQ(TrafficStatus::AlarmText(own, {}, 0), "") << "nothing to say";
    EXPECT_EQ(TrafficStatus::AlarmText(own, {}, 7),
              wxString::Format("tracker full at %zu targets: 7 dropped, longest unheard first", kMaxTrackedTargets));
}

namespace {

// The recording with a course of 000 in every own-ship RMC, as some receivers send while the boat lies still.
std::string WithOwnCourseNorth(const std::string& recording) {
    std::string out;
    std::size_t start = 0;
    while (start < recording.size()) {
        std::size_t end = recording.find('\n', start);
        end = end == std::string::npos ? recording.size() : end + 1;
        std::string line = recording.substr(start, end - start);
        start = end;
        if (line.rfind("$GPRMC,", 0) == 0) {
            const std::size_t star = line.find('*');
            std::vector<std::string> fields;
            std::size_t from = 1;
            for (std::size_t comma; (comma = line.find(',', from)) < star; from = comma + 1)
                fields.push_back(line.substr(from, comma - from));
            fields.push_back(line.substr(from, star - from));
            if (fields.size() > 8 && fields[8].empty())
                fields[8] = "0.0";
            std::string body;
            for (const std::string& field : fields)
                body += (body.empty() ? "" : ",") + field;
            line = "$" + body + "*" + AisSentence::Checksum(body) + "\r\n";
        }
        out += line;
    }
    return out;
}

struct HarlingenRun {
    ChildResult result;
    HostReport report;
};

// More than the recording's reports and own-ship moves of one pass (about 670 and 30).
constexpr int kReportsOfTheWholeLog = 720;

HarlingenRun ReplayThroughHost(const TempFolder& folder, const std::string& name, const std::string& recording) {
    WriteFile(folder.File(name + ".nmea"), recording);
    HarlingenRun run;
    // Own ship's first fix comes from a sentence without speed or course, those a moment later. The log gives
    // some 700 reports (its AIS messages and own ship's moves) and then loops: past that count the host has had
    // all of it once, own ship's speed and course included.
    run.result =
        RunHost({"--replay", folder.File(name + ".nmea"), "--replay-pace", "0.01", "--open", "--config",
                 folder.File(name + ".ini"), "--screenshot", folder.File(name + ".png"), "--when",
                 "own,reports=" + std::to_string(kReportsOfTheWholeLog), "--report", folder.File(name + ".txt")});
    run.report = ReadReport(folder.File(name + ".txt"));
    return run;
}

} // namespace

// The recording as it is (no own course at all), and with a course of 000 added: both runs in parallel, through
// the host's own --replay. Own ship lies moored, its GPS wandering a few hundredths of a knot.
TEST(Alarms, HarlingenMooredAmongMooredRaisesNoAlarm) {
    const std::string file = SharedDataFile("ais/harlingen-2014.nmea");
    if (!FileExists(file)) {
        if (kSharedDataRequired)
            FAIL() << "no recording at " << file;
        GTEST_SKIP() << "no recording at " << file << " (the shared data folder is absent)";
    }
    ASSERT_TRUE(GpsfakeInstalled()) << kNoGpsfake;
    TempFolder folder;
    const std::string recording = ReadFile(file);
    HarlingenRun asRecorded, courseNorth;
    std::thread second([&] { courseNorth = ReplayThroughHost(folder, "north", WithOwnCourseNorth(recording)); });
    asRecorded = ReplayThroughHost(folder, "recorded", recording);
    second.join();

    struct Expect {
        const char* what;
        const HarlingenRun* run;
        const char* courseKnown;
        const char* status;
    };
    const Expect runs[] = {
        {"as recorded: no own course", &asRecorded, "0", "No CPA alarms: own course unknown"},
        {"with own course 000", &courseNorth, "1", nullptr},
    };
    for (const Expect& e : runs) {
        SCOPED_TRACE(e.what);
        const HostReport& report = e.run->report;
        ASSERT_FALSE(e.run->result.timedOut) << e.run->result.output;
        ASSERT_EQ(e.run->result.exitCode, kExitOk) << e.run->result.output;
        const auto* own = report.First("own");
        ASSERT_NE(own, nullptr) << "no own-ship fix arrived\n" << e.run->result.output;
        ASSERT_EQ(own->size(), 6u);
        EXPECT_LT(std::stod(own->at(3)), 0.5) << "own ship lies moored";
        EXPECT_EQ(own->at(4), e.courseKnown);
        EXPECT_EQ(own->at(5), "1") << "the speed is in every fix";
        std::string status;
        for (const auto& line : report.All("status"))
            if (!line.empty() && line.front() == "2")
                for (std::size_t i = 1; i < line.size(); ++i)
                    status += (i > 1 ? " " : "") + line[i];
        if (e.status != nullptr) {
            EXPECT_EQ(status, e.status);
        }
        const auto* ownStatus = report.First("status");
        ASSERT_NE(ownStatus, nullptr);
        const std::string unknownCourse = e.courseKnown == std::string("0") ? "unknown," : "0,";
        EXPECT_EQ(ownStatus->at(0), "0");
        EXPECT_EQ(ownStatus->at(6), unknownCourse) << "the status bar shows no invented course";

        int mooredNear = 0, red = 0, withCpa = 0;
        const auto targets = report.All("target");
        EXPECT_GT(targets.size(), 100u);
        for (const auto& t : targets) {
            ASSERT_EQ(t.size(), 9u) << "CPA and TCPA close every target line";
            const bool moored = std::stod(t.at(5)) < 0.5;
            const double range = std::stod(t.at(2));
            mooredNear += moored && range > 0.0 && range < 0.5;
            red += t.at(4) == "1";
            withCpa += t.at(7) != "-";
            if (moored) {
                EXPECT_NE(t.at(4), "1") << "moored target " << t.at(0) << " at " << range << " NM is red";
                EXPECT_EQ(t.at(7), "-") << "no CPA without relative motion: " << t.at(0);
            }
        }
        EXPECT_GE(mooredNear, 4) << "the moored neighbours that used to turn red are there";
        std::printf("%s: %zu targets, %d moored within 0.5 NM, %d red, %d with a CPA\n", e.what, targets.size(),
                    mooredNear, red, withCpa);
    }
}

// The limit is read from the host's settings file, odd values brought into range; the built-in traffic then shows
// a CPA exactly for the targets whose speed relative to own ship reaches it.
TEST(Alarms, TheRelativeSpeedLimitComesFromTheSettingsFile) {
    struct Case {
        const char* stored;
        double limit;
    };
    const Case cases[] = {{"5", 5.0}, {"2.5", 2.5}, {"-3", 0.0}, {"99", 5.0}, {"fast", 0.5}, {nullptr, 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored != nullptr ? c.stored : "absent");
        TempFolder folder;
        if (c.stored != nullptr)
            WriteFile(folder.File("settings.ini"),
                      std::string("[Settings/AIS]\nCPAMinRelativeSpeedKnots=") + c.stored + "\n");
        const ChildResult run =
            RunHost({"--config", folder.File("settings.ini"), "--screenshot", folder.File("shot.png"), "--after", "0",
                     "--report", folder.File("report.txt")});
        ASSERT_FALSE(run.timedOut) << run.output;
        const HostReport report = ReadReport(folder.File("report.txt"));
        const auto* own = report.First("own");
        ASSERT_NE(own, nullptr) << run.output;
        const Motion ownMotion{std::stod(own->at(2)), std::stod(own->at(3))};
        int checked = 0;
        for (const auto& t : report.All("target")) {
            const Motion target{std::stod(t.at(6)), std::stod(t.at(5))};
            const double rad = M_PI / 180.0;
            const double relative = std::hypot(target.speedKnots * std::sin(target.courseDeg * rad) -
                                                   ownMotion.speedKnots * std::sin(ownMotion.courseDeg * rad),
                                               target.speedKnots * std::cos(target.courseDeg * rad) -
                                                   ownMotion.speedKnots * std::cos(ownMotion.courseDeg * rad));
            if (std::fabs(relative - c.limit) < 0.01)
                continue; // too close to the limit for the report's three decimals
            EXPECT_EQ(t.at(7) != "-", relative >= c.limit) << t.at(0) << " at " << relative << " kn relative";
            ++checked;
        }
        EXPECT_GT(checked, 30);
        if (c.stored != nullptr) {
            EXPECT_NE(ReadFile(folder.File("settings.ini")).find(std::string("CPAMinRelativeSpeedKnots=") + c.stored),
                      std::string::npos)
                << "the stored value is left as it is";
        }
    }
}

// The crafted recording the README's pictures of own ship's marks are made from: own ship under way on 045 at
// 8 kn, WADDENZEE crossing from starboard 2 NM off on a collision course, NOORDERHAAKS passing clear. Through the
// host's own --replay with the heading line and vector switched on, the pointer resting on WADDENZEE: the host
// alarms, and the plug-in's tooltip gives the same closest approach first, under the name.
TEST(Alarms, TheCrossingRecordingAlarmsAndTheTooltipGivesTheHostsApproach) {
    ASSERT_TRUE(GpsfakeInstalled()) << kNoGpsfake;
    const std::string recording = std::string(SKARVO_TEST_DATA) + "/crossing-encounter.nmea";
    ASSERT_TRUE(FileExists(recording)) << recording;
    struct Run {
        const char* what;
        const char* northUp;
        const char* scheme;
        // WADDENZEE on the 400-pixel canvas at 4 NM: 100 pixels out at 55 degrees right of the bow in course-up,
        // at 100 degrees in north-up.
        const char* hover;
        // A point of the heading line, 100 pixels out along own course, on the canvas.
        wxPoint onHeadingLine;
        wxColour marks;
    };
    const Run runs[] = {
        {"course up, day", "0", "day", "281,142", {200, 100}, wxColour(0, 0, 200)},
        {"north up, night", "1", "night", "298,217", {270, 129}, wxColour(0, 160, 170)},
    };
    TempFolder folder;
    for (const Run& r : runs) {
        SCOPED_TRACE(r.what);
        const std::string name = r.northUp;
        WriteFile(folder.File(name + ".ini"), std::string("[Settings]\nNorthUp=") + r.northUp +
                                                  "\nRADARRange=4\nRADARDialogSizeX=400\nRADARDialogSizeY=400\n"
                                                  "RADARDialogPosX=40\nRADARDialogPosY=40\nShowOwnShipHeading=1\n");
        // Own ship's fix and both vessels' names and positions come in the recording's first second.
        const ChildResult result =
            RunHost({"--replay", recording, "--replay-pace", "0.01", "--open", "--config", folder.File(name + ".ini"),
                     "--scheme", r.scheme, "--screenshot", folder.File(name + ".png"), "--when",
                     "radar,own,targets=2,reports=12", "--report", folder.File(name + ".txt"), "--hover", r.hover});
        ASSERT_FALSE(result.timedOut) << result.output;
        ASSERT_EQ(result.exitCode, kExitOk) << result.output;
        const HostReport report = ReadReport(folder.File(name + ".txt"));

        std::vector<std::string> target;
        for (const std::vector<std::string>& t : report.All("target"))
            if (t.at(0) == "244123456")
                target = t;
        ASSERT_EQ(target.size(), 9u) << "the crossing vessel is tracked, its CPA and TCPA last";
        EXPECT_EQ(target.at(4), "1") << "in alarm";
        const double cpa = std::stod(target.at(7));
        const double tcpa = std::stod(target.at(8));
        EXPECT_NEAR(cpa, 0.2, 0.01) << "as the recording was made";
        EXPECT_NEAR(tcpa, 10.8, 0.1);

        std::vector<std::string> tooltip;
        for (const std::vector<std::string>& words : report.All("tooltip")) {
            std::string line;
            for (const std::string& word : words)
                line += (line.empty() ? "" : " ") + word;
            tooltip.push_back(line);
        }
        ASSERT_GE(tooltip.size(), 2u) << "the pointer rests on WADDENZEE";
        EXPECT_EQ(tooltip[0], "WADDENZEE");
        double shownCpa = 0.0, shownTcpa = 0.0;
        ASSERT_EQ(std::sscanf(tooltip[1].c_str(), "CPA %lf NM in %lf min", &shownCpa, &shownTcpa), 2) << tooltip[1];
        EXPECT_NEAR(shownCpa, cpa, 0.005);
        EXPECT_NEAR(shownTcpa, tcpa, 0.05);
        EXPECT_NE(std::find(tooltip.begin(), tooltip.end(), "Collision alarm"), tooltip.end());

        const auto* canvas = report.First("canvas");
        ASSERT_NE(canvas, nullptr);
        wxImage picture;
        ASSERT_TRUE(picture.LoadFile(folder.File(name + ".png"), wxBITMAP_TYPE_PNG));
        const int x = std::stoi(canvas->at(0)) + r.onHeadingLine.x;
        const int y = std::stoi(canvas->at(1)) + r.onHeadingLine.y;
        // A slanting line is smoothed into its neighbours.
        EXPECT_TRUE(HasColourNear(picture, x, y, 2, r.marks.Red(), r.marks.Green(), r.marks.Blue(), 40))
            << "the heading line in the scheme's colour at " << x << "," << y;
    }
}

// A receiver that sends no course over ground beside a compass that sends a heading (the crafted
// compass-heading.nmea): own ship under way on 180 at 8 kn, the compass on 090, one vessel keeping station
// 0.5 NM east, another coming north dead ahead. gpsd makes a course of the heading; the host takes none: own course
// is unknown, so no CPA, no alarm and no turned picture (it was red for the vessel beside, green for the one
// ahead, and the picture turned to 89 degrees).
TEST(Alarms, ACompassHeadingIsNoCourseOverGround) {
    ASSERT_TRUE(GpsfakeInstalled()) << kNoGpsfake;
    const std::string recording = std::string(SKARVO_TEST_DATA) + "/compass-heading.nmea";
    ASSERT_TRUE(FileExists(recording)) << recording;
    TempFolder folder;
    const ChildResult result = RunHost({"--replay", recording, "--replay-pace", "0.01", "--open", "--config",
                                        folder.File("settings.ini"), "--screenshot", folder.File("shot.png"), "--when",
                                        "radar,own,targets=2,reports=12", "--report", folder.File("report.txt")});
    ASSERT_FALSE(result.timedOut) << result.output;
    ASSERT_EQ(result.exitCode, kExitOk) << result.output;
    const HostReport report = ReadReport(folder.File("report.txt"));
    const auto* own = report.First("own");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->at(4), "0") << "own course unknown";
    EXPECT_EQ(own->at(5), "1") << "own speed known";
    const auto targets = report.All("target");
    ASSERT_EQ(targets.size(), 2u);
    for (const std::vector<std::string>& t : targets) {
        SCOPED_TRACE(t.at(0));
        EXPECT_EQ(t.at(4), "0") << "no alarm";
        EXPECT_EQ(t.at(7), "-") << "no CPA without own course";
        EXPECT_EQ(t.at(8), "-");
    }
}

// Own ship's transponder heard back (the crafted own-transponder.nmea): own ship's own reports never make a
// target, whether its MMSI comes from them or from the settings; another MMSI in the settings is own ship's too.
TEST(Alarms, OwnShipsOwnReportIsNoTarget) {
    ASSERT_TRUE(GpsfakeInstalled()) << kNoGpsfake;
    const std::string recording = std::string(SKARVO_TEST_DATA) + "/own-transponder.nmea";
    ASSERT_TRUE(FileExists(recording)) << recording;
    struct Case {
        const char* what;
        const char* settings;
        std::vector<std::vector<std::string>> ownMmsi; // the report's lines
        std::vector<std::string> targets;
        const char* said; // on stderr; empty: nothing about it
    };
    const Case cases[] = {
        {"from the feed", "", {{"244000111", "feed"}}, {"244654321"}, ""},
        {"the same in the settings",
         "[Host]\nOwnMMSI=244000111\n",
         {{"244000111", "settings"}, {"244000111", "feed"}},
         {"244654321"},
         ""},
        {"another in the settings",
         "[Host]\nOwnMMSI=244654321\n",
         {{"244654321", "settings"}, {"244000111", "feed"}},
         {},
         ""},
        {"no MMSI in the settings",
         "[Host]\nOwnMMSI=0x1234\n",
         {{"244000111", "feed"}},
         {"244654321"},
         "The settings give own ship's MMSI as \"0x1234\", which is none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        WriteFile(folder.File("settings.ini"), c.settings);
        const ChildResult result = RunHost({"--replay", recording, "--replay-pace", "0.01", "--open", "--config",
                                            folder.File("settings.ini"), "--screenshot", folder.File("shot.png"),
                                            "--when", "radar,own,reports=12", "--report", folder.File("report.txt")});
        ASSERT_FALSE(result.timedOut) << result.output;
        ASSERT_EQ(result.exitCode, kExitOk) << result.output;
        const HostReport report = ReadReport(folder.File("report.txt"));
        EXPECT_EQ(report.All("ownmmsi"), c.ownMmsi);
        std::vector<std::string> targets;
        for (const std::vector<std::string>& t : report.All("target"))
            targets.push_back(t.at(0));
        EXPECT_EQ(targets, c.targets);
        if (*c.said != '\0') {
            EXPECT_NE(result.standardError.find(c.said), std::string::npos) << result.output;
        } else {
            EXPECT_EQ(result.standardError.find("MMSI"), std::string::npos) << result.output;
        }
    }
}
