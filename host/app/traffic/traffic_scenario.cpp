// SPDX-License-Identifier: GPL-2.0-or-later
// The built-in traffic scenario.
#include "traffic_scenario.h"
#include "host/compass_degrees.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Simulates AIS traffic around own ship. Start places own ship, builds the list of vessels and
// enters them in the tracker; Advance then moves own ship and the vessels on by the time elapsed
// and passes on the reports that fell due. The true state of a vessel is kept apart from its
// record in the tracker, which changes only when the vessel reports, so between reports the
// tracker holds an ageing position. Start has to run before Advance, on the same clock, because it
// sets the time that Advance measures from.
constexpr double kSecondsPerHour = 3600.0;
constexpr double kSecondsPerMinute = 60.0;
// Step of the integration of turning vessels, seconds.
constexpr double kTurnStepSeconds = 1.0;
// Every report makes the plug-in fetch the whole list; beyond this rate large scenarios report less often.
constexpr double kMaxReportsPerSecond = 50.0;
// How long before the start the lost target was last heard.
constexpr double kLostSinceSeconds = 240.0;
constexpr double kCollisionMinutes = 12.0;
// With 12 minutes to go, this miss lies inside the default alarm limits of 0.5 NM and 20 minutes,
// so ECHO qualifies for an alarm from the start.
constexpr double kCollisionMissNm = 0.1;

// Turn rate in degrees per minute from the AIS rate-of-turn value (ITU-R M.1371: ROT = 4.733 sqrt(rate)).
double DegreesPerMinute(int rateOfTurn) {
    // The unknown marker must be caught before the formula, which would otherwise turn it into a
    // real rate.
    if (rateOfTurn == kRateOfTurnUnknown || rateOfTurn == 0)
        return 0.0;
    // Inverts the formula: a value of 12 gives 12 / 4.733 = 2.535, squared about 6.4 degrees per
    // minute.
    const double root = rateOfTurn / 4.733;
    // Squaring loses the sign, so it is put back; a negative rate makes the course decrease in
    // Advance.
    return rateOfTurn > 0 ? root * root : -root * root;
}

// A small deterministic generator, so that the same count always gives the same traffic on every machine.
class Generator {
public:
    double Uniform(double low, double high) {
        // Unsigned arithmetic wraps modulo 2^64 by definition, and the generator relies on that.
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        // The shift keeps the top 53 bits, as many as a double holds exactly, so the quotient is
        // at least 0 and below 1.
        const double unit = static_cast<double>(m_state >> 11) / 9007199254740992.0; // 2^53
        return low + (high - low) * unit;
    }
    // Truncation gives 0 to count - 1; the min guards against a product that rounds up to count
    // itself. The count must be positive: 0 would give -1.
    int Index(int count) { return std::min(count - 1, static_cast<int>(Uniform(0.0, count))); }

private:
    // The seed is fixed and AddGenerated makes a new generator each time, so a restart begins the
    // same sequence again.
    std::uint64_t m_state = 0x5ca1ab1eULL;
};

const char* const kNames[] = {"NORDKAPP",  "AMELAND",      "WADDENZEE",     "LIBERTY STAR", "MARE NOSTRUM",
                              "ZEEHOND",   "HARLINGEN",    "KROONVOGEL",    "TERSCHELLING", "BLUE HERON",
                              "STORM BAY", "VLIELAND",     "OOSTERSCHELDE", "PILOT 7",      "SKARVEN",
                              "POLARIS",   "NOORDERLICHT", "DOGGERSBANK",   "ALBATROS",     "MORGENSTER"};
const char* const kPaddings[] = {"", "@@@", "   ", "@ @", "@@@@@@@@"};

} // namespace

// A negative count becomes 0, which still leaves the fixed cast, because Start adds that whatever
// the count.
TrafficScenario::TrafficScenario(int targetCount) : m_targetCount(std::max(0, targetCount)) {}

