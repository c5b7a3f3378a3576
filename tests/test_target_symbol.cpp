// SPDX-License-Identifier: GPL-2.0-or-later
// One AIS target drawn by TargetSymbol on real DCs: placement, cut-off, course vector, turn tick, icon, label.
#include <cmath>
#include <limits>
#include <string>

#include <wx/dcmemory.h>

#include "plugin/images/embedded_images.h"
#include "support/svg_recording.h"
#include "support/test_app.h"
#include "targets/target_colour_table.h"
#include "targets/target_symbol.h"

using testing_support::RecordedBitmap;
using testing_support::RecordSvg;
using testing_support::SvgRecording;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The scope the edge cases are given for: centre (200, 200), radius 150, range 2 NM.
const wxPoint kCentre(200, 200);
constexpr int kRadius = 150;
constexpr double kRange = 2.0;

// Everything SetTarget takes; defaults give a slow, unnamed, normal target 1 NM due east.
struct Target {
    int identity = 1234;
    wxString name = "ALPHA";
    double distance = 1.0;
    double bearing = 90.0;
    double cog = 0.0;
    double sog = 0.0;
    int targetClass = 0;
    int state = 0;
    int rateOfTurn = 0;
};

struct View {
    double heading = 0.0;
    bool showCog = true;
    int cogMinutes = 6;
};

void Give(TargetSymbol& symbol, const Target& t) {
    symbol.SetTarget(t.identity, t.name, t.distance, t.bearing, t.cog, t.sog, t.targetClass, t.state, t.rateOfTurn);
}

// Draws the targets with one symbol, as a pass does, and returns what the DC recorded.
SvgRecording Draw(const std::vector<Target>& targets, const View& view = {}) {
    return RecordSvg([&](wxDC& dc) {
        TargetSymbol symbol;
        symbol.SetCanvas(kCentre, kRadius);
        symbol.SetView(kRange, view.heading, view.showCog, view.cogMinutes);
        for (const Target& t : targets) {
            Give(symbol, t);
            symbol.Draw(dc);
        }
    });
}

// The point an icon is centred on.
wxPoint IconCentre(const RecordedBitmap& b) {
    return {b.x + b.width / 2, b.y + b.height / 2};
}

// Colour of the triangle's fill: the pixel at the bitmap's centre, which the triangle always covers.
wxColour CentreColour(const RecordedBitmap& b) {
    const int x = b.width / 2, y = b.height / 2;
    return wxColour(b.image.GetRed(x, y), b.image.GetGreen(x, y), b.image.GetBlue(x, y));
}

// Direction the triangle's apex points, degrees clockwise from up: the apex lies opposite the bulk of the
// triangle's area, seen from the bitmap centre about which it was turned.
double ApexDirection(const wxImage& image) {
    double sx = 0, sy = 0, total = 0;
    const double cx = (image.GetWidth() - 1) / 2.0, cy = (image.GetHeight() - 1) / 2.0;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            const double w = image.HasAlpha() ? image.GetAlpha(x, y) : 255;
            sx += (x - cx) * w;
            sy += (y - cy) * w;
            total += w;
        }
    }
    const double degrees = std::atan2(-sx / total, sy / total) * 180.0 / M_PI;
    return degrees < 0 ? degrees + 360.0 : degrees;
}

double AngleGap(double a, double b) {
    const double gap = std::fmod(std::fabs(a - b), 360.0);
    return gap > 180.0 ? 360.0 - gap : gap;
}

// The vector's stroke for each alert state as the SVG writes it: green, red, grey.
const std::string kStateStrokes[] = {"#008000", "#FF0000", "#808080"};

} // namespace

TEST(TargetSymbol, StartsWithTheDocumentedValuesAndTheFirstIconsCentreAsPivot) {
    const TargetSymbol symbol;
    EXPECT_EQ(symbol.m_state, 0);
    EXPECT_EQ(symbol.m_centre, wxPoint(0, 0));
    EXPECT_EQ(symbol.m_radius, 0);
    EXPECT_EQ(symbol.m_range, 0.0);
    EXPECT_EQ(symbol.m_heading, 0.0);
    EXPECT_TRUE(symbol.m_showCog);
    EXPECT_EQ(symbol.m_cogMinutes, 6);
    EXPECT_TRUE(symbol.m_name.empty());
    EXPECT_EQ(symbol.m_pivot, wxPoint(8, 16));
}

TEST(TargetColourTable, HoldsGreenRedGreyOpaque) {
    EXPECT_EQ(TargetColourTable[0], wxColour(0, 128, 0, 255));
    EXPECT_EQ(TargetColourTable[1], wxColour(255, 0, 0, 255));
    EXPECT_EQ(TargetColourTable[2], wxColour(128, 128, 128, 255));
}

