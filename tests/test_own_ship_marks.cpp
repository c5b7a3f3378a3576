// SPDX-License-Identifier: GPL-2.0-or-later
// Own ship's course line and course vector on real DCs: where they run in both presentations, when they are
// left out, that they show over the targets and leave the course caption whole, their colour in the three
// schemes, and a scope without them exactly as before.
#include <algorithm>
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
#include "window/canvas.h"
#include "window/radar_frame.h"

using testing_support::HiddenRadarFrameTest;
using testing_support::RecordedLine;
using testing_support::RecordedText;
using testing_support::RecordSvg;
using testing_support::SvgRecording;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr int kTwoMiles = 3; // range index
// Centre (200, 200), outer ring radius 200.
const wxSize kCanvas(400, 400);

const std::string kDegree = "\xC2\xB0";

// The height of a text in the scope's font, as the painter measures its captions.
int ScopeTextHeight(const wxString& text) {
    wxBitmap bitmap(1, 1);
    wxMemoryDC dc(bitmap);
    wxFont font = dc.GetFont();
    font.SetPointSize(14);
    dc.SetFont(font);
    return dc.GetTextExtent(text).GetHeight();
}

// Upper case because the strokes are compared as text: "#ff00aa" and "#FF00AA" would not match.
std::string Hex(const wxColour& colour) {
    return colour.GetAsString(wxC2S_HTML_SYNTAX).Upper().ToStdString();
}

// The lines drawn in the marks' colour, in drawing order.
std::vector<RecordedLine> MarkLines(const SvgRecording& r, const wxColour& colour) {
    // Colour is the only test, so the count holds only while no other scope line shares it.
    // Drawing order is kept: the tests read the heading line at 0 and the vector at 1.
    std::vector<RecordedLine> found;
    for (const RecordedLine& line : r.lines)
        if (line.stroke == Hex(colour))
            found.push_back(line);
    return found;
}

class OwnShipMarksTest : public HiddenRadarFrameTest {
protected:
    void SetUp() override {
        // A fatal failure in the base SetUp only returns from that function; without this check
        // the lines below would go on to use a frame that may not exist.
        ASSERT_NO_FATAL_FAILURE(HiddenRadarFrameTest::SetUp());
        frame->m_rangeComboBox->SetSelection(kTwoMiles);
        plugin->m_showOwnHeading = true;
    }

    // Goes through SetPositionFix, as the host does, so the plug-in also notes that a fix was
    // received. Only course and speed vary.
    void Fix(double course, double speed) {
        PlugIn_Position_Fix fix{53.0, 5.0, course, speed, 0.0, 0, 8};
        plugin->SetPositionFix(fix);
    }

    // The scope and own ship's marks, which the repaint draws after the targets.
    SvgRecording Scope() {
        return RecordSvg(
            [&](wxDC& dc) {
                frame->RenderScope(dc, ScopeGeometry::FromCanvasSize(kCanvas));
                frame->RenderOwnShip(dc, ScopeGeometry::FromCanvasSize(kCanvas));
            },
            kCanvas.GetWidth(), kCanvas.GetHeight());
    }

    std::vector<RecordedLine> Marks() { return MarkLines(Scope(), ScopePalette().OwnShip()); }

    // The whole repaint, targets and all, on a memory DC.
    wxImage Picture() {
        frame->m_canvas->SetSize(kCanvas);
        wxBitmap bitmap(kCanvas);
        {
            wxMemoryDC dc(bitmap);
            frame->Render(dc);
        }
        return bitmap.ConvertToImage();
    }
};

// The size check comes first because memcmp then reads the first image's size from both: 400 by
// 400 at 3 bytes a pixel is 480000 bytes.
bool Same(const wxImage& a, const wxImage& b) {
    return a.GetSize() == b.GetSize() &&
           std::memcmp(a.GetData(), b.GetData(), static_cast<std::size_t>(a.GetWidth()) * a.GetHeight() * 3) == 0;
}

} // namespace

