// SPDX-License-Identifier: GPL-2.0-or-later
// The host's traffic picture: alert rules, the built-in scenario, synthesised sentences and gpsd's AIS records.
#include <gps.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/compass_degrees.h"
#include "support/child_process.h"
#include "traffic/ais_sentence.h"
#include "traffic/gpsd_source.h"
#include "traffic/own_ship.h"
#include "traffic/target_tracker.h"
#include "traffic/traffic_scenario.h"

namespace {

// The field is read only up to its own size, so a name that fills it without a NUL still gives a
// bounded string. Trailing '@' and spaces are kept, which the padding check in the scenario test
// relies on.
std::string Name(const AisTargetSnapshot& record) {
    return std::string(record.nameText, strnlen(record.nameText, sizeof record.nameText));
}

// Own ship on the equator heading north at 10 kn, one target placed relative to it.
struct Encounter {
    TargetTracker tracker;
    Encounter() { tracker.SetOwnShip({0, 0}, {0, 10}); }
    // Puts a target into the tracker by hand and returns its record at the fixed time 100. The
    // last report is dated back by heardAgoSeconds, so 190 means a report at -90; times are plain
    // seconds and may be negative. The fields are written through the reference that Heard
    // returns, so they must be set before Snapshot is taken.
    AisTargetSnapshot Target(double bearingDeg, double rangeNm, Motion motion, int targetClass = kClassA,
                             double heardAgoSeconds = 0.0) {
        TrackedTarget& target = tracker.Heard(1001, 100.0 - heardAgoSeconds);
        target.targetClass = targetClass;
        target.hasPosition = true;
        target.position = Navigation::Destination({0, 0}, bearingDeg, rangeNm);
        target.motion = motion;
        return tracker.Snapshot(target, 100.0);
    }
};

} // namespace