TEST(TargetSymbol, PlacesTargetsByBearingWithTheStoredFactorAndWholeExpressionTruncation) {
    struct Case {
        double bearing, heading;
        wxPoint expected;
    };
    const Case cases[] = {
        {90, 0, {275, 199}}, // the stored factor leaves cos(a) a hair above 0
        {45, 0, {253, 146}},  {180, 0, {200, 275}},
        {270, 0, {125, 200}}, {90, 90, {200, 125}}, // course up: the own course points to the top
        {0, 90, {125, 199}},
    };
    for (const Case& c : cases) {
        Target t;
        t.bearing = c.bearing;
        const SvgRecording r = Draw({t}, View{c.heading});
        SCOPED_TRACE(testing::Message() << "bearing " << c.bearing << " heading " << c.heading);
        ASSERT_EQ(r.bitmaps.size(), 1u);
        EXPECT_EQ(IconCentre(r.bitmaps[0]), c.expected);
        ASSERT_EQ(r.texts.size(), 1u);
        EXPECT_EQ(r.texts[0].x, c.expected.x + 10);
        EXPECT_EQ(r.texts[0].y, c.expected.y - 5);
    }
}

TEST(TargetSymbol, DrawsOnlyBelowOnePointFourRanges) {
    struct Case {
        double distance;
        bool drawn;
    };
    const Case cases[] = {
        {2.79, true}, {2.8, false}, {3.0, false}, {kNaN, false}, {kInfinity, false}, {0.0, true}, {-1.0, true},
    };
    for (const Case& c : cases) {
        Target t;
        t.distance = c.distance;
        t.sog = 10.0;
        t.rateOfTurn = 5;
        const SvgRecording r = Draw({t});
        SCOPED_TRACE(testing::Message() << "distance " << c.distance);
        EXPECT_EQ(r.order, c.drawn ? "LLBT" : "");
    }
    // At or below zero the target sits on the centre; 2.79 lies outside the outer ring.
    Target centre;
    centre.distance = -1.0;
    EXPECT_EQ(IconCentre(Draw({centre}).bitmaps.at(0)), kCentre);
    Target outside;
    outside.distance = 2.79;
    EXPECT_EQ(IconCentre(Draw({outside}).bitmaps.at(0)), wxPoint(409, 199));
}

TEST(TargetSymbol, CourseVectorLengthColourAndWhenItIsLeftOut) {
    struct Case {
        const char* what;
        double sog, cog;
        bool showCog;
        int state;
        int cogMinutes;
        bool drawn;
        wxPoint tip;
    };
    const Case cases[] = {
        {"7 kn", 7.0, 0, true, 0, 6, true, {200, 148}},       // 52.5 px truncated
        {"10 kn", 10.0, 0, true, 1, 6, true, {200, 125}},     // 75 px
        {"east", 10.0, 90, true, 2, 6, true, {275, 199}},     // tip truncated as a whole
        {"12 min", 10.0, 180, true, 0, 12, true, {200, 350}}, // minutes scale the length
        {"0.2 kn", 0.2, 0, true, 0, 6, false, {}},
        {"0.21 kn", 0.21, 0, true, 0, 6, true, {200, 199}},
        {"off", 10.0, 0, false, 0, 6, false, {}},
        {"NaN speed", kNaN, 0, true, 0, 6, false, {}},
    };
    for (const Case& c : cases) {
        Target t;
        t.distance = 0.0; // on the centre
        t.sog = c.sog;
        t.cog = c.cog;
        t.state = c.state;
        t.rateOfTurn = 0;
        const SvgRecording r = Draw({t}, View{0.0, c.showCog, c.cogMinutes});
        SCOPED_TRACE(c.what);
        if (!c.drawn) {
            EXPECT_TRUE(r.lines.empty());
            continue;
        }
        ASSERT_EQ(r.lines.size(), 1u);
        EXPECT_EQ(wxPoint(r.lines[0].x1, r.lines[0].y1), kCentre);
        EXPECT_EQ(wxPoint(r.lines[0].x2, r.lines[0].y2), c.tip);
        EXPECT_EQ(r.lines[0].stroke, kStateStrokes[c.state]);
    }
}