// Appends eleven vessels: ten from the table, then ECHO, whose position is worked out backwards
// from a meeting point. Own ship must already have its position and motion, since the whole cast
// is placed relative to them.
void TrafficScenario::AddCast(const OwnShip& ownShip) {
    // Range and bearing are from own ship at the start. The rate of turn is the coded AIS value,
    // not degrees per minute.
    struct CastMember {
        int mmsi;
        int targetClass;
        const char* name;
        double rangeNm;
        double bearingDeg;
        double courseDeg;
        double speedKnots;
        int rateOfTurn;
        int navStatus;
    };
    // The fixed cast shows every kind of target the radar view distinguishes.
    static const CastMember kCast[] = {
        {244123001, kClassA, "ALPHA@@ ", 3.0, 60.0, 200.0, 12.0, 0, 0},
        {244123002, kClassB, "BRAVO   ", 2.0, 300.0, 90.0, 6.0, kRateOfTurnUnknown, 15},
        {244123003, kClassB, "Unknown", 1.5, 160.0, 340.0, 5.0, kRateOfTurnUnknown, 15},
        {244123004, kClassA, "CHARLIE@@@@@", 2.5, 110.0, 0.0, 0.0, 0, 5},
        {244123005, kClassB, "DELTA", 3.2, 250.0, 45.0, 0.0, kRateOfTurnUnknown, 15},
        {2442000, kClassBaseStation, "Unknown", 3.5, 20.0, 0.0, 0.0, kRateOfTurnUnknown, 15},
        {992446001, kClassAidToNavigation, "NOORD CARDINAL", 1.8, 215.0, 0.0, 0.0, kRateOfTurnUnknown, 15},
        {244123008, kClassA, "FOXTROT", 2.2, 340.0, 120.0, 9.0, 0, 0},
        {244123009, kClassA, "GOLF @@", 2.8, 80.0, 330.0, 10.0, 12, 0},
        {244123010, kClassA, "HOTEL", 1.2, 230.0, 150.0, 8.0, -12, 0},
    };
    for (const CastMember& member : kCast) {
        Vessel vessel;
        TrackedTarget& truth = vessel.truth;
        truth.mmsi = member.mmsi;
        truth.targetClass = member.targetClass;
        // Padding in the table's names is kept on purpose, so that the code which strips it has
        // something to work on.
        truth.name = member.name;
        truth.hasPosition = true;
        truth.position = Navigation::Destination(ownShip.position, member.bearingDeg, member.rangeNm);
        truth.motion.courseDeg = member.courseDeg;
        truth.motion.speedKnots = member.speedKnots;
        truth.headingDeg = member.courseDeg;
        truth.rateOfTurn = member.rateOfTurn;
        truth.navStatus = member.navStatus;
        // FOXTROT is the lost target. Start stamps it 240 s back, already past the default lost
        // limit of 180 s, and Advance never reports it, so it reaches the default drop limit of
        // 600 s after 360 s more.
        vessel.silent = member.mmsi == 244123008;
        m_vessels.push_back(vessel);
    }

    // ECHO is on a collision course: it will be 0.1 NM from own ship's track in 12 minutes.
    Vessel echo;
    TrackedTarget& truth = echo.truth;
    truth.mmsi = 244123006;
    truth.targetClass = kClassA;
    truth.name = "ECHO";
    truth.hasPosition = true;
    truth.motion.courseDeg = NormaliseDeg(ownShip.motion.courseDeg + 250.0);
    truth.motion.speedKnots = 11.0;
    truth.headingDeg = truth.motion.courseDeg;
    truth.rateOfTurn = 0;
    truth.navStatus = 0;
    const double hours = kCollisionMinutes / kSecondsPerMinute;
    // At 8 knots own ship covers 1.6 NM in 0.2 hours; the meeting point lies 0.1 NM to starboard
    // of where it will then be.
    const GeoPoint meeting = Navigation::Destination(
        Navigation::Destination(ownShip.position, ownShip.motion.courseDeg, ownShip.motion.speedKnots * hours),
        ownShip.motion.courseDeg + 90.0, kCollisionMissNm);
    // Runs ECHO back along its reciprocal course, 11 * 0.2 = 2.2 NM from the meeting point. The
    // encounter holds only while both keep course and speed.
    truth.position = Navigation::Destination(meeting, truth.motion.courseDeg + 180.0, truth.motion.speedKnots * hours);
    m_vessels.push_back(echo);
}

