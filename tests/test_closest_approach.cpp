// SPDX-License-Identifier: GPL-2.0-or-later
// The closest approach in the target details: the host's hand-worked encounters, handed out by the host's own
// tracker, drawn by the target pass and described in the tooltip's words, against the host's own figures; the
// words for each reason there is none; and values no host should send.
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <string>

#include <wx/tokenzr.h>

#include "plugin/skarvo_pi.h"
#include "support/hand_worked_encounters.h"
#include "support/hidden_radar_frame_test.h"
#include "support/svg_recording.h"
#include "targets/closest_approach.h"
#include "targets/target_details_text.h"
#include "window/radar_frame.h"
#include "window/range_table.h"

using testing_support::HandWorkedEncounter;
using testing_support::HiddenRadarFrameTest;
using testing_support::RecordSvg;
using testing_support::SvgRecording;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// What the tooltip's two and one decimals can hold to.
constexpr double kCpaTolerance = 0.005;
constexpr double kTcpaTolerance = 0.05;
// 16 NM, enough for every encounter.
constexpr int kSixteenMiles = 7;
// A target due north is never drawn: every encounter is turned this far, which changes no approach.
constexpr double kTurnDeg = 90.0;

double Turned(double degrees) {
    return degrees + kTurnDeg;
}

ScopeGeometry Geometry() {
    ScopeGeometry geometry;
    geometry.centre = wxPoint(200, 200);
    geometry.canvasSize = wxSize(400, 400);
    geometry.radius = 150;
    return geometry;
}

// The line of the details that speaks of the closest approach; empty when there is none.
std::string ApproachLine(const wxString& details) {
    for (const wxString& line : wxStringTokenize(details, "\n"))
        if (line.StartsWith("CPA ") || line.StartsWith("No CPA"))
            return line.utf8_string();
    return {};
}

// Reads "CPA x NM in t min" and "CPA x NM, passed t min ago" back into a CPA and a signed TCPA.
bool ReadApproach(const std::string& line, double* cpa, double* tcpa) {
    if (std::sscanf(line.c_str(), "CPA %lf NM in %lf min", cpa, tcpa) == 2)
        return true;
    if (std::sscanf(line.c_str(), "CPA %lf NM, passed %lf min ago", cpa, tcpa) == 2) {
        *tcpa = -*tcpa;
        return true;
    }
    return false;
}

class ApproachDetailsTest : public HiddenRadarFrameTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(HiddenRadarFrameTest::SetUp());
        frame->m_rangeComboBox->SetSelection(kSixteenMiles);
        frame->m_northUpCheckBox->SetValue(true);
        Host().hasTargets = true;
    }

    void Fix(double course, double speed) {
        PlugIn_Position_Fix fix{0.0, 0.0, course, speed, 0.0, 0, 8};
        plugin->SetPositionFix(fix);
    }

    // The details the tooltip gives over the one target of the host's list, after a pass; empty when the pass
    // drew none.
    wxString DetailsOfTheTarget() {
        const SvgRecording r = RecordSvg([&](wxDC& dc) { frame->RenderTargets(dc, Geometry()); });
        if (r.bitmaps.size() != 1)
            return {};
        const auto& icon = r.bitmaps[0];
        return TargetDetailsText::For(frame->TargetHits().At({icon.x + icon.width / 2, icon.y + icon.height / 2}));
    }
};

} // namespace

TEST_F(ApproachDetailsTest, TheTooltipAgreesWithTheHostOnItsHandWorkedEncounters) {
    // Why there is none, where the host computes none.
    const std::map<std::string, std::string> none = {
        {"parallel at equal speed, 0.3 NM abeam", "No CPA (no relative motion)"},
        {"both moored, 0.3 NM apart", "No CPA (no relative motion)"},
        {"both moored, own GPS drifting", "No CPA (no relative motion)"},
        {"berthing at 0.4 kn: below the limit", "No CPA (no relative motion)"},
        {"own course unknown", "No CPA (own course unknown)"},
        {"own speed unknown", "No CPA (own speed unknown)"},
        {"target's course not available", "No CPA (target's course unknown)"},
    };
    int computed = 0;
    for (const HandWorkedEncounter& c : testing_support::HandWorkedEncounters()) {
        SCOPED_TRACE(c.what);
        const Motion own{Turned(c.own.courseDeg), c.own.speedKnots};
        TargetTracker tracker;
        tracker.SetOwnShip({0, 0}, own);
        TrackedTarget& target = tracker.Heard(244000001, 100.0);
        target.hasPosition = true;
        target.position = Navigation::Destination({0, 0}, Turned(c.bearingDeg), c.rangeNm);
        target.motion = {Turned(c.target.courseDeg), c.target.speedKnots};
        target.name = "ENCOUNTER";
        const AisTargetSnapshot record = tracker.Snapshot(target, 100.0);
        ASSERT_EQ(std::isnan(record.cpaNm), std::isnan(c.cpaNm)) << "the host's own verdict";

        Host().targets = {record};
        Fix(own.courseDeg, own.speedKnots);
        const wxString details = DetailsOfTheTarget();
        ASSERT_FALSE(details.empty()) << "the target is drawn";
        const std::string line = ApproachLine(details);
        if (std::isnan(record.cpaNm)) {
            ASSERT_EQ(none.count(c.what), 1u) << "a reason for every encounter without an approach";
            EXPECT_EQ(line, none.at(c.what)) << details;
            continue;
        }
        double cpa = kNaN;
        double tcpa = kNaN;
        ASSERT_TRUE(ReadApproach(line, &cpa, &tcpa)) << details;
        EXPECT_NEAR(cpa, record.cpaNm, kCpaTolerance) << line;
        EXPECT_NEAR(tcpa, record.tcpaMinutes, kTcpaTolerance) << line;
        ++computed;
        // The host's alarm, and where the details put the approach for it.
        if (record.alertState == kAlertDanger)
            EXPECT_TRUE(details.StartsWith("ENCOUNTER\n" + wxString::FromUTF8(line) + "\n")) << details;
        else
            EXPECT_FALSE(details.StartsWith("ENCOUNTER\nCPA")) << details;
    }
    EXPECT_GE(computed, 6) << "most encounters have an approach";
}