TEST(TargetSymbol, TurnTickStandsAtTheTipToTheSideOfTheTurn) {
    struct Case {
        int rateOfTurn;
        bool drawn;
        wxPoint end;
    };
    const Case cases[] = {
        {5, true, {210, 49}},    {127, true, {210, 49}}, {-5, true, {190, 49}},
        {-127, true, {190, 49}}, {0, false, {}},         {-128, false, {}},
    };
    for (const Case& c : cases) {
        Target t;
        t.distance = 0.0;
        t.sog = 20.0; // 150 px straight up: the tip at (200, 50)
        t.rateOfTurn = c.rateOfTurn;
        t.state = 1;
        const SvgRecording r = Draw({t});
        SCOPED_TRACE(testing::Message() << "rate of turn " << c.rateOfTurn);
        ASSERT_EQ(r.lines.size(), c.drawn ? 2u : 1u);
        EXPECT_EQ(wxPoint(r.lines[0].x2, r.lines[0].y2), wxPoint(200, 50));
        if (c.drawn) {
            EXPECT_EQ(wxPoint(r.lines[1].x1, r.lines[1].y1), wxPoint(200, 50));
            EXPECT_EQ(wxPoint(r.lines[1].x2, r.lines[1].y2), c.end);
            EXPECT_EQ(r.lines[1].stroke, "#FF0000");
        }
    }
    // No vector, no tick: slow or vectors off.
    Target slow;
    slow.sog = 0.2;
    slow.rateOfTurn = 5;
    EXPECT_TRUE(Draw({slow}).lines.empty());
    Target off;
    off.sog = 20.0;
    off.rateOfTurn = 5;
    EXPECT_TRUE(Draw({off}, View{0.0, false, 6}).lines.empty());
}

TEST(TargetSymbol, DrawsVectorTickIconLabelInThatOrder) {
    Target t;
    t.sog = 10.0;
    t.rateOfTurn = -3;
    EXPECT_EQ(Draw({t}).order, "LLBT");
}

TEST(TargetSymbol, TriangleTakesTheStateColourAndTurnsToTheCourseOnTheDisplay) {
    struct Case {
        int state;
        double cog, heading;
        double apex; // on the display, degrees clockwise from up
    };
    const Case cases[] = {
        {0, 0, 0, 0}, {1, 90, 0, 90}, {2, 225, 0, 225}, {0, 90, 90, 0}, {1, 0, 90, 270},
    };
    for (const Case& c : cases) {
        Target t;
        t.state = c.state;
        t.cog = c.cog;
        const SvgRecording r = Draw({t}, View{c.heading});
        SCOPED_TRACE(testing::Message() << "state " << c.state << " cog " << c.cog << " heading " << c.heading);
        ASSERT_EQ(r.bitmaps.size(), 1u);
        const RecordedBitmap& icon = r.bitmaps[0];
        const wxImage& source = *TargetIconTable[c.state];
        const wxColour fill(source.GetRed(source.GetWidth() / 2, source.GetHeight() * 2 / 3),
                            source.GetGreen(source.GetWidth() / 2, source.GetHeight() * 2 / 3),
                            source.GetBlue(source.GetWidth() / 2, source.GetHeight() * 2 / 3));
        EXPECT_EQ(CentreColour(icon), fill);
        // The measure is rough (the outline is not quite symmetric), the cases lie 90 degrees apart.
        EXPECT_LT(AngleGap(ApexDirection(icon.image), c.apex), 15.0);
    }
    // Upright and on its side: the turned bitmap's own size is used for centring.
    Target east;
    east.cog = 90;
    const RecordedBitmap turned = Draw({east}).bitmaps.at(0);
    EXPECT_GT(turned.width, turned.height);
    EXPECT_EQ(IconCentre(turned), wxPoint(275, 199));
}

TEST(TargetSymbol, FixedStationGetsTheUprightHouseWhileItsVectorFollowsTheCourse) {
    Target t;
    t.distance = 0.0;
    t.targetClass = 3;
    t.cog = 45;
    t.sog = 10.0;
    const SvgRecording r = Draw({t});
    ASSERT_EQ(r.bitmaps.size(), 1u);
    const RecordedBitmap& icon = r.bitmaps[0];
    EXPECT_EQ(icon.width, BaseStationIcon->GetWidth());
    EXPECT_EQ(icon.height, BaseStationIcon->GetHeight());
    EXPECT_EQ(wxPoint(icon.x, icon.y), wxPoint(200 - 9, 200 - 11));
    for (int y = 0; y < icon.height; ++y) {
        for (int x = 0; x < icon.width; ++x) {
            ASSERT_EQ(icon.image.GetAlpha(x, y), BaseStationIcon->GetAlpha(x, y)) << x << "," << y;
        }
    }
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(wxPoint(r.lines[0].x2, r.lines[0].y2), wxPoint(253, 146));
}