void TrafficScenario::AddGenerated(int count, const OwnShip& ownShip) {
    Generator random;
    for (int i = 0; i < count; ++i) {
        Vessel vessel;
        TrackedTarget& truth = vessel.truth;
        truth.mmsi = 245000000 + i;
        truth.targetClass = random.Uniform(0.0, 1.0) < 0.7 ? kClassA : kClassB;
        // One draw after the other, the padding first: within one expression C++ leaves their order open, and
        // machines took them in different orders. This one is the order the committed pictures were made in.
        const int padding = random.Index(std::size(kPaddings));
        const int name = random.Index(std::size(kNames));
        truth.name = std::string(kNames[name]) + kPaddings[padding];
        truth.hasPosition = true;
        // Spread over the whole default display, a few beyond it.
        const double range = 0.4 + 7.0 * std::sqrt(random.Uniform(0.0, 1.0));
        truth.position = Navigation::Destination(ownShip.position, random.Uniform(0.5, 359.5), range);
        truth.motion.courseDeg = random.Uniform(0.0, 360.0);
        const bool moored = random.Uniform(0.0, 1.0) < 0.15;
        truth.motion.speedKnots = moored ? 0.0 : random.Uniform(1.0, 18.0);
        truth.headingDeg = std::floor(truth.motion.courseDeg);
        truth.navStatus = moored ? 5 : 0;
        truth.rateOfTurn = truth.targetClass == kClassB ? kRateOfTurnUnknown : 0;
        m_vessels.push_back(vessel);
    }
}

// Overwrites own ship's state and rebuilds the vessel list, so it can be called again; records
// already in the tracker are not cleared here.
void TrafficScenario::Start(double nowSeconds, OwnShip& ownShip, TargetTracker& tracker) {
    ownShip.position = GeoPoint{53.30, 4.95};
    ownShip.motion = Motion{30.0, 8.0};
    ownShip.hasFix = true;
    ownShip.courseKnown = true;
    ownShip.speedKnown = true;
    m_vessels.clear();
    AddCast(ownShip);
    // The default of 36 leaves 25 to generate after the cast of 11. A smaller count than the cast
    // goes negative and is raised to 0 below.
    const int generated = m_targetCount - static_cast<int>(m_vessels.size());
    AddGenerated(std::max(0, generated), ownShip);

    const auto count = static_cast<double>(m_vessels.size());
    // Up to 500 vessels the intervals stay as they are. With 3000 the stretch is 6, so a 10 s
    // interval becomes 60 s, and 3000 vessels at that interval make 50 reports a second.
    const double stretch = std::max(1.0, count / (kMaxReportsPerSecond * 10.0));
    for (std::size_t i = 0; i < m_vessels.size(); ++i) {
        Vessel& vessel = m_vessels[i];
        const TrackedTarget& truth = vessel.truth;
        double interval = 10.0; // class A under way
        const bool fixed = truth.targetClass == kClassBaseStation || truth.targetClass == kClassAidToNavigation;
        if (truth.targetClass == kClassB)
            interval = 30.0;
        else if (fixed || !(truth.motion.speedKnots > 0.0))
            interval = 60.0;
        else if (truth.rateOfTurn != 0)
            interval = 3.0;
        // The first report falls between 1/98 and 97/98 of the interval from now: for 10 s, about
        // 0.1 s for the first vessel and 9.9 s for the 97th.
        vessel.reportIntervalSeconds = interval * stretch;
        // Staggered, so that reports trickle in as on the air.
        vessel.nextReportSeconds = nowSeconds + vessel.reportIntervalSeconds * (static_cast<double>(i % 97) + 1) / 98.0;
        if (vessel.silent) {
            Report(vessel, nowSeconds - kLostSinceSeconds, tracker);
        } else {
            Report(vessel, nowSeconds, tracker);
        }
    }
    tracker.SetOwnShip(ownShip.position, ownShip.motion);
    m_lastSeconds = nowSeconds;
}

