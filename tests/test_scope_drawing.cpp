// SPDX-License-Identifier: GPL-2.0-or-later
// The scope on real DCs: the painter's layout, rings, cross and own ship, captions, orientation and bearing line, and
// what the radar window's repaint gathers for it.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <wx/dcmemory.h>
#include <wx/image.h>

#include "plugin/skarvo_pi.h"
#include "scheme_colours.h"
#include "scope/scope_painter.h"
#include "support/hidden_radar_frame_test.h"
#include "support/svg_recording.h"
#include "support/test_app.h"
#include "window/canvas.h"
#include "window/radar_frame.h"

using testing_support::HiddenRadarFrameTest;
using testing_support::RecordedText;
using testing_support::RecordSvg;
using testing_support::SvgRecording;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
const std::string kGrey = "#808080";
// The degree sign as its two UTF-8 bytes, so the size and suffix arithmetic on recorded texts
// counts it as two, while the layout arithmetic in the tests counts it as one character.
const std::string kDegree = "\xC2\xB0";
const double kQuarterTurn = std::acos(-1.0) / 2;

// The texts that end in a degree sign: the course label and the bearing label.
std::vector<RecordedText> DegreeTexts(const SvgRecording& r) {
    // The size check has to come before the compare: for a text shorter than two bytes the
    // unsigned subtraction would wrap round, and compare throws when its start lies past the end.
    // Matches are copied in drawing order.
    std::vector<RecordedText> found;
    for (const RecordedText& t : r.texts)
        if (t.text.size() >= kDegree.size() &&
            t.text.compare(t.text.size() - kDegree.size(), kDegree.size(), kDegree) == 0)
            found.push_back(t);
    return found;
}

// Compares the whole text, so looking for "N" does not hit "North Up". The result points into the
// recording and must not outlive it; callers therefore keep the recording in a named variable.
const RecordedText* FindText(const SvgRecording& r, const std::string& text) {
    for (const RecordedText& t : r.texts)
        if (t.text == text)
            return &t;
    return nullptr;
}

// The painter alone, without a window: a view of the day scheme at 4 NM, north up, bearing line off.
class ScopePainterTest : public testing::Test {
protected:
    // Sets only what the tests share. The view lives as long as the fixture, so a field changed
    // for one case keeps its value for the next call of Scope in the same test, and each loop has
    // to set every field its cases vary.
    ScopePainterTest() {
        view.rangeNm = 4.0;
        view.background = SchemeColours::Named(PI_GLOBAL_COLOR_SCHEME_DAY, "DILG1");
        view.captions = ScopeCaptions::Translated();
    }

    // The scope for a canvas of the given size; cw and ch are the scope font's character width and height.
    SvgRecording Scope(const wxSize& canvas = wxSize(640, 481)) {
        // Replaces any geometry the test put in the view. The recording keeps the raw canvas size
        // even where the layout has been clamped to 300, as a real window would.
        view.geometry = ScopeGeometry::FromCanvasSize(canvas);
        return RecordSvg(
            [&](wxDC& dc) {
                // The character sizes are read after Draw because the painter leaves the scope
                // font selected. Before the first call of Scope both are 0, so expected positions
                // that use them must be worked out after it.
                ScopePainter().Draw(dc, view);
                cw = dc.GetCharWidth();
                ch = dc.GetCharHeight();
            },
            canvas.GetWidth(), canvas.GetHeight());
    }

    ScopeView view;
    int cw = 0;
    int ch = 0;
};

// The repaint of a radar window that is built but never shown.
class ScopeDrawingTest : public HiddenRadarFrameTest {
protected:
    SvgRecording Scope(const wxSize& canvas = wxSize(640, 481)) {
        return RecordSvg(
            [&](wxDC& dc) {
                // The geometry is passed in, so these tests need not resize the canvas window; the
                // tests that go through Render do, because there the size comes from the window
                // itself.
                frame->RenderScope(dc, ScopeGeometry::FromCanvasSize(canvas));
                cw = dc.GetCharWidth();
            },
            canvas.GetWidth(), canvas.GetHeight());
    }

    int cw = 0;
};

} // namespace