TEST(TargetTracker, AlertStatesFollowClosestApproachAndAge) {
    struct Case {
        const char* what;
        double bearing, range;
        Motion motion;
        int targetClass;
        double heardAgo;
        int state;
    };
    // Each row is chosen so that a single rule decides it. Head on, the ships close at 10 + 10 =
    // 20 kn: 5 NM takes 15 minutes and alarms, 8 NM takes 24 and does not. The crossing target is
    // nearest after 18 minutes, inside the time limit, so there only the distance, 6 / sqrt(2) =
    // 4.2 NM, keeps it quiet. The base station would be reached in 6 minutes, so only its class
    // exempts it.
    const Case cases[] = {
        {"head on, closest in 15 min", 0, 5, {180, 10}, kClassA, 0, kAlertDanger},
        {"head on but beyond the 20 min limit", 0, 8, {180, 10}, kClassA, 0, kAlertNone},
        {"crossing clear: CPA 4.2 NM", 90, 6, {270, 10}, kClassA, 0, kAlertNone},
        {"past and opening: CPA behind", 180, 1, {180, 5}, kClassA, 0, kAlertNone},
        {"a base station on the track is no collision", 0, 1, {0, 0}, kClassBaseStation, 0, kAlertNone},
        {"silent for 3 min 10 s: lost, even on a collision course", 0, 5, {180, 10}, kClassA, 190, kAlertLost},
        {"silent for 2 min: still tracked", 90, 6, {270, 10}, kClassA, 120, kAlertNone},
        {"silent for exactly 3 min: not yet lost", 90, 6, {270, 10}, kClassA, 180, kAlertNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Encounter encounter;
        const AisTargetSnapshot record = encounter.Target(c.bearing, c.range, c.motion, c.targetClass, c.heardAgo);
        EXPECT_EQ(record.alertState, c.state);
        // The range must come back as it was placed, also for the targets silent for minutes: a
        // snapshot measures to the last reported position and does not move the target on by its
        // age.
        EXPECT_NEAR(record.rangeNm, c.range, 1e-6);
    }
}

TEST(TargetTracker, RecordsAreBoundedAndTargetsAreDroppedLater) {
    TargetTracker tracker;
    TrackedTarget& target = tracker.Heard(7, 0.0);
    // The tracker's own strings have no length limit; the cut happens when Snapshot fills the
    // fixed fields of the record. Sixty characters are more than the name field holds, and the
    // call sign keeps seven of its eleven.
    target.name = std::string(60, 'N');
    target.callSign = "TOOLONGCALL";
    target.hasPosition = true;
    const AisTargetSnapshot record = tracker.Snapshot(target, 0.0);
    EXPECT_EQ(Name(record), std::string(sizeof record.nameText - 1, 'N')) << "cut, and NUL-terminated";
    EXPECT_EQ(std::string(record.callSignText), "TOOLONG");
    EXPECT_EQ(record.rangeNm, 0.0) << "without own ship nothing is placed";
    EXPECT_EQ(record.bearingDeg, 0.0);

    // A second, younger target shows that Expire judges each by its own age. At 600 the first is
    // exactly 600 s old and stays; at 601 it goes, while the second is only 101 s old.
    tracker.Heard(8, 500.0);
    EXPECT_EQ(tracker.Expire(600.0), 0) << "10 minutes is the limit, not yet passed";
    EXPECT_EQ(tracker.Expire(601.0), 1);
    EXPECT_EQ(tracker.Find(7), nullptr);
    EXPECT_NE(tracker.Find(8), nullptr);
}

TEST(TrafficScenario, ShowsEveryKindOfTargetAndIsDeterministic) {
    OwnShip ownShip;
    TargetTracker tracker;
    TrafficScenario scenario;
    // Start places own ship as well as the targets, so the records can be taken at the very same
    // time without any Advance. The lost target among them must therefore have been given a last
    // report that already lies in the past.
    scenario.Start(1000.0, ownShip, tracker);
    const std::vector<AisTargetSnapshot> records = tracker.Snapshots(1000.0);
    ASSERT_EQ(records.size(), static_cast<std::size_t>(TrafficScenario::kDefaultTargetCount));

    std::set<int> classes, states;
    bool moored = false, padded = false, unknown = false, starboard = false, port = false;
    for (const AisTargetSnapshot& r : records) {
        classes.insert(r.targetClass);
        states.insert(r.alertState);
        // Base stations have no speed either, so they are left out; otherwise one of them would
        // satisfy the check without any vessel lying still.
        moored |= r.targetClass != kClassBaseStation && r.speedKnots == 0.0;
        const std::string name = Name(r);
        // The search comes first because back() on an empty string is undefined: a name in which
        // '@' or a space was found has at least one character. The last character then tells
        // padding from a space between two words.
        padded |= name.find_first_of("@ ") != std::string::npos && (name.back() == '@' || name.back() == ' ');
        unknown |= name == "Unknown";
        starboard |= r.rateOfTurn > 0;
        // The marker for an unknown rate of turn is excluded, so that a target without turn
        // information cannot count as one turning to port.
        port |= r.rateOfTurn < 0 && r.rateOfTurn != kRateOfTurnUnknown;
        // A record has range 0 when the tracker has no own ship, so this also shows that Start
        // handed own ship's place to the tracker.
        EXPECT_GT(r.rangeNm, 0.0) << r.identity;
    }
    EXPECT_TRUE(classes.count(kClassA) && classes.count(kClassB) && classes.count(kClassBaseStation));
    // The sets are compared as a whole: a missing state fails, and so does any state beyond these
    // three.
    EXPECT_EQ(states, (std::set<int>{kAlertNone, kAlertDanger, kAlertLost}));
    EXPECT_TRUE(moored);
    EXPECT_TRUE(padded);
    EXPECT_TRUE(unknown);
    EXPECT_TRUE(starboard);
    EXPECT_TRUE(port);

    OwnShip again;
    TargetTracker second;
    // The second run starts at another time and names the default count explicitly. Identities,
    // ranges and courses must still agree index by index, so neither the clock nor the constructor
    // used may influence the picture or its order.
    TrafficScenario(TrafficScenario::kDefaultTargetCount).Start(5.0, again, second);
    const std::vector<AisTargetSnapshot> repeat = second.Snapshots(5.0);
    ASSERT_EQ(repeat.size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(repeat[i].identity, records[i].identity);
        EXPECT_DOUBLE_EQ(repeat[i].rangeNm, records[i].rangeNm);
        EXPECT_DOUBLE_EQ(repeat[i].courseDeg, records[i].courseDeg);
    }
}

TEST(TrafficScenario, MovesByDeadReckoningAndReportsInTime) {
    OwnShip ownShip;
    TargetTracker tracker;
    TrafficScenario scenario(3000);
    scenario.Start(0.0, ownShip, tracker);
    EXPECT_EQ(scenario.TargetCount(), 3000);
    const GeoPoint start = ownShip.position;

    // A minute in quarter-second steps: own ship makes good 8 kn on 030.
    std::set<int> heard;
    // Quarter seconds are exact in binary, so the sum reaches 60 without drift after 240 steps.
    // Advance returns the targets that reported in that step; the set counts a target once however
    // often it reports.
    for (double t = 0.25; t <= 60.0 + 1e-9; t += 0.25)
        for (const int mmsi : scenario.Advance(t, ownShip, tracker))
            heard.insert(mmsi);
    // 8 kn for one minute is 8 / 60 = 0.133 NM. The tight tolerance demands that the 240 small
    // steps add up to the same distance as a single long one.
    EXPECT_NEAR(Navigation::DistanceNm(start, ownShip.position), 8.0 / 60.0, 1e-9);
    EXPECT_NEAR(Navigation::BearingDeg(start, ownShip.position), 30.0, 0.01);
    EXPECT_GT(heard.size(), 100u);
    EXPECT_LT(heard.size(), 3000u) << "large scenarios report less often";

    // GOLF turns to starboard at 12 (AIS), about 6.4 degrees a minute.
    const TrackedTarget* golf = tracker.Find(244123009);
    ASSERT_NE(golf, nullptr);
    // AIS codes the rate of turn as 4.733 times the square root of degrees per minute, so 12
    // stands for (12 / 4.733) squared = 6.43. The difference is normalised to keep the comparison
    // valid for a course that passes north.
    EXPECT_NEAR(NormaliseDeg(golf->motion.courseDeg - 330.0), 6.43, 0.5);
    // The scenario started at 0, so this last report lies four minutes before it, past the
    // three-minute limit for a lost target. If Advance ever reported this target, the time would
    // change and the scenario would no longer show a lost one.
    EXPECT_EQ(tracker.Find(244123008)->lastHeardSeconds, -240.0) << "FOXTROT stays silent";
}

TEST(AisSentence, SentencesCarryAValidChecksumAndDecodeToTheTarget) {
    TrackedTarget target;
    target.mmsi = 244123001;
    target.hasPosition = true;
    target.position = {53.180167, 5.428433};
    target.motion = {200.5, 12.3};
    target.headingDeg = 201;
    target.rateOfTurn = -12;
    target.name = "NOORD CARDINAL";

    const bool haveDecoder = std::system("command -v gpsdecode >/dev/null 2>&1") == 0;
    const int classes[] = {kClassA, kClassB, kClassBaseStation, kClassAidToNavigation};
    // Paired by index with the classes above: the message type that Encode is expected to choose
    // for each class.
    const int types[] = {1, 18, 4, 21};
    for (int i = 0; i < 4; ++i) {
        target.targetClass = classes[i];
        const std::string sentence = AisSentence::Encode(target);
        SCOPED_TRACE(sentence);
        // Searching backwards from position 0 can match only at the start, so this is a test for
        // the prefix.
        ASSERT_EQ(sentence.rfind("!AIVDM,1,1,,A,", 0), 0u);
        const std::size_t star = sentence.find('*');
        ASSERT_NE(star, std::string::npos);
        // The checksum covers what stands between '!' and '*', both excluded. Comparing everything
        // after the star also shows that Encode adds no line ending, which is why one is appended
        // when the file is written below.
        EXPECT_EQ(sentence.substr(star + 1), AisSentence::Checksum(sentence.substr(1, star - 1)));

        // gpsd's own decoder is the independent judge, when it is installed.
        testing_support::TempFolder folder;
        testing_support::WriteFile(folder.File("in.nmea"), sentence + "\r\n");
        const std::string command = "gpsdecode < " + folder.File("in.nmea") + " 2>/dev/null";
        FILE* pipe = popen(command.c_str(), "r");
        std::string json;
        if (pipe != nullptr) {
            char buffer[1024];
            // The output is read to its end before the pipe is closed, so the decoder is not cut
            // off while writing and the JSON is complete however many buffers it takes.
            while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
                json += buffer;
            pclose(pipe);
        }
        if (!haveDecoder)
            continue; // no gpsdecode here: the checksum check above stands alone
        ASSERT_FALSE(json.empty()) << "gpsdecode rejected the sentence";
        // The comma after the number matters: without it, type 1 would also be found in a record
        // of type 18.
        EXPECT_NE(json.find("\"type\":" + std::to_string(types[i]) + ","), std::string::npos) << json;
        EXPECT_NE(json.find("\"mmsi\":244123001"), std::string::npos) << json;
        // Only the leading digits are compared, because the message carries the position in steps
        // of 1/600000 degree and the last decimals may differ from the value set above.
        EXPECT_NE(json.find("\"lat\":53.180"), std::string::npos) << json;
        EXPECT_NE(json.find("\"lon\":5.428"), std::string::npos) << json;
        if (types[i] == 1) {
            EXPECT_NE(json.find("\"speed\":12.3"), std::string::npos) << json;
        }
        // Of the four messages only type 21 has a name field; a vessel's name travels in messages
        // of its own.
        if (types[i] == 21) {
            EXPECT_NE(json.find("NOORD CARDINAL"), std::string::npos) << json;
        }
    }
}

TEST(GpsdSource, AisRecordsBecomeTargetsWithNotAvailableValuesHandled) {
    TargetTracker tracker;
    ais_t ais;

    // The message bodies in ais_t share one union, so bytes left from one type would be read as
    // fields of another. Clearing the record before each new type makes every field that is not
    // set a plain zero.
    std::memset(&ais, 0, sizeof ais);
    ais.type = 1;
    ais.mmsi = 244000001;
    ais.type1.lat = static_cast<int>(53.5 * AIS_LATLON_DIV);
    ais.type1.lon = static_cast<int>(5.25 * AIS_LATLON_DIV);
    // The fields hold the raw integers of the message: speed and course in tenths, so 123 is 12.3
    // kn and 2005 is 200.5 degrees, and the position in units of 1/AIS_LATLON_DIV degree.
    ais.type1.speed = 123;
    ais.type1.course = 2005;
    ais.type1.heading = 201;
    ais.type1.turn = -20;
    EXPECT_EQ(GpsdSource::ApplyAis(ais, 1.0, tracker), 244000001);
    const TrackedTarget* a = tracker.Find(244000001);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->targetClass, kClassA);
    EXPECT_DOUBLE_EQ(a->position.latDeg, 53.5);
    EXPECT_DOUBLE_EQ(a->position.lonDeg, 5.25);
    EXPECT_DOUBLE_EQ(a->motion.speedKnots, 12.3);
    EXPECT_DOUBLE_EQ(a->motion.courseDeg, 200.5);
    EXPECT_EQ(a->rateOfTurn, -20);
    EXPECT_EQ(a->name, "Unknown") << "until static data arrives";

    // Every field "not available": no position, no motion, no turn information.
    ais.mmsi = 244000002;
    // These are the values by which AIS says "not available": latitude 91, longitude 181, speed
    // 1023, course 3600 and heading 511. Taken as numbers they would give a target off the globe
    // at 102.3 kn.
    ais.type1.lat = static_cast<int>(91 * AIS_LATLON_DIV);
    ais.type1.lon = static_cast<int>(181 * AIS_LATLON_DIV);
    ais.type1.speed = 1023;
    ais.type1.course = 3600;
    ais.type1.heading = 511;
    ais.type1.turn = 128;
    GpsdSource::ApplyAis(ais, 1.0, tracker);
    const TrackedTarget* na = tracker.Find(244000002);
    EXPECT_FALSE(na->hasPosition);
    EXPECT_EQ(na->motion.speedKnots, 0.0);
    EXPECT_TRUE(std::isnan(na->motion.courseDeg)) << "a course not available is no course north";
    EXPECT_EQ(na->rateOfTurn, kRateOfTurnUnknown);
    // Both ends are tried, since 128 and -128 must each come out as the one unknown marker. The
    // target exists already, so this also covers a second report for it.
    ais.type1.turn = -128;
    GpsdSource::ApplyAis(ais, 1.0, tracker);
    EXPECT_EQ(tracker.Find(244000002)->rateOfTurn, kRateOfTurnUnknown);

    // Static data names the class A target; a name filling its whole field without a NUL is copied bounded,
    // padding and all, for the plug-in to trim.
    std::memset(&ais, 0, sizeof ais);
    ais.type = 5;
    ais.mmsi = 244000001;
    std::memset(ais.type5.shipname, '@', sizeof ais.type5.shipname);
    std::memcpy(ais.type5.shipname, "ZEEHOND", 7);
    GpsdSource::ApplyAis(ais, 2.0, tracker);
    // The name is as long as the whole field: 7 letters and the rest '@'. A copy that looked for a
    // NUL would run on past the field, and one that trimmed would come out shorter.
    EXPECT_EQ(tracker.Find(244000001)->name, "ZEEHOND" + std::string(sizeof ais.type5.shipname - 7, '@'));

    std::memset(&ais, 0, sizeof ais);
    ais.type = 4;
    ais.mmsi = 2442000;
    ais.type4.lat = static_cast<int>(53.2 * AIS_LATLON_DIV);
    ais.type4.lon = static_cast<int>(5.4 * AIS_LATLON_DIV);
    GpsdSource::ApplyAis(ais, 2.0, tracker);
    EXPECT_EQ(tracker.Find(2442000)->targetClass, kClassBaseStation);

    // Class B: position from 18, the name from part A of 24; part B leaves it alone.
    std::memset(&ais, 0, sizeof ais);
    ais.type = 18;
    ais.mmsi = 244000003;
    ais.type18.lat = static_cast<int>(53.3 * AIS_LATLON_DIV);
    ais.type18.lon = static_cast<int>(5.3 * AIS_LATLON_DIV);
    ais.type18.speed = 50;
    ais.type18.course = 900;
    ais.type18.heading = 511;
    GpsdSource::ApplyAis(ais, 3.0, tracker);
    std::memset(&ais, 0, sizeof ais);
    ais.type = 24;
    ais.mmsi = 244000003;
    ais.type24.part = ais.type24.part_a;
    std::strcpy(ais.type24.shipname, "BLUE HERON   ");
    GpsdSource::ApplyAis(ais, 3.0, tracker);
    ais.type24.part = ais.type24.part_b;
    // Part B carries no name, so the field is emptied here. If the name were applied regardless of
    // the part, the one learned from part A would be overwritten and the check below would fail.
    std::memset(ais.type24.shipname, 0, sizeof ais.type24.shipname);
    std::strcpy(ais.type24.callsign, "PD1234");
    GpsdSource::ApplyAis(ais, 3.0, tracker);
    const TrackedTarget* b = tracker.Find(244000003);
    EXPECT_EQ(b->targetClass, kClassB);
    EXPECT_EQ(b->name, "BLUE HERON   ");
    EXPECT_EQ(b->callSign, "PD1234");
    // A class B position report has no rate of turn, which must become unknown and not 0, since 0
    // would claim a steady course.
    EXPECT_EQ(b->rateOfTurn, kRateOfTurnUnknown);
    EXPECT_DOUBLE_EQ(b->motion.courseDeg, 90.0);

    std::memset(&ais, 0, sizeof ais);
    ais.type = 8; // binary broadcast: nothing about a target's position or name
    ais.mmsi = 244000009;
    // The result 0 stands for "no target touched", and the tracker must not have made an entry for
    // the MMSI either.
    EXPECT_EQ(GpsdSource::ApplyAis(ais, 4.0, tracker), 0);
    EXPECT_EQ(tracker.Find(244000009), nullptr);
}