TEST(TargetSymbol, RejectedStateKeepsTheLastTakenOne) {
    struct Case {
        const char* what;
        std::vector<int> states;
        std::vector<int> drawnAs;
    };
    const Case cases[] = {
        {"1 then 5", {1, 5}, {1, 1}},
        {"a first 7", {7}, {0}},
        {"2, -1, 0, 3", {2, -1, 0, 3}, {2, 2, 0, 0}},
    };
    for (const Case& c : cases) {
        std::vector<Target> targets;
        for (const int state : c.states) {
            Target t;
            t.state = state;
            t.sog = 10.0;
            targets.push_back(t);
        }
        const SvgRecording r = Draw(targets);
        SCOPED_TRACE(c.what);
        ASSERT_EQ(r.bitmaps.size(), c.drawnAs.size());
        ASSERT_EQ(r.lines.size(), c.drawnAs.size());
        for (std::size_t i = 0; i < c.drawnAs.size(); ++i) {
            const wxImage& source = *TargetIconTable[c.drawnAs[i]];
            EXPECT_EQ(CentreColour(r.bitmaps[i]),
                      wxColour(source.GetRed(8, 22), source.GetGreen(8, 22), source.GetBlue(8, 22)));
            EXPECT_EQ(r.lines[i].stroke, kStateStrokes[c.drawnAs[i]]);
        }
    }
}

TEST(TargetSymbol, LabelShowsTheNameOrTheZeroFilledIdentityOfUnknownTargets) {
    struct Case {
        wxString name;
        int identity;
        std::string text;
        int offset;
    };
    const Case cases[] = {
        {"Unknown", 1234, "0001234", 15},
        {"Unknown vessel", 123456789, "123456789", 15},
        {"unknown", 1234, "unknown", 10},
        {"ALPHA", 1234, "ALPHA", 10},
        {wxString::FromUTF8("K\xc3\xa4pt'n <&>"), 1, "K\xc3\xa4pt'n <&>", 10},
    };
    for (const Case& c : cases) {
        Target t;
        t.name = c.name;
        t.identity = c.identity;
        const SvgRecording r = Draw({t});
        SCOPED_TRACE(c.text);
        ASSERT_EQ(r.texts.size(), 1u);
        EXPECT_EQ(r.texts[0].text, c.text);
        EXPECT_EQ(r.texts[0].x, 275 + c.offset);
        EXPECT_EQ(r.texts[0].y, 199 - 5);
    }
    // An empty name draws an empty label, which leaves no text element in the file.
    Target unnamed;
    unnamed.name = "";
    for (const auto& text : Draw({unnamed}).texts)
        EXPECT_EQ(text.text, "");
}

TEST(TargetSymbol, LabelUsesAnEightPointCopyOfTheDcFontAndItsTextColour) {
    wxBitmap bitmap(400, 400);
    wxMemoryDC dc(bitmap);
    wxFont font(wxFontInfo(14).Bold());
    dc.SetFont(font);
    dc.SetTextForeground(wxColour(1, 2, 3));
    TargetSymbol symbol;
    symbol.SetCanvas(kCentre, kRadius);
    symbol.SetView(kRange, 0.0, true, 6);
    Give(symbol, Target{});
    symbol.Draw(dc);
    EXPECT_EQ(dc.GetFont().GetPointSize(), 8);
    EXPECT_EQ(dc.GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(dc.GetTextForeground(), wxColour(1, 2, 3));
}

TEST(TargetSymbol, ValuesThatAreNotNumbersDrawNothingUnplaceableAndNoNanTurn) {
    // A bearing that is not finite: no place on the scope, nothing drawn.
    for (const double bearing : {kNaN, kInfinity}) {
        Target t;
        t.bearing = bearing;
        t.sog = 10.0;
        EXPECT_EQ(Draw({t}).order, "");
    }
    // A course that is not a number: no vector, the triangle upright, the label as usual.
    Target t;
    t.cog = kNaN;
    t.sog = 10.0;
    t.rateOfTurn = 5;
    const SvgRecording r = Draw({t});
    EXPECT_EQ(r.order, "BT");
    ASSERT_EQ(r.bitmaps.size(), 1u);
    EXPECT_EQ(r.bitmaps[0].width, TargetIconTable[0]->GetWidth());
    EXPECT_EQ(r.bitmaps[0].height, TargetIconTable[0]->GetHeight());
    // An absurd speed gives a vector clamped far outside the canvas, not an overflowing conversion.
    Target fast;
    fast.distance = 0.0;
    fast.sog = 1e300;
    const SvgRecording f = Draw({fast});
    ASSERT_EQ(f.lines.size(), 1u);
    EXPECT_EQ(f.lines[0].x2, 200);
    EXPECT_LT(f.lines[0].y2, -100000);
    // A range of zero (never given by the pass) leaves a target at or below zero distance on the centre,
    // without a vector.
    const SvgRecording z = RecordSvg([](wxDC& dc) {
        TargetSymbol symbol;
        symbol.SetCanvas(kCentre, kRadius);
        symbol.SetView(0.0, 0.0, true, 6);
        Target centred;
        centred.distance = -1.0;
        centred.sog = 10.0;
        Give(symbol, centred);
        symbol.Draw(dc);
    });
    EXPECT_EQ(z.order, "BT");
    EXPECT_EQ(IconCentre(z.bitmaps.at(0)), kCentre);
}
