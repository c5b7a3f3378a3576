// SPDX-License-Identifier: GPL-2.0-or-later
// Fuzz target: bytes as the lines a gpsd server sends, each screened, decoded by libgps and applied by the host to
// own ship and its targets, whose records then go out as the plug-in would fetch them.
#include <gps.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz_entry_points.h"
#include "traffic/gpsd_connection.h"
#include "traffic/gpsd_source.h"
#include "traffic/own_ship.h"
#include "traffic/target_tracker.h"

namespace {

constexpr std::size_t kMaxLines = 256;
// Each line arrives a little later, so that targets age, turn lost and are dropped within one input.
constexpr double kSecondsPerLine = 7.0;
// The host expires and fetches the records after every poll; a poll here is this many lines.
constexpr std::size_t kLinesPerPoll = 8;
constexpr int kHeadingNotAvailable = 511;

void Require(bool condition, const char* what) {
    if (condition)
        return;
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

// What the host promises of every target it keeps, whatever gpsd sent.
void CheckTarget(const TrackedTarget& target) {
    Require(target.mmsi > 0, "target MMSI");
    if (target.hasPosition) {
        Require(std::fabs(target.position.latDeg) <= 90.0, "target latitude");
        Require(std::fabs(target.position.lonDeg) <= 180.0, "target longitude");
    }
    Require(std::isfinite(target.motion.speedKnots) && target.motion.speedKnots >= 0.0, "target speed");
    // Not a number is "course not available".
    Require(std::isnan(target.motion.courseDeg) || (target.motion.courseDeg >= 0.0 && target.motion.courseDeg < 360.0),
            "target course");
    Require(target.headingDeg == kHeadingNotAvailable || (target.headingDeg >= 0.0 && target.headingDeg < 360.0),
            "target heading");
    Require(target.rateOfTurn >= kRateOfTurnUnknown && target.rateOfTurn <= 127, "target rate of turn");
}

void CheckOwnShip(const OwnShip& ownShip) {
    if (!ownShip.hasFix)
        return;
    Require(std::fabs(ownShip.position.latDeg) <= 90.0 && std::fabs(ownShip.position.lonDeg) <= 180.0,
            "own position on the globe");
    if (ownShip.courseKnown)
        Require(ownShip.motion.courseDeg >= 0.0 && ownShip.motion.courseDeg < 360.0, "own course");
    if (ownShip.speedKnown)
        Require(ownShip.motion.speedKnots >= 0.0 && ownShip.motion.speedKnots <= OwnShip::kImpossibleSpeedKnots,
                "own speed");
}

void Poll(double now, const OwnShip& ownShip, TargetTracker& tracker) {
    tracker.Expire(now);
    for (const AisTargetSnapshot& record : tracker.Snapshots(now)) {
        Require(std::memchr(record.nameText, '\0', sizeof record.nameText) != nullptr, "name terminated");
        Require(std::memchr(record.callSignText, '\0', sizeof record.callSignText) != nullptr, "call sign terminated");
    }
    const PlugIn_Position_Fix fix = ownShip.Fix();
    Require(!ownShip.hasFix || std::isfinite(fix.lat), "fix latitude");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // As a fresh connection starts.
    GpsdSource source;
    OwnShip ownShip;
    TargetTracker tracker;

    const char* const text = reinterpret_cast<const char*>(data);
    std::size_t start = 0;
    double now = 0.0;
    for (std::size_t count = 1; count <= kMaxLines && start < size; ++count) {
        const void* const newline = std::memchr(text + start, '\n', size - start);
        const std::size_t end = newline != nullptr ? static_cast<const char*>(newline) - text : size;
        std::string line(text + start, end - start);
        start = end + 1;
        now += kSecondsPerLine;
        // The connection frames the lines so: without their ends, none longer than its limit.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() > GpsdConnection::kMaxLineBytes)
            continue;

        GpsdSource::Batch batch;
        source.ApplyLine(line, now, ownShip, tracker, batch);
        for (const int mmsi : batch.reported) {
            const TrackedTarget* const target = tracker.Find(mmsi);
            Require(target != nullptr, "reported target kept");
            CheckTarget(*target);
        }
        Require(!batch.ownShipChanged || ownShip.hasFix, "own ship changed without a fix");
        CheckOwnShip(ownShip);
        if (count % kLinesPerPoll == 0)
            Poll(now, ownShip, tracker);
    }
    Poll(now, ownShip, tracker);
    for (const auto& entry : tracker.Targets())
        CheckTarget(entry.second);
    return 0;
}