// The lines a gpsd server sends, each applied as a poll does to own ship and the targets.
class GpsdReports {
public:
    OwnShip ownShip;
    TargetTracker tracker;

    // The batch is new for each call and so describes this one line, while the source, own ship
    // and the tracker carry their state on. A test that needs a clean history needs a new object.
    GpsdSource::Batch Receive(std::string line, double nowSeconds) {
        GpsdSource::Batch batch;
        m_source.ApplyLine(line, nowSeconds, ownShip, tracker, batch);
        return batch;
    }

private:
    GpsdSource m_source;
};

TEST(GpsdSource, ReportsAsGpsdSendsThemBecomeOwnShipAndTargets) {
    GpsdReports gpsd;
    EXPECT_FALSE(
        gpsd.Receive(R"({"class":"VERSION","release":"3.22","proto_major":3,"proto_minor":14})", 1.0).ownShipChanged);
    // Without a 2D fix the position is not one.
    EXPECT_FALSE(gpsd.Receive(R"({"class":"TPV","mode":1,"lat":10.0,"lon":10.0})", 1.0).ownShipChanged);
    EXPECT_FALSE(gpsd.ownShip.hasFix);

    const GpsdSource::Batch fix =
        gpsd.Receive(R"({"class":"TPV","mode":3,"lat":53.180209,"lon":5.428429,"track":90.0,"speed":2.572})", 1.0);
    EXPECT_TRUE(fix.ownShipChanged);
    EXPECT_TRUE(fix.reported.empty());
    ASSERT_TRUE(gpsd.ownShip.hasFix);
    EXPECT_DOUBLE_EQ(gpsd.ownShip.position.latDeg, 53.180209);
    EXPECT_DOUBLE_EQ(gpsd.ownShip.motion.courseDeg, 90.0);
    // TPV gives the speed in metres per second: 2.572 * 3600 / 1852 = 4.9996 kn, hence the
    // tolerance of 0.001.
    EXPECT_NEAR(gpsd.ownShip.motion.speedKnots, 5.0, 0.001);
    ASSERT_TRUE(gpsd.tracker.HasOwnShip());
    // A fix without a track keeps the course.
    gpsd.Receive(R"({"class":"TPV","mode":2,"lat":53.2,"lon":5.4})", 2.0);
    EXPECT_DOUBLE_EQ(gpsd.ownShip.position.latDeg, 53.2);
    EXPECT_DOUBLE_EQ(gpsd.ownShip.motion.courseDeg, 90.0);

    // Positions in 1/600000 degree and speeds in tenths of a knot, as gpsd sends them unscaled.
    const GpsdSource::Batch position =
        gpsd.Receive(R"({"class":"AIS","type":1,"mmsi":244000111,"scaled":false,"status":0,"turn":-20,"speed":90,)"
                     R"("lon":3270000,"lat":31920000,"course":2700,"heading":271})",
                     3.0);
    EXPECT_FALSE(position.ownShipChanged);
    ASSERT_EQ(position.reported, std::vector<int>{244000111});
    const TrackedTarget* const a = gpsd.tracker.Find(244000111);
    ASSERT_NE(a, nullptr);
    // 31920000 / 600000 = 53.2 and 3270000 / 600000 = 5.45; the speed of 90 tenths is 9 kn and the
    // course of 2700 tenths is 270 degrees.
    EXPECT_DOUBLE_EQ(a->position.latDeg, 53.2);
    EXPECT_DOUBLE_EQ(a->position.lonDeg, 5.45);
    EXPECT_DOUBLE_EQ(a->motion.speedKnots, 9.0);
    EXPECT_DOUBLE_EQ(a->motion.courseDeg, 270.0);
    EXPECT_EQ(a->headingDeg, 271.0);
    EXPECT_EQ(a->rateOfTurn, -20);
    gpsd.Receive(R"({"class":"AIS","type":5,"mmsi":244000111,"scaled":false,"callsign":"PD1234",)"
                 R"("shipname":"ALPHA"})",
                 4.0);
    // Read through the pointer fetched before the static report: the tracker must fill in the
    // entry it has, not replace it by another.
    EXPECT_EQ(a->name, "ALPHA");
    EXPECT_EQ(a->callSign, "PD1234");

    struct Case {
        const char* line;
        int mmsi;
        int targetClass;
        const char* name;
    };
    // The order counts. The type 24 line has no position, so the position check below holds for it
    // only because the type 18 line before it placed the same MMSI. The type 19 line has speed,
    // course and heading not available and must still give a placed target.
    const Case cases[] = {
        {R"({"class":"AIS","type":4,"mmsi":2442999,"scaled":false,"lon":3255000,"lat":31915000})", 2442999,
         kClassBaseStation, "Unknown"},
        {R"({"class":"AIS","type":18,"mmsi":244000222,"scaled":false,"speed":52,"lon":3262000,"lat":31900000,)"
         R"("course":3600,"heading":120})",
         244000222, kClassB, "Unknown"},
        {R"({"class":"AIS","type":24,"mmsi":244000222,"scaled":false,"shipname":"BRAVO"})", 244000222, kClassB,
         "BRAVO"},
        {R"({"class":"AIS","type":19,"mmsi":244000333,"scaled":false,"speed":1023,"lon":3250000,)"
         R"("lat":31930000,"course":3600,"heading":511,"shipname":"CHARLIE"})",
         244000333, kClassB, "CHARLIE"},
        {R"({"class":"AIS","type":21,"mmsi":992446001,"scaled":false,"aid_type":1,"name":"HARLINGEN WEST",)"
         R"("lon":3240000,"lat":31910000})",
         992446001, kClassAidToNavigation, "HARLINGEN WEST"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(gpsd.Receive(c.line, 5.0).reported, std::vector<int>{c.mmsi});
        const TrackedTarget* const target = gpsd.tracker.Find(c.mmsi);
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->targetClass, c.targetClass);
        EXPECT_EQ(target->name, c.name);
        EXPECT_TRUE(target->hasPosition);
    }
    // The five are the class A target from above and the four different MMSIs of the table, where
    // 244000222 stands twice but is one target.
    EXPECT_EQ(gpsd.tracker.Targets().size(), 5u);
}