TEST_F(OwnShipMarksTest, TheCourseLineRunsFromTheCircleToTheRingAndTheVectorFromTheCentre) {
    const wxPoint none = wxDefaultPosition;
    // The line's end in course up: a pixel below the course caption, which stands where the ring meets the top.
    const wxPoint belowCaption(200, -1);
    struct Case {
        const char* what;
        bool northUp;
        double course, speed;
        int minutes;
        wxPoint lineFrom, lineTo; // `none`: neither line nor vector
        wxPoint vectorTip;        // from the centre; `none` when there is no vector
    };
    // 10 kn for 6 minutes at 2 NM over 200 pixels: 100 pixels. At 90 degrees the stored factor falls just short
    // of a quarter turn, so the cosine is a hair above 0 and the rows come out at 199, as the targets' do.
    const Case cases[] = {
        {"course up: straight up whatever the course", false, 70, 10, 6, {200, 190}, belowCaption, {200, 100}},
        {"course up, a vector past the ring", false, 70, 40, 6, {200, 190}, belowCaption, belowCaption},
        {"north up at 000", true, 0, 10, 6, {200, 190}, {200, 0}, {200, 100}},
        {"north up at 090", true, 90, 10, 6, {210, 199}, {400, 199}, {300, 199}},
        {"north up at 225", true, 225, 5, 6, {192, 207}, {58, 341}, {164, 235}},
        {"north up, twice the minutes", true, 180, 10, 12, {200, 210}, {200, 400}, {200, 400}},
        {"north up, a course past a full turn", true, 450, 10, 6, {210, 199}, {400, 199}, {300, 199}},
        {"just above the targets' slow limit", true, 0, 0.21, 6, {200, 190}, {200, 0}, {200, 198}},
        {"speed infinite: a course, no vector", true, 0, kInfinity, 6, {200, 190}, {200, 0}, none},
        {"no minutes: a vector of no length is none", true, 0, 10, 0, {200, 190}, {200, 0}, none},
        // A course at rest points nowhere: a moored boat reporting 000 gets no line pointing north.
        {"at the slow limit", true, 0, 0.2, 6, none, none, none},
        {"moored", true, 0, 0, 6, none, none, none},
        {"moored, course up", false, 0, 0, 6, none, none, none},
        {"speed not a number", true, 0, kNaN, 6, none, none, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frame->m_northUpCheckBox->SetValue(c.northUp);
        m_store.Config().Write("/Settings/AIS/CogArrowMinutes", c.minutes);
        Fix(c.course, c.speed);
        const SvgRecording scope = Scope();
        const std::vector<RecordedLine> marks = MarkLines(scope, ScopePalette().OwnShip());
        const bool line = c.lineTo != none;
        const bool vector = c.vectorTip != none;
        ASSERT_EQ(marks.size(), (line ? 1u : 0u) + (vector ? 1u : 0u));
        if (!line)
            continue;
        // The caption's box is the extent of its text where it is drawn.
        const auto clearOfCaption = [&scope, &belowCaption](wxPoint point) {
            if (point != belowCaption)
                return point;
            const std::string label = " 70" + kDegree;
            const auto caption = std::find_if(scope.texts.begin(), scope.texts.end(),
                                              [&](const RecordedText& t) { return t.text == label; });
            EXPECT_NE(caption, scope.texts.end()) << "the course caption";
            if (caption != scope.texts.end())
                point.y = caption->y + ScopeTextHeight(wxString::FromUTF8(label)) + 1;
            return point;
        };
        const RecordedLine& heading = marks[0];
        EXPECT_EQ(wxPoint(heading.x1, heading.y1), c.lineFrom);
        EXPECT_EQ(wxPoint(heading.x2, heading.y2), clearOfCaption(c.lineTo));
        EXPECT_FALSE(heading.dashed) << "a solid line";
        if (vector) {
            const RecordedLine& tip = marks[1];
            EXPECT_EQ(wxPoint(tip.x1, tip.y1), wxPoint(200, 200));
            EXPECT_EQ(wxPoint(tip.x2, tip.y2), clearOfCaption(c.vectorTip));
            EXPECT_GT(tip.penWidth, heading.penWidth) << "the vector shows over the line";
        }
    }
}

TEST_F(OwnShipMarksTest, NeitherIsDrawnWithoutAnOwnCourse) {
    for (const bool northUp : {true, false}) {
        SCOPED_TRACE(northUp ? "north up" : "course up");
        frame->m_northUpCheckBox->SetValue(northUp);
        // Cleared in each round, because the Fix calls of the round before set it again.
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
    // The scope pass alone: the targets are drawn from what it leaves selected.
    const SvgRecording r = RecordSvg([&](wxDC& dc) { frame->RenderScope(dc, ScopeGeometry::FromCanvasSize(kCanvas)); },
                                     kCanvas.GetWidth(), kCanvas.GetHeight());
    ASSERT_FALSE(r.lines.empty());
    const RecordedLine& bearing = r.lines.back();
    EXPECT_TRUE(bearing.dashed) << "the bearing line is dotted, as without the marks";
    EXPECT_EQ(bearing.stroke, "#808080");
}

TEST_F(OwnShipMarksTest, OwnShipShowsOverTheTargetsOnTopOfIt) {
    // A harbour: boats moored all around own ship, their symbols over its circle and the start of its line.
    std::vector<AisTargetSnapshot> harbour;
    for (int i = 0; i < 8; ++i) {
        AisTargetSnapshot boat{};
        boat.identity = 244000000 + i;
        boat.rangeNm = 0.03 + 0.02 * (i % 3);
        boat.bearingDeg = 45.0 * i;
        boat.courseDeg = 10.0 * i;
        boat.speedKnots = 0.0;
        harbour.push_back(boat);
    }
    Host().hasTargets = true;
    for (const bool northUp : {true, false}) {
        SCOPED_TRACE(northUp ? "north up" : "course up");
        frame->m_northUpCheckBox->SetValue(northUp);
        Fix(30.0, 8.0);
        Host().targets.clear();
        plugin->m_showOwnHeading = false;
        const wxImage bare = Picture();
        plugin->m_showOwnHeading = true;
        const wxImage alone = Picture();
        Host().targets = harbour;
        const wxImage among = Picture();
        // Own ship's pixels: those drawn wholly in its marks' colour or (its circle, off the cross) in the scope's
        // grey; the edges a line shares with what lies under it are left out.
        const wxColour marks = ScopePalette().OwnShip();
        const auto is = [](const wxImage& image, int x, int y, const wxColour& colour) {
            return image.GetRed(x, y) == colour.Red() && image.GetGreen(x, y) == colour.Green() &&
                   image.GetBlue(x, y) == colour.Blue();
        };
        std::size_t ownPixels = 0;
        std::size_t covered = 0;
        for (int y = 0; y < kCanvas.GetHeight(); ++y)
            for (int x = 0; x < kCanvas.GetWidth(); ++x) {
                const double r = std::hypot(x - 200, y - 200);
                const bool mark = is(alone, x, y, marks) && !is(bare, x, y, marks);
                const bool circle =
                    r >= 9.0 && r <= 11.0 && x != 200 && y != 200 && is(alone, x, y, ScopePalette::Grey());
                if (!mark && !circle)
                    continue;
                ++ownPixels;
                if (among.GetRed(x, y) != alone.GetRed(x, y) || among.GetGreen(x, y) != alone.GetGreen(x, y) ||
                    among.GetBlue(x, y) != alone.GetBlue(x, y))
                    ++covered;
            }
        EXPECT_GT(ownPixels, 100u);
        EXPECT_EQ(covered, 0u) << "of " << ownPixels << " pixels of own ship, covered by the boats around it";
        // The boats are there: the picture differs from own ship alone.
        EXPECT_FALSE(Same(alone, among));
    }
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
