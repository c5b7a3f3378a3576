// SPDX-License-Identifier: GPL-2.0-or-later
// Own ship's heading line and course vector on real DCs: where they run in both presentations, when they are
// left out, their colour in the three schemes, and a scope without them exactly as before.
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <wx/dcmemory.h>
#include <wx/image.h>

#include "plugin/skarvo_pi.h"
#include "scope/own_ship_marks.h"
#include "scope/scope_palette.h"
#include "scope/scope_text_colours.h"
#include "support/hidden_radar_frame_test.h"
#include "support/svg_recording.h"
#include "window/radar_frame.h"

using testing_support::HiddenRadarFrameTest;
using testing_support::RecordedLine;
using testing_support::RecordSvg;
using testing_support::SvgRecording;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr int kTwoMiles = 3; // range index
// Centre (200, 200), outer ring radius 200.
const wxSize kCanvas(400, 400);

std::string Hex(const wxColour& colour) {
    return colour.GetAsString(wxC2S_HTML_SYNTAX).Upper().ToStdString();
}

// The lines drawn in the marks' colour, in drawing order.
std::vector<RecordedLine> MarkLines(const SvgRecording& r, const wxColour& colour) {
    std::vector<RecordedLine> found;
    for (const RecordedLine& line : r.lines)
        if (line.stroke == Hex(colour))
            found.push_back(line);
    return found;
}

class OwnShipMarksTest : public HiddenRadarFrameTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(HiddenRadarFrameTest::SetUp());
        frame->m_rangeComboBox->SetSelection(kTwoMiles);
        plugin->m_showOwnHeading = true;
    }

    void Fix(double course, double speed) {
        PlugIn_Position_Fix fix{53.0, 5.0, course, speed, 0.0, 0, 8};
        plugin->SetPositionFix(fix);
    }

    SvgRecording Scope() {
        return RecordSvg([&](wxDC& dc) { frame->RenderScope(dc, ScopeGeometry::FromCanvasSize(kCanvas)); },
                         kCanvas.GetWidth(), kCanvas.GetHeight());
    }

    std::vector<RecordedLine> Marks() { return MarkLines(Scope(), ScopePalette().OwnShip()); }

    // The whole repaint, targets and all, on a memory DC.
    wxImage Picture() {
        wxBitmap bitmap(kCanvas);
        {
            wxMemoryDC dc(bitmap);
            frame->RenderScope(dc, ScopeGeometry::FromCanvasSize(kCanvas));
            frame->RenderTargets(dc, ScopeGeometry::FromCanvasSize(kCanvas));
        }
        return bitmap.ConvertToImage();
    }
};

bool Same(const wxImage& a, const wxImage& b) {
    return a.GetSize() == b.GetSize() &&
           std::memcmp(a.GetData(), b.GetData(), static_cast<std::size_t>(a.GetWidth()) * a.GetHeight() * 3) == 0;
}

} // namespace