TEST(ScopeGeometry, ClampsEachSideTo300AndTruncatesTheHalves) {
    struct Case {
        wxSize canvas;
        wxSize laidOut;
        wxPoint centre;
        int radius;
    };
    // Each side is clamped on its own, then halved as an integer, and the radius is the smaller
    // half. For 200x500 the width becomes 300, the centre (150, 250) and the radius 150; for
    // 303x302 both halves are 151. Zero and negative sides end at 300 as well.
    const Case cases[] = {
        {{640, 481}, {640, 481}, {320, 240}, 240}, {{200, 500}, {300, 500}, {150, 250}, 150},
        {{301, 301}, {301, 301}, {150, 150}, 150}, {{300, 300}, {300, 300}, {150, 150}, 150},
        {{303, 302}, {303, 302}, {151, 151}, 151}, {{1000, 299}, {1000, 300}, {500, 150}, 150},
        {{0, 0}, {300, 300}, {150, 150}, 150},     {{-40, 700}, {300, 700}, {150, 350}, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.canvas.x << "x" << c.canvas.y);
        const ScopeGeometry g = ScopeGeometry::FromCanvasSize(c.canvas);
        EXPECT_EQ(g.canvasSize, c.laidOut);
        EXPECT_EQ(g.centre, c.centre);
        EXPECT_EQ(g.radius, c.radius);
    }
}

TEST_F(ScopePainterTest, RingsOwnShipAndCrossForTheGeometry) {
    struct Case {
        wxSize canvas;
        wxPoint centre;
        int rings[4];
    };
    // The rings stand at four, three, two and one quarters of the radius. With radius 151 the
    // products are 113.25, 75.5 and 37.75, which give 113, 75 and 37; rounding would give 76 and
    // 38 for the last two.
    const Case cases[] = {
        {{640, 481}, {320, 240}, {240, 180, 120, 60}},
        {{302, 310}, {151, 155}, {151, 113, 75, 37}}, // products truncate
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.canvas.x << "x" << c.canvas.y);
        const SvgRecording r = Scope(c.canvas);
        // The count is asserted, not just expected, because the lines below index up to circle 4.
        // Circles are recorded in drawing order: the outer ring first, the own ship last.
        ASSERT_EQ(r.circles.size(), 5u);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(wxPoint(r.circles[i].x, r.circles[i].y), c.centre);
            EXPECT_EQ(r.circles[i].radius, c.rings[i]);
            EXPECT_EQ(r.circles[i].stroke, kGrey);
            EXPECT_EQ(r.circles[i].penWidth, 1);
            EXPECT_EQ(r.circles[i].dashed, i > 0) << "the outer ring solid, the inner ones dotted";
            EXPECT_FALSE(r.circles[i].filled);
        }
        const auto& own = r.circles[4];
        EXPECT_EQ(wxPoint(own.x, own.y), c.centre);
        EXPECT_EQ(own.radius, 10);
        EXPECT_EQ(own.penWidth, 2);
        EXPECT_FALSE(own.dashed);
        EXPECT_FALSE(own.filled);

        // The cross spans the whole laid-out canvas, dotted.
        ASSERT_EQ(r.lines.size(), 2u) << "the bearing line is off";
        EXPECT_EQ(r.lines[0].x1, c.canvas.x / 2);
        EXPECT_EQ(r.lines[0].y1, 0);
        EXPECT_EQ(r.lines[0].x2, c.canvas.x / 2);
        EXPECT_EQ(r.lines[0].y2, c.canvas.y);
        EXPECT_EQ(r.lines[1].x1, 0);
        EXPECT_EQ(r.lines[1].y1, c.canvas.y / 2);
        EXPECT_EQ(r.lines[1].x2, c.canvas.x);
        EXPECT_EQ(r.lines[1].y2, c.canvas.y / 2);
        for (const auto& line : r.lines) {
            EXPECT_TRUE(line.dashed);
            EXPECT_EQ(line.stroke, kGrey);
        }
        // Background first, then rings, own ship, cross, captions.
        EXPECT_EQ(r.order.substr(0, 7), "CCCCCLL");
    }
}

