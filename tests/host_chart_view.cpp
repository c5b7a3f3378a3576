// SPDX-License-Identifier: GPL-2.0-or-later
// The host's chart, asked every tick, repaints when what it shows changed to the pixel and only then.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include "support/paint_counter.h"
#include "support/test_app.h"
#include "ui/chart_view.h"

using testing_support::PaintCounter;
using testing_support::WaitFor;

namespace {

AisTargetSnapshot Target(int identity, double lat, double lon, double course, double speed, const char* name) {
    AisTargetSnapshot t{};
    t.identity = identity;
    t.latitude = lat;
    t.longitude = lon;
    t.courseDeg = course;
    t.speedKnots = speed;
    std::strncpy(t.nameText, name, sizeof t.nameText - 1);
    return t;
}

class ChartViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_frame = new wxFrame(nullptr, wxID_ANY, "Chart", wxPoint(0, 0), wxSize(640, 480));
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        m_chart = new ChartView;
        ASSERT_TRUE(m_chart->Create(m_frame, wxID_ANY));
        sizer->Add(m_chart, 1, wxEXPAND);
        // A window beside the chart: once its paint has come, the chart's would have come too.
        m_beside = new wxWindow(m_frame, wxID_ANY, wxDefaultPosition, wxSize(40, 40));
        sizer->Add(m_beside, 0);
        m_frame->SetSizer(sizer);
        m_own.position = GeoPoint{53.30, 4.95};
        m_own.motion = Motion{30.0, 8.0};
        m_own.hasFix = true;
        m_own.courseKnown = true;
        m_targets = {Target(244000001, 53.31, 4.96, 120.0, 9.0, "ALPHA"),
                     Target(244000002, 53.29, 4.93, 0.0, 0.0, "BRAVO")};
        m_chart->SetPicture(&m_own, &m_targets);
        m_chartPaints.Watch(m_chart);
        m_besidePaints.Watch(m_beside);
        m_frame->Show();
        ASSERT_TRUE(WaitFor([this] { return m_chartPaints.paints > 0 && m_besidePaints.paints > 0; }));
    }
    void TearDown() override {
        m_chartPaints.Unwatch(m_chart);
        m_besidePaints.Unwatch(m_beside);
        m_frame->Destroy();
        testing_support::PumpEvents();
    }
    // The chart's paints caused by one tick's question.
    int PaintsOfOneTick() {
        const int before = m_chartPaints.paints;
        const int besideBefore = m_besidePaints.paints;
        m_chart->RefreshIfChanged();
        m_beside->Refresh();
        EXPECT_TRUE(WaitFor([&] { return m_besidePaints.paints > besideBefore; }));
        return m_chartPaints.paints - before;
    }

    wxFrame* m_frame = nullptr;
    ChartView* m_chart = nullptr;
    wxWindow* m_beside = nullptr;
    PaintCounter m_chartPaints, m_besidePaints;
    OwnShip m_own;
    std::vector<AisTargetSnapshot> m_targets;
};

TEST_F(ChartViewTest, RepaintsWhenThePictureChangedOnly) {
    struct Case {
        std::string what;
        std::function<void()> change;
        bool repaints;
    };
    const std::vector<Case> cases = {
        {"nothing", [] {}, false},
        // A centimetre: far less than a pixel at 4 NM to the ring.
        {"own ship a centimetre on", [this] { m_own.position.latDeg += 1e-7; }, false},
        {"a target's age and range", [this] { m_targets[0].rangeNm += 0.001; }, false},
        {"own ship a tenth of a mile on", [this] { m_own.position.latDeg += 0.1 / 60.0; }, true},
        {"own ship's course", [this] { m_own.motion.courseDeg = 75.0; }, true},
        {"own ship's course lost", [this] { m_own.courseKnown = false; }, true},
        {"own ship turning with no course known", [this] { m_own.motion.courseDeg = 120.0; }, false},
        {"a target's alert state", [this] { m_targets[1].alertState = 1; }, true},
        {"a target's name", [this] { std::strcpy(m_targets[0].nameText, "ALPHA II"); }, true},
        // AIS pads names with '@' and blanks, which are no part of the name the chart shows.
        {"padding after a name", [this] { std::strcpy(m_targets[0].nameText, "ALPHA II@@@@ @"); }, false},
        {"a target stopping", [this] { m_targets[0].speedKnots = 0.0; }, true},
        {"a new target", [this] { m_targets.push_back(Target(3, 53.32, 4.90, 0, 0, "C")); }, true},
        {"own ship's fix lost", [this] { m_own.hasFix = false; }, true},
        {"own ship moving without a fix", [this] { m_own.position.lonDeg += 0.5; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_EQ(PaintsOfOneTick(), c.repaints ? 1 : 0);
        // Asked again with nothing new, it stays as it is.
        EXPECT_EQ(PaintsOfOneTick(), 0);
    }
}

// The zoom, the scheme and a new size repaint whether or not the question is asked.
TEST_F(ChartViewTest, ViewChangesRepaintAsBefore) {
    const int before = m_chartPaints.paints;
    ASSERT_TRUE(m_chart->Zoom(1));
    ASSERT_TRUE(WaitFor([&] { return m_chartPaints.paints > before; }));
    EXPECT_EQ(PaintsOfOneTick(), 0);
    const int beforeScheme = m_chartPaints.paints;
    m_chart->SetScheme(PI_GLOBAL_COLOR_SCHEME_NIGHT);
    ASSERT_TRUE(WaitFor([&] { return m_chartPaints.paints > beforeScheme; }));
    EXPECT_EQ(PaintsOfOneTick(), 0);
}

} // namespace
