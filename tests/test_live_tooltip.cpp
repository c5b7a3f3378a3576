// SPDX-License-Identifier: GPL-2.0-or-later
// The target details over a crowded harbour: the Harlingen recording replayed by gpsfake and read as the host
// reads it, shown in a real radar window, with the real pointer resting on the thickest cluster of symbols.
#include <cstdlib>
#include <string>

#include <wx/stopwatch.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "plugin/skarvo_pi.h"
#include "support/gpsfake_installed.h"
#include "support/radar_window_test.h"
#include "support/replay_wait.h"
#include "support/shared_data.h"
#include "support/test_app.h"
#include "targets/target_details_text.h"
#include "traffic/gpsd_source.h"
#include "traffic/gpsfake_replay.h"
#include "window/canvas.h"
#include "window/radar_frame.h"

using testing_support::RadarWindowTest;
using testing_support::WaitFor;

namespace {

constexpr int kCanvasSize = 520;
constexpr int kOneMile = 2; // range index
// Own ship's first fix comes about 25 s into the log at gpsfake's pace.
constexpr int kReplayWaitMs = 120000;
// A bound on gpsfake's start, which takes a second or two.
constexpr double kReplayStartLimitSeconds = 60.0;
// Serves twice: at least this many targets must lie within a mile before the replay stops, and the
// painted scope must hold more symbols than this.
constexpr std::size_t kHarbourTargets = 20;

constexpr double kMillisecondsPerSecond = 1000.0;

// Connect, Poll and Snapshots all take their time from here, so they share one time base; 1500 ms
// on the clock gives 1.5.
double Seconds(const wxStopWatch& clock) {
    return static_cast<double>(clock.Time()) / kMillisecondsPerSecond;
}

// Left squared because only the order of distances matters. The cast widens each product to 64
// bits. From (10, 10) to an 8 by 8 icon at (4, 6) the centre is (8, 10) and the result 4.
std::int64_t SquaredDistance(const wxPoint& a, const wxRect& icon) {
    const wxPoint centre = icon.GetPosition() + icon.GetSize() / 2;
    return static_cast<std::int64_t>(a.x - centre.x) * (a.x - centre.x) +
           static_cast<std::int64_t>(a.y - centre.y) * (a.y - centre.y);
}

} // namespace

TEST_F(RadarWindowTest, TheTooltipOverHarlingenHarbourNamesTheNearestFiveOfTheStackedBoats) {
    const std::string recording = testing_support::SharedDataFile("ais/harlingen-2014.nmea");
    if (!wxFileExists(wxString::FromUTF8(recording))) {
        if (testing_support::kSharedDataRequired)
            FAIL() << "no recording at " << recording;
        GTEST_SKIP() << "no recording at " << recording << " (the shared data folder is absent)";
    }
    ASSERT_TRUE(testing_support::GpsfakeInstalled()) << testing_support::kNoGpsfake;

    // The host's part: gpsd's reports of the recording into a target tracker, as skarvo-host keeps them.
    const int port = GpsfakeReplay::FreeLoopbackPort();
    ASSERT_NE(port, 0);
    GpsfakeReplay replay;
    std::string error;
    ASSERT_TRUE(replay.Start(recording, port, true, GpsfakeReplay::kFastestPaceSeconds, &error)) << error;
    ASSERT_TRUE(testing_support::WaitUntilReplaying(replay, port, kReplayStartLimitSeconds, &error)) << error;
    GpsdSource source;
    OwnShip ownShip;
    TargetTracker tracker;
    const wxStopWatch clock;
    auto withinAMile = [&tracker, &clock] {
        std::size_t count = 0;
        for (const AisTargetSnapshot& t : tracker.Snapshots(Seconds(clock)))
            count += t.rangeNm > 0 && t.rangeNm < 1.0 ? 1 : 0;
        return count;
    };
    ASSERT_TRUE(WaitFor(
        [&] {
            // The connect completes in a later poll; a refused one is begun again while the replay starts.
            if (!source.Connected() && !source.Connecting())
                source.Connect("127.0.0.1", std::to_string(port), Seconds(clock));
            source.Poll(Seconds(clock), ownShip, tracker);
            return ownShip.hasFix && withinAMile() >= kHarbourTargets;
        },
        kReplayWaitMs))
        << "own ship " << ownShip.hasFix << ", " << withinAMile() << " targets within a mile";
    replay.Stop();

    wxConfigBase& config = m_store.Config();
    config.Write("/Settings/RADARDialogPosX", 20);
    config.Write("/Settings/RADARDialogPosY", 20);
    config.Write("/Settings/RADARDialogSizeX", kCanvasSize);
    config.Write("/Settings/RADARDialogSizeY", kCanvasSize);
    config.Write("/Settings/NorthUp", true);
    config.Write("/Settings/RADARRange", kOneMile);
    config.Write("/Settings/AIS/bShowMooredTargets", true);
    Host().hasTargets = true;
    Host().targets = tracker.Snapshots(Seconds(clock));
    RadarFrame* const frame = Open();
    ASSERT_NE(frame, nullptr);
    Canvas* const canvas = frame->m_canvas;
    ASSERT_TRUE(WaitFor([canvas] { return canvas->GetSize() == wxSize(kCanvasSize, kCanvasSize); }));
    CountPaints();
    canvas->Refresh();
    ASSERT_TRUE(WaitFor([this] { return counter.paints > 0; }));
    ASSERT_GT(frame->TargetHits().Count(), kHarbourTargets);

    // The pixel with the most symbols under it.
    wxPoint crowded;
    std::size_t most = 0;
    for (int y = 0; y < kCanvasSize; ++y)
        for (int x = 0; x < kCanvasSize; ++x)
            if (const std::size_t n = frame->TargetHits().At({x, y}).size(); n > most) {
                most = n;
                crowded = wxPoint(x, y);
            }
    ASSERT_GT(most, static_cast<std::size_t>(TargetDetailsText::kMaxTargets))
        << "the harbour's moored boats lie on top of each other at a mile";
    const auto under = frame->TargetHits().At(crowded);
    for (std::size_t i = 1; i < under.size(); ++i)
        EXPECT_LE(SquaredDistance(crowded, under[i - 1]->icon), SquaredDistance(crowded, under[i]->icon));

    // Taken before the pointer moves: the simulator lets the window repaint, which makes a new hit list and
    // leaves `under` pointing into the old one.
    const wxString details = TargetDetailsText::For(under);
    const wxString nearest = under[0]->label;
    wxUIActionSimulator pointer;
    pointer.MouseMove(canvas->ClientToScreen(crowded + wxPoint(1, 1)));
    pointer.MouseMove(canvas->ClientToScreen(crowded));
    ASSERT_TRUE(WaitFor([canvas, &details] { return canvas->GetToolTipText() == details; }))
        << canvas->GetToolTipText().utf8_string();
    const wxString text = canvas->GetToolTipText();
    EXPECT_TRUE(text.StartsWith(nearest + "\nMMSI ")) << "the nearest first";
    EXPECT_TRUE(
        text.EndsWith(wxString::Format("\n\nand %d more", static_cast<int>(most) - TargetDetailsText::kMaxTargets)));
    EXPECT_GE(text.Freq('\n'), 5 * 4) << "five targets of four lines at least";
}