TEST_F(ScopePainterTest, PixelsOfTheScopeOnAMemoryDc) {
    const int w = 640, h = 481, cx = 320, cy = 240;
    const int radii[] = {240, 180, 120, 60, 10};
    for (const PI_ColorScheme scheme : {PI_GLOBAL_COLOR_SCHEME_DAY, PI_GLOBAL_COLOR_SCHEME_NIGHT}) {
        SCOPED_TRACE(static_cast<int>(scheme));
        const wxColour background = SchemeColours::Named(scheme, "DILG1");
        view.background = background;
        // By day the text colours are built from the grey alone; at night they are chosen against
        // the background and the host's text colour.
        view.text = scheme == PI_GLOBAL_COLOR_SCHEME_DAY
                        ? ScopeTextColours(ScopePalette::Grey())
                        : ScopeTextColours(background, SchemeColours::Named(scheme, "DILG3"), ScopePalette::Grey());
        view.geometry = ScopeGeometry::FromCanvasSize(wxSize(w, h));

        wxBitmap bitmap(w, h, 24);
        {
            // The inner block ends the memory DC's life before the bitmap is converted, since a
            // bitmap should not be read while it is still selected into a DC.
            wxMemoryDC dc(bitmap);
            // Something the clear must cover.
            dc.SetBackground(*wxBLUE_BRUSH);
            dc.Clear();
            ScopePainter().Draw(dc, view);
        }
        const wxImage image = bitmap.ConvertToImage();
        auto isBackground = [&](int x, int y) {
            return image.GetRed(x, y) == background.Red() && image.GetGreen(x, y) == background.Green() &&
                   image.GetBlue(x, y) == background.Blue();
        };
        // How much of the grey pen covers a pixel, 0 to 1.
        auto ink = [&](int x, int y) {
            // The red channel is enough because the pen is grey. A pixel halfway between the
            // background and 128 counts as 0.5, so smoothed edges add up to the same ink as hard
            // ones. The measure needs a background whose red is not 128.
            return std::fabs(image.GetRed(x, y) - background.Red()) / std::fabs(128.0 - background.Red());
        };

        // The lower left quarter, less three pixels along the cross, holds nothing but rings: everything away from
        // them is background, and the ink per length of the visible arc tells the pens apart.
        double inkOf[5] = {};
        int strays = 0;
        // This quarter is free of text: the captions lie in the upper half, W ends at the middle
        // height and S starts five pixels right of the centre line. Starting three pixels off the
        // cross keeps its dots out of the count too.
        for (int y = cy + 3; y < h; ++y) {
            for (int x = 0; x <= cx - 3; ++x) {
                const double d = std::hypot(x - cx, y - cy);
                // The bands reach three pixels either side of a radius, and the closest radii, 60
                // and 10, are 50 apart, so a pixel belongs to one ring at most and the order of
                // the search does not matter.
                int nearest = -1;
                for (int i = 0; i < 5; ++i)
                    if (std::fabs(d - radii[i]) <= 3.0)
                        nearest = i;
                if (nearest >= 0)
                    inkOf[nearest] += ink(x, y);
                else if (!isBackground(x, y))
                    ++strays;
            }
        }
        EXPECT_EQ(strays, 0) << "pixels off the rings that are not the scheme's background";
        // The arc seen in the quarter is shorter than a quarter turn, as a strip of three pixels
        // is cut off at both ends, each worth asin(3 / r). For radius 240 about 371 pixels remain,
        // for radius 10 about 9.6; without the correction the small circle would seem too thin.
        double perLength[5];
        for (int i = 0; i < 5; ++i)
            perLength[i] = inkOf[i] / (radii[i] * (kQuarterTurn - 2 * std::asin(3.0 / radii[i])));
        EXPECT_NEAR(perLength[0], 1.0, 0.3) << "outer ring: solid, one pixel";
        for (int i = 1; i < 4; ++i) {
            SCOPED_TRACE(radii[i]);
            EXPECT_GT(perLength[i], 0.1) << "drawn";
            EXPECT_LT(perLength[i], 0.75 * perLength[0]) << "dotted";
        }
        // Compared with the measured outer ring and not with a fixed 2, so the way the platform
        // smooths its circles largely cancels out.
        EXPECT_GT(perLength[4], 1.5 * perLength[0]) << "own ship: the two-pixel pen";
        EXPECT_LT(perLength[4], 2.8 * perLength[0]);

        // The cross: dotted through the centre from edge to edge, and nothing beside it.
        for (int x = 0; x + 3 < w; ++x) {
            // A dotted line has gaps, so single pixels prove nothing. Any four neighbours must
            // hold at least one dot, which fails on a gap of four pixels or more as well as on a
            // line that stops short of an edge.
            const double most = std::max({ink(x, cy), ink(x + 1, cy), ink(x + 2, cy), ink(x + 3, cy)});
            ASSERT_GT(most, 0.3) << "horizontal line at x " << x;
        }
        for (int y = 0; y + 3 < h; ++y) {
            const double most = std::max({ink(cx, y), ink(cx, y + 1), ink(cx, y + 2), ink(cx, y + 3)});
            ASSERT_GT(most, 0.3) << "vertical line at y " << y;
        }
        // The sample points avoid the rings, which meet the horizontal line at 80 and 560 and
        // further in, and the vertical one at 0, 60, 120 and so on. Two pixels beside the line
        // must already be background.
        for (int x : {0, 40, 75, 570, 639})
            EXPECT_TRUE(isBackground(x, cy + 2)) << x;
        for (int y : {10, 30, 55, 330, 355, 400})
            EXPECT_TRUE(isBackground(cx - 2, y)) << y;
        // Corners outside the outer ring, below the captions.
        EXPECT_TRUE(isBackground(5, 470));
        EXPECT_TRUE(isBackground(635, 470));
        EXPECT_TRUE(isBackground(40, 100));
    }
}