TEST_F(OwnShipMarksTest, TheHeadingLineRunsFromTheCircleToTheRingAndTheVectorFromTheCentre) {
    const wxPoint none = wxDefaultPosition;
    struct Case {
        const char* what;
        bool northUp;
        double course, speed;
        int minutes;
        wxPoint lineFrom, lineTo;
        wxPoint vectorTip; // from the centre; `none` when there is no vector
    };
    // 10 kn for 6 minutes at 2 NM over 200 pixels: 100 pixels. At 90 degrees the stored factor falls just short
    // of a quarter turn, so the cosine is a hair above 0 and the rows come out at 199, as the targets' do.
    const Case cases[] = {
        {"course up: straight up whatever the course", false, 70, 10, 6, {200, 190}, {200, 0}, {200, 100}},
        {"north up at 000", true, 0, 10, 6, {200, 190}, {200, 0}, {200, 100}},
        {"north up at 090", true, 90, 10, 6, {210, 199}, {400, 199}, {300, 199}},
        {"north up at 225", true, 225, 5, 6, {192, 207}, {58, 341}, {164, 235}},
        {"north up, twice the minutes", true, 180, 10, 12, {200, 210}, {200, 400}, {200, 400}},
        {"north up, a course past a full turn", true, 450, 10, 6, {210, 199}, {400, 199}, {300, 199}},
        {"just above the targets' slow limit", true, 0, 0.21, 6, {200, 190}, {200, 0}, {200, 198}},
        {"at the slow limit: no vector", true, 0, 0.2, 6, {200, 190}, {200, 0}, none},
        {"moored", true, 0, 0, 6, {200, 190}, {200, 0}, none},
        {"speed not a number", true, 0, kNaN, 6, {200, 190}, {200, 0}, none},
        {"speed infinite", true, 0, kInfinity, 6, {200, 190}, {200, 0}, none},
        {"no minutes: a vector of no length is none", true, 0, 10, 0, {200, 190}, {200, 0}, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frame->m_northUpCheckBox->SetValue(c.northUp);
        m_store.Config().Write("/Settings/AIS/CogArrowMinutes", c.minutes);
        Fix(c.course, c.speed);
        const std::vector<RecordedLine> marks = Marks();
        const bool vector = c.vectorTip != none;
        ASSERT_EQ(marks.size(), vector ? 2u : 1u);
        const RecordedLine& heading = marks[0];
        EXPECT_EQ(wxPoint(heading.x1, heading.y1), c.lineFrom);
        EXPECT_EQ(wxPoint(heading.x2, heading.y2), c.lineTo);
        EXPECT_FALSE(heading.dashed) << "a solid line";
        if (vector) {
            const RecordedLine& tip = marks[1];
            EXPECT_EQ(wxPoint(tip.x1, tip.y1), wxPoint(200, 200));
            EXPECT_EQ(wxPoint(tip.x2, tip.y2), c.vectorTip);
            EXPECT_GT(tip.penWidth, heading.penWidth) << "the vector shows over the line";
        }
    }
}

TEST_F(OwnShipMarksTest, NeitherIsDrawnWithoutAnOwnCourse) {
    for (const bool northUp : {true, false}) {
        SCOPED_TRACE(northUp ? "north up" : "course up");
        frame->m_northUpCheckBox->SetValue(northUp);
        plugin->m_fixReceived = false;
        EXPECT_TRUE(Marks().empty()) << "before the first fix the course is Init's 0, not own ship's";
        for (const double course : {kNaN, kInfinity, -kInfinity}) {
            SCOPED_TRACE(course);
            Fix(course, 10.0);
            EXPECT_TRUE(Marks().empty());
        }
        Fix(10.0, 10.0);
        EXPECT_EQ(Marks().size(), 2u) << "back with a course";
    }
}

TEST_F(OwnShipMarksTest, TheBearingLineAndTheTargetsKeepTheirPens) {
    Fix(45.0, 10.0);
    frame->m_northUpCheckBox->SetValue(true);
    frame->m_bearingLineCheckBox->SetValue(true);
    frame->m_bearingAngle = 300.0;
    const SvgRecording r = Scope();
    ASSERT_FALSE(r.lines.empty());
    const RecordedLine& bearing = r.lines.back();
    EXPECT_TRUE(bearing.dashed) << "the bearing line is dotted, as without the marks";
    EXPECT_EQ(bearing.stroke, "#808080");
}

TEST_F(OwnShipMarksTest, OffTheScopeIsExactlyAsBefore) {
    Host().hasTargets = true;
    AisTargetSnapshot target{};
    target.identity = 257100001;
    target.rangeNm = 1.0;
    target.bearingDeg = 30.0;
    target.courseDeg = 200.0;
    target.speedKnots = 12.0;
    std::strcpy(target.nameText, "NORDLYS");
    Host().targets = {target};
    Fix(30.0, 10.0);
    frame->m_bearingLineCheckBox->SetValue(true);
    frame->m_bearingAngle = 120.0;
    for (const bool northUp : {true, false}) {
        SCOPED_TRACE(northUp ? "north up" : "course up");
        frame->m_northUpCheckBox->SetValue(northUp);
        plugin->m_showOwnHeading = false;
        const wxImage before = Picture();
        plugin->m_showOwnHeading = true;
        const wxImage on = Picture();
        plugin->m_showOwnHeading = false;
        EXPECT_TRUE(Same(before, Picture())) << "switched off, nothing of it stays";
        EXPECT_FALSE(Same(before, on)) << "switched on, it shows";
        EXPECT_TRUE(MarkLines(Scope(), ScopePalette().OwnShip()).empty());
    }
}

TEST_F(OwnShipMarksTest, TheColourIsItsOwnAndStandsOutInEveryScheme) {
    // Far enough from each target colour to be told apart at a glance, in RGB steps.
    constexpr double kLeastDistance = 100.0;
    // Graphics beside text: 3 to 1 against what they are drawn on.
    constexpr double kLeastContrast = 3.0;
    Fix(45.0, 10.0);
    frame->m_northUpCheckBox->SetValue(true);
    for (const PI_ColorScheme scheme :
         {PI_GLOBAL_COLOR_SCHEME_DAY, PI_GLOBAL_COLOR_SCHEME_DUSK, PI_GLOBAL_COLOR_SCHEME_NIGHT}) {
        SCOPED_TRACE(scheme);
        Host().SetScheme(scheme);
        frame->SetColorScheme(scheme);
        const wxColour colour = frame->Palette().OwnShip();
        EXPECT_EQ(MarkLines(Scope(), colour).size(), 2u) << "drawn in the scheme's colour";
        EXPECT_GE(ScopeTextColours::ContrastRatio(colour, frame->m_scopeBackground), kLeastContrast)
            << Hex(colour) << " on " << Hex(frame->m_scopeBackground);
        for (const wxColour& target : {ScopePalette::DayTarget(kAlertNone), ScopePalette::DayTarget(kAlertDanger),
                                       ScopePalette::DayTarget(kAlertLost)}) {
            const double distance =
                std::sqrt(std::pow(colour.Red() - target.Red(), 2) + std::pow(colour.Green() - target.Green(), 2) +
                          std::pow(colour.Blue() - target.Blue(), 2));
            EXPECT_GE(distance, kLeastDistance) << Hex(colour) << " beside " << Hex(target);
        }
    }
    EXPECT_EQ(ScopePalette(PI_GLOBAL_COLOR_SCHEME_RGB, wxColour(), wxColour()).OwnShip(), ScopePalette().OwnShip());
}
