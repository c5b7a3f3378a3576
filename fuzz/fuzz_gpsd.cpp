// SPDX-License-Identifier: GPL-2.0-or-later
// Fuzz target: bytes as the stream a gpsd server sends, cut into lines, each screened and decoded by libgps and
// applied by the host to own ship and its targets, whose records then go out as the plug-in would fetch them.
#include <gps.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "fuzz_entry_points.h"
#include "gpsd_line_buffer.h"
#include "gpsd_source.h"
#include "own_ship.h"
#include "target_tracker.h"

namespace {

// Shorter than the host's limit, so that short inputs reach the dropping of overlong lines too.
constexpr std::size_t kLongestLine = 600;
constexpr std::size_t kMaxLines = 256;
// The stream arrives in pieces of this size, so that lines are cut across reads.
constexpr std::size_t kPieceSize = 509;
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
    Require(std::isfinite(ownShip.position.latDeg) && std::isfinite(ownShip.position.lonDeg), "own position");
    Require(ownShip.motion.courseDeg >= 0.0 && ownShip.motion.courseDeg < 360.0, "own course");
    Require(ownShip.motion.speedKnots >= 0.0, "own speed");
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
    auto report = std::make_unique<gps_data_t>();
    std::memset(report.get(), 0, sizeof *report);
    OwnShip ownShip;
    TargetTracker tracker;

    GpsdLineBuffer lines(kLongestLine);
    const char* const text = reinterpret_cast<const char*>(data);
    std::size_t start = 0;
    std::size_t count = 0;
    double now = 0.0;
    std::string received;
    while (start < size && count < kMaxLines) {
        const std::size_t piece = std::min(kPieceSize, size - start);
        lines.Append(text + start, piece);
        start += piece;
        while (count < kMaxLines && lines.Next(&received)) {
            Require(received.size() <= kLongestLine, "line within the limit");
            Require(received.find('\n') == std::string::npos, "one line");
            ++count;
            now += kSecondsPerLine;

            // As Poll reads one line.
            report->set = 0;
            GpsdSource::Batch batch;
            if (GpsdSource::DecodeLine(received, *report))
                GpsdSource::ApplyReport(*report, now, ownShip, tracker, batch);
            else
                Require(report->set == 0, "a line not read leaves the report alone");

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
    }
    Poll(now, ownShip, tracker);
    for (const auto& entry : tracker.Targets())
        CheckTarget(entry.second);
    return 0;
}