TEST_F(ScopeDrawingTest, RenderLaysTheScopeOutOnTheCanvasSizeAndClipsTheRest) {
    frame->m_canvas->SetSize(200, 500);
    ASSERT_EQ(frame->m_canvas->GetSize(), wxSize(200, 500));
    // Render is given no geometry, so the result shows that it takes the size from the canvas
    // window: the width of 200 is raised to 300, and the centre moves to x 150 instead of 100.
    const SvgRecording r = RecordSvg([&](wxDC& dc) { frame->Render(dc); }, 200, 500);
    ASSERT_GE(r.circles.size(), 1u);
    EXPECT_EQ(wxPoint(r.circles[0].x, r.circles[0].y), wxPoint(150, 250));
    EXPECT_EQ(r.circles[0].radius, 150);
    ASSERT_GE(r.lines.size(), 2u);
    EXPECT_EQ(r.lines[0].x1, 150);
    EXPECT_EQ(r.lines[1].x2, 300) << "laid out on 300 pixels, the part past 200 is clipped";
}

TEST_F(ScopePainterTest, CaptionsGiveTheRangeAndTheRingSpacing) {
    struct Case {
        double rangeNm;
        const char* range;
        const char* ring;
    };
    // The spacing is a quarter of the range, printed with two decimals: 0.25 / 4 is 0.0625 and
    // appears as 0.06, 12 / 4 as 3.00.
    const Case cases[] = {
        {0.25, "Range   0.25", "Ring     0.06"},
        {4, "Range   4.00", "Ring     1.00"},
        {12, "Range   12.00", "Ring     3.00"},
        {32, "Range   32.00", "Ring     8.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range);
        view.rangeNm = c.rangeNm;
        const SvgRecording r = Scope();
        ASSERT_GE(r.texts.size(), 2u);
        EXPECT_EQ(r.texts[0].text, c.range);
        EXPECT_EQ(wxPoint(r.texts[0].x, r.texts[0].y), wxPoint(0, 0));
        EXPECT_EQ(r.texts[1].text, c.ring);
        EXPECT_EQ(wxPoint(r.texts[1].x, r.texts[1].y), wxPoint(0, 19)) << "one 14-point line plus 5 below";
        // Drawn before any text colour is set.
        EXPECT_NE(r.texts[0].colour, kGrey);
        EXPECT_EQ(r.texts[1].colour, r.texts[0].colour);
    }
}

TEST_F(ScopeDrawingTest, CaptionsTakeTheSelectedRangeOrTheStoredIndex) {
    struct Case {
        int selection;
        int storedIndex;
        const char* range;
    };
    // Index 0 is a valid selection and must win over the stored 4; only wxNOT_FOUND may fall back
    // to the stored index.
    const Case cases[] = {
        {0, 4, "Range   0.25"},
        {6, 4, "Range   12.00"},
        // No selection (text typed into the selector): the stored index speaks.
        {wxNOT_FOUND, 2, "Range   1.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range);
        if (c.selection == wxNOT_FOUND)
            frame->m_rangeComboBox->ChangeValue("7.5");
        else
            frame->m_rangeComboBox->SetSelection(c.selection);
        ASSERT_EQ(frame->m_rangeComboBox->GetSelection(), c.selection);
        plugin->m_rangeIndex = c.storedIndex;
        const SvgRecording r = Scope();
        ASSERT_GE(r.texts.size(), 2u);
        EXPECT_EQ(r.texts[0].text, c.range);
    }
}

TEST_F(ScopeDrawingTest, OrientationCourseAndBearingLineComeFromTheControlsAndTheOwnCourse) {
    struct Case {
        const char* what;
        bool northUp;
        bool bearingLine;
        const char* orientation;
        std::size_t lines;
        std::string label; // the bearing label; empty: none
    };
    // Own course 300, bearing angle 100.
    const Case cases[] = {
        {"north up, line on", true, true, "North Up", 3, "100" + kDegree},
        {"course up, line on", false, true, "Course Up", 3, " 40" + kDegree},
        {"course up, line off", false, false, "Course Up", 2, ""},
    };
    plugin->m_ownCourse = 300.0;
    frame->m_bearingAngle = 100.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frame->m_northUpCheckBox->SetValue(c.northUp);
        frame->m_bearingLineCheckBox->SetValue(c.bearingLine);
        const SvgRecording r = Scope();
        ASSERT_GE(r.texts.size(), 3u);
        EXPECT_EQ(r.texts[2].text, c.orientation);
        EXPECT_EQ(FindText(r, "N") != nullptr, c.northUp);
        EXPECT_EQ(FindText(r, "300" + kDegree) != nullptr, !c.northUp) << "the course label";
        EXPECT_EQ(r.lines.size(), c.lines);
        if (!c.label.empty()) {
            EXPECT_NE(FindText(r, c.label), nullptr);
        }
    }
}

TEST_F(ScopePainterTest, NorthUpDrawsTheCompassLettersAndNoCourse) {
    view.northUp = true;
    view.ownCourseDeg = 123.0;
    const int w = 640, h = 481;
    const SvgRecording r = Scope(wxSize(w, h));
    ASSERT_EQ(r.texts.size(), 7u);
    EXPECT_EQ(r.texts[2].text, "North Up");
    EXPECT_EQ(wxPoint(r.texts[2].x, r.texts[2].y), wxPoint(w - 11 * cw, 0));
    EXPECT_NE(r.texts[2].colour, kGrey);
    // Built after Scope has run, since cw and ch are measured there. S is raised by one text
    // height to stay on the canvas, and W and E stand just above the horizontal line of the cross.
    const struct {
        const char* letter;
        wxPoint at;
    } letters[] = {
        {"N", {w / 2 + 5, 0}}, {"S", {w / 2 + 5, h - ch}}, {"W", {5, h / 2 - ch}}, {"E", {w - cw - 7, h / 2 - ch}}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(letters[i].letter);
        EXPECT_EQ(r.texts[3 + i].text, letters[i].letter);
        EXPECT_EQ(wxPoint(r.texts[3 + i].x, r.texts[3 + i].y), letters[i].at);
        EXPECT_EQ(r.texts[3 + i].colour, kGrey);
    }
    // The own course was set to 123 above, so this shows that north up leaves the course label
    // out, not that there was no course to draw.
    EXPECT_TRUE(DegreeTexts(r).empty());
}

TEST_F(ScopePainterTest, CourseUpDrawsTheRoundedCourseAndNoLetters) {
    struct Case {
        double course;
        std::string label;
    };
    // The course is rounded and not wrapped: 359.6 reads 360, not 0. The bearing label differs in
    // this, as it cuts the fraction off. Short numbers are padded with spaces to three places.
    const Case cases[] = {
        {359.6, "360" + kDegree}, {5.2, "  5" + kDegree}, {0.0, "  0" + kDegree}, {123.4, "123" + kDegree}};
    view.northUp = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.course);
        view.ownCourseDeg = c.course;
        const SvgRecording r = Scope();
        ASSERT_EQ(r.texts.size(), 4u) << "captions, orientation, course: no letters";
        EXPECT_EQ(r.texts[2].text, "Course Up");
        EXPECT_EQ(wxPoint(r.texts[2].x, r.texts[2].y), wxPoint(640 - 11 * cw, 0));
        EXPECT_EQ(r.texts[3].text, c.label);
        // Three places and the degree sign make four characters, so starting two character widths
        // left of the centre puts the label in the middle.
        EXPECT_EQ(wxPoint(r.texts[3].x, r.texts[3].y), wxPoint(320 - 2 * cw, 0));
        EXPECT_EQ(r.texts[3].colour, kGrey);
        for (const char* letter : {"N", "S", "W", "E"})
            EXPECT_EQ(FindText(r, letter), nullptr) << letter;
    }
}