// The host's least relative speed is where both start computing, to the last bit.
TEST_F(ApproachDetailsTest, BothComputeFromExactlyTheLeastRelativeSpeedAndNotBelowIt) {
    const double below = std::nextafter(kLeastRelativeSpeedForCpaKnots, 0.0);
    for (const double speed : {kLeastRelativeSpeedForCpaKnots, below}) {
        SCOPED_TRACE(testing::Message() << "target at " << speed << " kn, own ship moored");
        TargetTracker tracker;
        tracker.SetOwnShip({0, 0}, {0, 0});
        TrackedTarget& target = tracker.Heard(244000001, 0.0);
        target.hasPosition = true;
        target.position = Navigation::Destination({0, 0}, 90.0, 0.05);
        // Due west, in every bit: sin and cos of the quarter turns are exact.
        target.motion = {270.0, speed};
        const AisTargetSnapshot record = tracker.Snapshot(target, 0.0);

        const ClosestApproach approach =
            ClosestApproach::Of(record.rangeNm, record.bearingDeg, record.courseDeg, record.speedKnots, 0.0, 0.0);
        const bool atTheLimit = speed == kLeastRelativeSpeedForCpaKnots;
        EXPECT_EQ(std::isfinite(record.cpaNm), atTheLimit) << "the host";
        EXPECT_EQ(approach.Computed(), atTheLimit) << "the plug-in";
        if (atTheLimit) {
            EXPECT_NEAR(approach.TcpaMinutes(), record.tcpaMinutes, 1e-9);
            EXPECT_NEAR(approach.TcpaMinutes(), 6.0, 1e-6);
            EXPECT_EQ(record.alertState, kAlertDanger);
        } else {
            EXPECT_EQ(approach.GetVerdict(), ClosestApproach::Verdict::kNoRelativeMotion);
            EXPECT_EQ(record.alertState, kAlertNone);
        }
    }
}

TEST(ClosestApproach, TheFirstReasonThereIsNoneAndValuesNoHostShouldSend) {
    using Verdict = ClosestApproach::Verdict;
    struct Case {
        const char* what;
        double range, bearing, course, speed, ownCourse, ownSpeed;
        Verdict verdict;
    };
    const Case cases[] = {
        {"closing head-on", 5, 0, 180, 10, 0, 10, Verdict::kComputed},
        {"own course and speed unknown: the course is named", 5, 0, 180, 10, kNaN, kNaN, Verdict::kOwnCourseUnknown},
        {"own speed infinite", 5, 0, 180, 10, 0, kInf, Verdict::kOwnSpeedUnknown},
        {"own speed negative", 5, 0, 180, 10, 0, -1, Verdict::kOwnSpeedUnknown},
        {"own course infinite", 5, 0, 180, 10, kInf, 10, Verdict::kOwnCourseUnknown},
        {"own course beyond a turn counts as that course", 5, 0, 180, 10, 720, 10, Verdict::kComputed},
        {"target's course unknown", 5, 0, kNaN, 10, 0, 10, Verdict::kTargetCourseUnknown},
        {"target's course unknown but at rest", 2, 0, kNaN, 0, 0, 10, Verdict::kComputed},
        {"own course unknown at rest still unknown", 2, 0, 0, 10, kNaN, 0, Verdict::kOwnCourseUnknown},
        {"target's speed unknown", 5, 0, 180, kNaN, 0, 10, Verdict::kTargetSpeedUnknown},
        {"target's speed negative", 5, 0, 180, -3, 0, 10, Verdict::kTargetSpeedUnknown},
        {"same course and speed", 1, 90, 45, 8, 45, 8, Verdict::kNoRelativeMotion},
        {"range not a number", kNaN, 90, 180, 10, 0, 10, Verdict::kNotPlaced},
        {"bearing infinite", 1, kInf, 180, 10, 0, 10, Verdict::kNotPlaced},
        {"a range no product survives", 1e308, 45, 180, 1e300, 0, 10, Verdict::kNotPlaced},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ClosestApproach a = ClosestApproach::Of(c.range, c.bearing, c.course, c.speed, c.ownCourse, c.ownSpeed);
        EXPECT_EQ(a.GetVerdict(), c.verdict);
        if (a.Computed()) {
            EXPECT_TRUE(std::isfinite(a.CpaNm()) && std::isfinite(a.TcpaMinutes()));
            EXPECT_GE(a.CpaNm(), 0.0);
        }
    }
    // Moored target, own ship 2 NM off at 10 kn: there in 12 minutes.
    const ClosestApproach atRest = ClosestApproach::Of(2, 0, kNaN, 0, 0, 10);
    EXPECT_NEAR(atRest.CpaNm(), 0.0, 1e-9);
    EXPECT_NEAR(atRest.TcpaMinutes(), 12.0, 1e-9);
}