// What a broken or hostile server may send: nothing of it becomes a target or moves own ship, and what was
// known before stays.
TEST(GpsdSource, ReportsThatAreNoneChangeNothing) {
    GpsdReports gpsd;
    // A known fix comes first, with a latitude that none of the lines below uses, so that a
    // position taken from any of them would show at the end.
    gpsd.Receive(R"({"class":"TPV","mode":3,"lat":53.1,"lon":5.4,"track":45.0,"speed":1.0})", 1.0);
    // Several identities are chosen around number limits. 4294967295 and 99999999999 do not fit a
    // signed 32-bit integer, but 2147483647 and 1000000000 do, so a test for overflow alone would
    // let these two through; an MMSI has at most nine digits.
    const std::string lines[] = {
        "",
        "not json at all",
        R"({"class":"AIS","type":1)",
        R"({"class":"AIS","type":1,"mmsi":0,"scaled":false,"lat":31920000,"lon":3270000})",
        R"({"class":"AIS","type":1,"mmsi":4294967295,"scaled":false,"lat":31920000,"lon":3270000})",
        // Ten digits: no MMSI, whatever number libgps makes of it on the machine.
        R"({"class":"AIS","type":1,"mmsi":1000000000,"scaled":false,"lat":31920000,"lon":3270000})",
        R"({"class":"AIS","type":1,"mmsi":2147483647,"scaled":false,"lat":31920000,"lon":3270000})",
        R"({"class":"AIS","type":1,"mmsi":99999999999,"scaled":false,"lat":31920000,"lon":3270000})",
        R"({"class":"AIS","type":8,"mmsi":244000009,"scaled":false})",
        R"({"class":"TPV","mode":3,"lat":"nan","lon":5.0})",
        R"({"class":"TPV","mode":0,"lat":10.0,"lon":10.0})",
        R"({"class":"ERROR","message":"unrecognized request"})",
        R"({"class":"TPV","mode":3,"lat":53.2,"lon":)",
        // libgps 3.22 parsed each of these forever.
        R"({"class":"TPV","mode":1}X{"class":"TPV","mode":3,"lat":53.2,"lon":5.5})",
        R"({"class":"TPV","bad":1}X"class":"TPV")",
        R"({"class":"TPV","mode":[},"class":"TPV"})",
        R"({"class":"SKY","satellites":[{"PRN":1}]}X"class":"TPV")",
        // Not fixes or AIS: of no use to the host, and nested classes are what libgps looped on.
        R"({"class":"DEVICES","devices":[{"class":"DEVICE","path":"/dev/ttyUSB0"}]})",
        R"({"class":"POLL","tpv":[{"class":"TPV","mode":3,"lat":53.2,"lon":5.5}]})",
        R"( {"class":"TPV","mode":3,"lat":53.2,"lon":5.5})",
        // Read only in part: libgps keeps the position it read before a key it does not know whose value is an
        // object or array, a value of the wrong type, or an array nested deeper than it reads.
        R"({"class":"TPV","mode":3,"lat":53.2,"lon":5.5,"unknown":{"a":1}})",
        R"({"class":"TPV","mode":3,"lat":53.2,"lon":5.5,"unknown":[1,2]})",
        R"({"class":"TPV","mode":3,"lat":53.2,"lon":5.5,"track":"east"})",
        R"({"class":"TPV","mode":3,"lat":53.2,"lon":5.5,"track":)" + std::string(5000, '[') + std::string(5000, ']') +
            "}",
    };
    for (const std::string& line : lines) {
        // The trace is cut because the last line is over 10000 characters long. All lines go to
        // the same source, so an effect of one that shows only with a later line is caught too.
        SCOPED_TRACE(line.substr(0, 80));
        const GpsdSource::Batch batch = gpsd.Receive(line, 2.0);
        EXPECT_TRUE(batch.reported.empty());
        EXPECT_FALSE(batch.ownShipChanged);
    }
    EXPECT_TRUE(gpsd.tracker.Targets().empty());
    EXPECT_DOUBLE_EQ(gpsd.ownShip.position.latDeg, 53.1);
    EXPECT_DOUBLE_EQ(gpsd.ownShip.motion.courseDeg, 45.0);
}