TEST_F(ScopePainterTest, BearingLineAndItsTrueBearingLabel) {
    struct Case {
        const char* what;
        bool northUp;
        double course;
        double angle;
        bool line;
        std::string label; // empty: none
    };
    // The label's number is cut to a whole degree first and only then brought into 0 to 359. So
    // -725.5 becomes -725, then -5, then 355; adding the turn before cutting would give 354.5 and
    // print 354. The line depends on the angle alone and the label on the sum as well, so a course
    // that is not a number loses just the label.
    const Case cases[] = {
        {"north up 45", true, 200.0, 45.0, true, " 45" + kDegree},
        {"course up 300 + 100", false, 300.0, 100.0, true, " 40" + kDegree},
        {"north up after turning from course up 350/20", true, 350.0, 370.0, true, " 10" + kDegree},
        {"course up, negative sum", false, 10.0, -25.0, true, "345" + kDegree},
        {"north up, negative angle, fraction cut toward zero", true, 0.0, -725.5, true, "355" + kDegree},
        {"two full turns", true, 0.0, 720.0, true, "  0" + kDegree},
        {"just below a full turn", true, 0.0, 359.99, true, "359" + kDegree},
        {"sum beyond any int", true, 0.0, 1e12, true, "280" + kDegree},
        {"course up, course not a number", false, kNaN, 30.0, true, ""},
        {"angle not a number", true, 0.0, kNaN, false, ""},
        {"angle infinite", false, 10.0, kInfinity, false, ""},
    };
    view.bearingLineOn = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view.northUp = c.northUp;
        view.ownCourseDeg = c.course;
        view.bearingAngleDeg = c.angle;
        const SvgRecording r = Scope();
        ASSERT_EQ(r.lines.size(), c.line ? 3u : 2u);
        const std::vector<RecordedText> degrees = DegreeTexts(r);
        // The course label of course-up presentation is the other text with a degree sign.
        const RecordedText* label = nullptr;
        // The course label is drawn at y 0. The bearing label's anchor lies 220 pixels from the
        // centre at y 240, so its y stays between 20 and 460 and can never be taken for the other.
        for (const RecordedText& t : degrees)
            if (t.y != 0)
                label = &t;
        EXPECT_EQ(label != nullptr, !c.label.empty());
        if (!c.line)
            continue;
        // The digits of this factor matter in the 1e12 case. It is about 4.4e-15 below pi / 180,
        // which grows to 0.0044 radians there and moves the end of the line by roughly a pixel.
        const double a = c.angle * 0.01745329251993889;
        const auto& line = r.lines[2];
        EXPECT_EQ(wxPoint(line.x1, line.y1), wxPoint(320, 240));
        // Angle 0 points up and y grows downward, hence sine for x and minus cosine for y. The
        // length is the radius 240 plus 20, the label's distance the radius less 20. The cast
        // comes after the whole sum, so it is the coordinate that is truncated, not the offset.
        EXPECT_EQ(wxPoint(line.x2, line.y2),
                  wxPoint(static_cast<int>(320 + 260 * std::sin(a)), static_cast<int>(240 - 260 * std::cos(a))));
        EXPECT_TRUE(line.dashed);
        EXPECT_EQ(line.stroke, kGrey);
        if (label == nullptr)
            continue;
        EXPECT_EQ(label->text, c.label);
        EXPECT_EQ(wxPoint(label->x, label->y), wxPoint(static_cast<int>(320 + 220 * std::sin(a) - 1.5 * cw),
                                                       static_cast<int>(240 - 220 * std::cos(a))));
        EXPECT_EQ(label->colour, kGrey);
    }
}