void TrafficScenario::Report(Vessel& vessel, double nowSeconds, TargetTracker& tracker) const {
    TrackedTarget& record = tracker.Heard(vessel.truth.mmsi, nowSeconds);
    record = vessel.truth;
    // The assignment above also copied the truth's own time stamp, which is not kept up to date,
    // so the record must be stamped again after it.
    record.lastHeardSeconds = nowSeconds;
}

std::vector<int> TrafficScenario::Advance(double nowSeconds, OwnShip& ownShip, TargetTracker& tracker) {
    std::vector<int> reported;
    double elapsed = nowSeconds - m_lastSeconds;
    // Written this way round, the test also stops on a time that is not a number. If the clock
    // steps back, nothing moves until it passes the last time used.
    if (!(elapsed > 0.0))
        return reported;
    m_lastSeconds = nowSeconds;

    ownShip.Advance(elapsed);
    tracker.SetOwnShip(ownShip.position, ownShip.motion);

    for (Vessel& vessel : m_vessels) {
        TrackedTarget& truth = vessel.truth;
        const double turnRate = DegreesPerMinute(truth.rateOfTurn);
        double left = elapsed;
        // A vessel on a straight course takes one step however long the gap; a turning one takes
        // steps of at most a second, so 2.5 s is done as 1, 1 and 0.5.
        while (left > 0.0) {
            const double step = turnRate != 0.0 ? std::min(left, kTurnStepSeconds) : left;
            if (truth.motion.speedKnots > 0.0)
                truth.position = Navigation::Destination(truth.position, truth.motion.courseDeg,
                                                         truth.motion.speedKnots * step / kSecondsPerHour);
            if (turnRate != 0.0) {
                // The course turns after the move, so each step runs along the course it began
                // with. At 6.4 degrees per minute a full step turns about 0.1 degrees.
                truth.motion.courseDeg = NormaliseDeg(truth.motion.courseDeg + turnRate * step / kSecondsPerMinute);
                truth.headingDeg = std::floor(truth.motion.courseDeg);
            }
            left -= step;
        }
    }

    // Reports in the order they fell due.
    std::vector<std::pair<double, std::size_t>> due;
    for (std::size_t i = 0; i < m_vessels.size(); ++i) {
        Vessel& vessel = m_vessels[i];
        if (vessel.silent || vessel.nextReportSeconds > nowSeconds)
            continue;
        // The due time is stored before the loop below moves it on, because the sort needs the
        // original.
        due.emplace_back(vessel.nextReportSeconds, i);
        // After a long gap a vessel reports once, not once for each interval missed: due at 10
        // with an interval of 3 and now 20, it goes to 22. The interval must be positive or this
        // would not end.
        while (vessel.nextReportSeconds <= nowSeconds)
            vessel.nextReportSeconds += vessel.reportIntervalSeconds;
    }
    // Pairs compare by time first and then by index, so vessels due at the same moment report in
    // list order.
    std::sort(due.begin(), due.end());
    for (const auto& entry : due) {
        Vessel& vessel = m_vessels[entry.second];
        // The report carries the present position and time, not those of the moment it fell due.
        Report(vessel, nowSeconds, tracker);
        reported.push_back(vessel.truth.mmsi);
    }
    // Comes after the reports, so that a vessel heard in this call is not dropped for its previous
    // age.
    tracker.Expire(nowSeconds);
    return reported;
}