// Lines that libgps reads only in part: what it leaves unread must not come from the message before. This one it
// takes for type 24 with the course of type 1 (3600) as its part number, a value outside the part's enumeration
// (undefined behaviour, caught by the sanitizer build).
TEST(GpsdSource, AReportReadInPartTakesNothingFromTheOneBefore) {
    GpsdReports gpsd;
    gpsd.Receive(R"({"class":"AIS","type":1,"mmsi":244000111,"scaled":false,"speed":1023,"course":3600,)"
                 R"("heading":511,"lat":31920000,"lon":3270000})",
                 1.0);
    gpsd.Receive(R"({"class":"AIS","type":5,"mmsi":244000111,"scaled":false,"callsign":"PD1234","shipname":"ALPHA"})",
                 1.0);
    EXPECT_EQ(gpsd.Receive(R"({"class":"AIS","type"24,"mmsi"2"type":1,)", 2.0).reported, std::vector<int>{2});
    // The unknown key comes after type and MMSI, so the target is reported, but the line gives no
    // name. Name and call sign must therefore stay at their defaults instead of showing ALPHA and
    // PD1234 from the type 5 report.
    EXPECT_EQ(gpsd.Receive(R"({"class":"AIS","type":24,"mmsi":244000222,"scaled":false,"bogus":1})", 2.0).reported,
              std::vector<int>{244000222});
    const TrackedTarget* const b = gpsd.tracker.Find(244000222);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->name, "Unknown");
    EXPECT_EQ(b->callSign, "");
    EXPECT_EQ(gpsd.tracker.Find(244000111)->name, "ALPHA");
}