TEST(ClosestApproach, TheDetailsLineInWords) {
    struct Case {
        const char* what;
        ClosestApproach approach;
        std::string line;
    };
    const Case cases[] = {
        // 0.3 NM abeam to starboard, closing at 10 kn from 1 NM ahead.
        {"ahead", ClosestApproach::Of(std::hypot(0.3, 1.0), std::atan2(0.3, 1.0) * 180 / M_PI, 0, 5, 0, 15),
         "CPA 0.30 NM in 6.0 min"},
        {"passed", ClosestApproach::Of(std::hypot(0.3, 1.0), std::atan2(0.3, 1.0) * 180 / M_PI, 0, 15, 0, 5),
         "CPA 0.30 NM, passed 6.0 min ago"},
        // 0.002 NM past the closest point at 10 kn: 0.012 minutes ago, which shows as now.
        {"a moment past",
         ClosestApproach::Of(std::hypot(0.5, 0.002), 180 - std::atan2(0.5, 0.002) * 180 / M_PI, 0, 0, 0, 10),
         "CPA 0.50 NM in 0.0 min"},
        // 0.01 NM past: 0.06 minutes ago.
        {"just past", ClosestApproach::Of(std::hypot(0.5, 0.01), 180 - std::atan2(0.5, 0.01) * 180 / M_PI, 0, 0, 0, 10),
         "CPA 0.50 NM, passed 0.1 min ago"},
        {"no fix", ClosestApproach(), "No CPA (own course unknown)"},
        {"own speed", ClosestApproach::Of(1, 90, 0, 5, 0, kNaN), "No CPA (own speed unknown)"},
        {"target's course", ClosestApproach::Of(1, 90, kNaN, 5, 0, 5), "No CPA (target's course unknown)"},
        {"target's speed", ClosestApproach::Of(1, 90, 0, kNaN, 0, 5), "No CPA (target's speed unknown)"},
        {"keeping station", ClosestApproach::Of(1, 90, 10, 5, 10, 5), "No CPA (no relative motion)"},
        {"nowhere", ClosestApproach::Of(kNaN, 90, 0, 5, 0, 5), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TargetHitList::Entry e;
        e.label = "FERJA";
        e.approach = c.approach;
        EXPECT_EQ(ApproachLine(TargetDetailsText::ForOne(e)), c.line) << TargetDetailsText::ForOne(e);
    }
}

TEST_F(ApproachDetailsTest, OwnMotionComesFromTheLastFixAndIsUnknownBeforeTheFirst) {
    // 1 NM due east, heading west at 10 kn.
    AisTargetSnapshot record{};
    record.identity = 257100001;
    record.rangeNm = 1.0;
    record.bearingDeg = 90.0;
    record.courseDeg = 270.0;
    record.speedKnots = 10.0;
    Host().targets = {record};
    EXPECT_EQ(ApproachLine(DetailsOfTheTarget()), "No CPA (own course unknown)") << "Init's zeros are no fix";

    Fix(0.0, 0.0);
    EXPECT_EQ(ApproachLine(DetailsOfTheTarget()), "CPA 0.00 NM in 6.0 min") << "a fix of a moored own ship";
    Fix(kNaN, 0.0);
    EXPECT_EQ(ApproachLine(DetailsOfTheTarget()), "No CPA (own course unknown)") << "the host has no course";
    // Own ship heading west at 10 kn as well.
    Fix(270.0, 10.0);
    EXPECT_EQ(ApproachLine(DetailsOfTheTarget()), "No CPA (no relative motion)");
    // Init takes a fresh list without freeing one it would find: none is left to it.
    Host().hasTargets = false;
    plugin->RefreshTargetArray();
    plugin->Init();
    Host().hasTargets = true;
    EXPECT_EQ(ApproachLine(DetailsOfTheTarget()), "No CPA (own course unknown)") << "a new start forgets the fix";
}