TEST_F(ScopePainterTest, BearingLineAt45NorthUpEndsTwentyPixelsPastTheRing) {
    view.bearingLineOn = true;
    view.northUp = true;
    view.bearingAngleDeg = 45.0;
    const SvgRecording r = Scope();
    ASSERT_EQ(r.lines.size(), 3u);
    // The same geometry in fixed numbers, independent of the formula above: 260 * sin 45° is
    // 183.85, giving 503.85 and 56.15, cut to 503 and 56. For the label 220 * sin 45° is 155.56,
    // giving x 475.56 and y 84.44.
    EXPECT_EQ(wxPoint(r.lines[2].x2, r.lines[2].y2), wxPoint(503, 56));
    const RecordedText* const label = FindText(r, " 45" + kDegree);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->y, 84);
    EXPECT_EQ(label->x, static_cast<int>(475.5634918610405 - 1.5 * cw));
}

TEST_F(ScopePainterTest, BearingLineOffDrawsNeitherLineNorLabel) {
    view.bearingLineOn = false;
    for (const bool northUp : {true, false}) {
        SCOPED_TRACE(northUp);
        view.northUp = northUp;
        // An angle that is not a number is included to show that the switch alone decides here,
        // whatever the angle holds.
        for (const double angle : {45.0, 0.0, -90.0, kNaN}) {
            view.bearingAngleDeg = angle;
            const SvgRecording r = Scope();
            EXPECT_EQ(r.lines.size(), 2u) << angle;
            EXPECT_EQ(DegreeTexts(r).size(), northUp ? 0u : 1u) << "only the course label";
        }
    }
}