TEST(GpsdSource, Addresses) {
    struct Case {
        const char* text;
        bool ok;
        const char* host;
        const char* port;
    };
    // A missing port falls back to 2947, but an empty one after a colon is refused, as are 70000,
    // which exceeds 65535, and digits followed by letters. The brackets separate the colons of an
    // IPv6 address from the port and are not part of the host.
    const Case cases[] = {
        {"localhost:2947", true, "localhost", "2947"},
        {"127.0.0.1:40001", true, "127.0.0.1", "40001"},
        {"gpsbox", true, "gpsbox", "2947"},
        {"[::1]:3000", true, "::1", "3000"},
        {":2947", false, "", ""},
        {"host:", false, "", ""},
        {"host:70000", false, "", ""},
        {"host:12ab", false, "", ""},
        {"", false, "", ""},
        {"[::1", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string host = "-", port = "-";
        EXPECT_EQ(GpsdSource::ParseAddress(c.text, &host, &port), c.ok);
        if (c.ok) {
            EXPECT_EQ(host, c.host);
            EXPECT_EQ(port, c.port);
        }
    }
}

// Own ship's transponder is heard back as !AIVDO: the MMSI of its first fragment is own ship's, taken from any
// talker, and nothing else names one.
TEST(GpsdSource, OwnShipsOwnReportNamesItsIdentityAndIsNoTarget) {
    struct Case {
        const char* sentence;
        int mmsi;
    };
    // The MMSI is the 30 bits after a 6-bit type and a 2-bit repeat count, so 38 bits or seven
    // characters are needed; "13`dUK" has six, which is 36 bits. In "13`dUKh" the characters stand
    // for 1, 3, 40, 44, 37, 27 and 48. The last four bits of the second, all of the next four and
    // the top two of the seventh give 244000111.
    const Case cases[] = {
        {"!AIVDO,1,1,,,B3`hBQh0086=Ui7VpAsQ3wsUoP06,0*41", 244060807}, // Harlingen 2014's own report
        {"!ABVDO,1,1,,A,13`dUKh01@PFpn0NW>`1hQJ00000,0*18", 244000111},
        {"!AIVDO,2,1,1,A,53`dUKh0006u0A<d001<d59Ht0000000000000167PD5540H0<R0DS2CQiCP,0*1A", 244000111},
        {"!AIVDM,1,1,,A,13aDPt@00tPFbWdNWmbW25`00000,0*40", 244654321},
        {"!AIVDO,2,2,1,A,00000000000,2*27", 0},      // a later fragment names nobody
        {"!AIVDO,1,1,,A,13`dUK,0*18", 0},            // too short for an MMSI
        {"!AIVDO,1,1,,A,13`dUZh01@PFpn0NW,0*18", 0}, // 'Z' is no six-bit character
        {"!AIVDO,1,1,,A,1000000000000000,0*00", 0},  // MMSI 0
        {"$GPRMC,120000.00,A,5330.0000,N,00500.0000,E,8.0,45.0,251226,,,A*64", 0},
        {"!AIVDO", 0},
        {"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentence);
        // The function only reads the identity, for !AIVDM as for !AIVDO. Whether it is own ship's
        // is decided when a line is applied, as the rest of this test shows.
        EXPECT_EQ(GpsdSource::SentenceIdentity(c.sentence), c.mmsi);
    }

    // As gpsd hands them on: the sentence, then the report made of it.
    GpsdReports gpsd;
    const std::string other =
        R"({"class":"AIS","type":1,"mmsi":244654321,"scaled":false,"lon":3000000,"lat":32100000})";
    const std::string own = R"({"class":"AIS","type":1,"mmsi":244000111,"scaled":false,"lon":3000000,"lat":32100000})";
    EXPECT_EQ(gpsd.Receive(own, 1.0).reported, std::vector<int>{244000111}) << "not known as own ship's yet";
    EXPECT_EQ(gpsd.Receive(other, 1.0).reported, std::vector<int>{244654321});
    // This sentence carries the MMSI that was just accepted as a target. Learning it must do two
    // things: remove the existing target, and keep later reports of that MMSI from making it
    // again.
    EXPECT_EQ(gpsd.Receive("!AIVDO,1,1,,A,13`dUKh01@PFpn0NW>`1hQJ00000,0*18", 2.0).ownIdentity, 244000111);
    EXPECT_EQ(gpsd.tracker.Find(244000111), nullptr) << "forgotten as a target once known as own ship";
    EXPECT_TRUE(gpsd.Receive(own, 2.0).reported.empty());
    EXPECT_EQ(gpsd.tracker.Find(244000111), nullptr);
    EXPECT_EQ(gpsd.tracker.Targets().size(), 1u);
    // Own ship's report heard through another station (!AIVDM) is still own ship's.
    gpsd.Receive("!AIVDM,1,1,,A,13`dUKh01@PFpn0NW>`1hQJ00000,0*18", 3.0);
    EXPECT_TRUE(gpsd.Receive(own, 3.0).reported.empty());

    // From the settings, the same.
    TargetTracker tracker;
    // The target is heard first, so that adding the identity has something to remove; adding it to
    // an empty tracker would not show that.
    tracker.Heard(244123456, 1.0);
    tracker.AddOwnIdentity(244123456);
    EXPECT_TRUE(tracker.Targets().empty());
    EXPECT_TRUE(tracker.IsOwnIdentity(244123456));
}

// gpsd fills a fix's course from a compass heading where the receiver's RMC has none: once gpsd hands on the
// sentences, a fix's course is own course over ground only when an RMC or VTG since the fix before carried one.
TEST(GpsdSource, OnlyACourseTheReceiverSentIsACourseOverGround) {
    const std::string withCourse = "$GPRMC,120000.00,A,5330.0000,N,00500.0000,E,8.0,180.0,251226,,,A*54";
    const std::string withoutCourse = "$GPRMC,120000.00,A,5330.0000,N,00500.0000,E,8.0,,251226,,,A*7B";
    const std::string vtgCourse = "$GPVTG,180.0,T,,M,8.0,N,14.8,K,A*00";
    const std::string vtgNone = "$GPVTG,,T,,M,8.0,N,14.8,K,A*00";
    const std::string heading = "$HCHDG,90.0,,,,*7B";
    const std::string gga = "$GPGGA,120000.00,5330.0000,N,00500.0000,E,1,08,1.0,1.0,M,40.0,M,,*63";
    // What gpsd 3.22 sends after them: the heading less its variation as the track.
    const std::string fix = R"({"class":"TPV","mode":3,"lat":53.5,"lon":5.0,"track":88.561,"speed":4.116})";
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        bool courseKnown;
    };
    // Any sentence, even a heading or GGA, shows that this server hands sentences on; from then on
    // the track of a fix needs a course from RMC or VTG. One of the two is enough, and an empty
    // field in the other does not cancel it. Without a new one since the last fix, the earlier
    // answer stands, whether it was yes or no.
    const Case cases[] = {
        {"a server that sends no sentences: the course as it comes", {fix}, true},
        {"RMC without a course, a compass heading", {gga, heading, withoutCourse, fix}, false},
        {"a compass heading before the first RMC", {heading, gga, fix}, false},
        {"RMC with a course", {heading, withCourse, fix}, true},
        {"VTG with a course, RMC without", {withoutCourse, vtgCourse, fix}, true},
        {"RMC with a course, VTG without", {withCourse, vtgNone, fix}, true},
        {"no RMC since the last fix: the last one counts", {withCourse, fix, gga, fix}, true},
        {"no RMC since the last fix, the last without a course", {withoutCourse, fix, gga, fix}, false},
        {"the course stops coming", {withCourse, fix, withoutCourse, fix}, true}, // kept 10 s, then unknown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new object for each case, because the source remembers that sentences came and whether
        // they had a course; the first case would fail with a source that had already seen one.
        GpsdReports gpsd;
        for (const std::string& line : c.lines)
            gpsd.Receive(line, 1.0);
        ASSERT_TRUE(gpsd.ownShip.hasFix);
        EXPECT_EQ(gpsd.ownShip.courseKnown, c.courseKnown);
        // The tracker holds own ship's motion for its own reckoning and must agree with own ship:
        // an unknown course is NaN there, not the compass heading and not north.
        EXPECT_EQ(std::isnan(gpsd.tracker.OwnMotion().courseDeg), !c.courseKnown);
    }
    // A course that is not sent again ages out as any course does.
    GpsdReports gpsd;
    for (const std::string& line : {withCourse, fix, withoutCourse})
        gpsd.Receive(line, 1.0);
    // This fix arrives one second past the timeout and still has a track, but the last RMC had no
    // course. It must not renew the age of the old course, or the course would stay known for as
    // long as fixes come in.
    gpsd.Receive(fix, 1.0 + OwnShip::kMotionTimeoutSeconds + 1.0);
    gpsd.ownShip.Age(1.0 + OwnShip::kMotionTimeoutSeconds + 1.0);
    EXPECT_FALSE(gpsd.ownShip.courseKnown);
}