TEST_F(ScopePainterTest, LeavesTheDcReadyForTheTargetPass) {
    wxBitmap bitmap(400, 400, 24);
    wxMemoryDC dc(bitmap);
    view.geometry = ScopeGeometry::FromCanvasSize(wxSize(400, 400));
    ScopePainter().Draw(dc, view);
    // Read after Draw has returned, so these are the settings the painter leaves behind. Render
    // draws the targets on the same DC afterwards, so a change to the painter's last pen, brush,
    // font or text colour reaches that pass.
    EXPECT_EQ(dc.GetFont().GetPointSize(), 14);
    EXPECT_EQ(dc.GetTextForeground(), wxColour(128, 128, 128));
    EXPECT_EQ(dc.GetPen().GetStyle(), wxPENSTYLE_DOT);
    EXPECT_EQ(dc.GetPen().GetColour(), wxColour(128, 128, 128));
    EXPECT_EQ(dc.GetPen().GetWidth(), 1);
    EXPECT_EQ(dc.GetBrush().GetStyle(), wxBRUSHSTYLE_TRANSPARENT);
}

TEST_F(ScopeDrawingTest, RenderDrawsTheScopeThenTheTargetsOfAFreshList) {
    frame->m_canvas->SetSize(400, 400);
    frame->m_northUpCheckBox->SetValue(true);
    // Recorded at the same size and orientation as the Render calls below, so its drawing order
    // can serve as the yardstick for them.
    const SvgRecording bare = Scope(wxSize(400, 400));

    // No list from the host: the complete scope and nothing more.
    Host().hasTargets = false;
    const SvgRecording none = RecordSvg([&](wxDC& dc) { frame->Render(dc); });
    EXPECT_EQ(none.order, bare.order);
    EXPECT_EQ(none.texts.size(), bare.texts.size());
    EXPECT_TRUE(none.bitmaps.empty());

    AisTargetSnapshot target{};
    target.identity = 1;
    target.rangeNm = 2.0;
    target.bearingDeg = 90.0;
    target.speedKnots = 5.0;
    Host().hasTargets = true;
    Host().targets = {target};
    const SvgRecording some = RecordSvg([&](wxDC& dc) { frame->Render(dc); });
    EXPECT_EQ(some.order.substr(0, bare.order.size()), bare.order) << "the scope first";
    ASSERT_EQ(some.bitmaps.size(), 1u);
    // A bitmap is placed by its top left corner, so half its width is added to get the target's
    // centre. Half the range is half of radius 200, and with north up a bearing of 90 lies
    // straight to the right of the centre at x 200.
    EXPECT_EQ(some.bitmaps[0].x + some.bitmaps[0].width / 2, 200 + 100) << "2 NM of 4 to the east, radius 200";
}

TEST_F(ScopeDrawingTest, RenderRestartsTheTimerAndToleratesNone) {
    // Stopped first, so that a running timer afterwards can only be the work of Render.
    frame->m_timer->Stop();
    RecordSvg([&](wxDC& dc) { frame->Render(dc); });
    EXPECT_TRUE(frame->m_timer->IsRunning());
    EXPECT_EQ(frame->m_timer->GetInterval(), 2000);
    EXPECT_FALSE(frame->m_timer->IsOneShot());

    wxTimer* const timer = frame->m_timer;
    frame->m_timer = nullptr;
    const SvgRecording r = RecordSvg([&](wxDC& dc) { frame->Render(dc); });
    // Put back before the check, so the frame has its timer again for the teardown whatever the
    // outcome.
    frame->m_timer = timer;
    EXPECT_EQ(r.circles.size(), 5u);
}
