// SPDX-License-Identifier: GPL-2.0-or-later
// The target pass on real DCs: the painter's selection, places, names and colours, and the view the radar window
// gathers for it.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <wx/dcmemory.h>

#include "plugin/skarvo_pi.h"
#include "support/hidden_radar_frame_test.h"
#include "support/svg_recording.h"
#include "support/test_app.h"
#include "targets/target_painter.h"
#include "window/radar_frame.h"

using testing_support::HiddenRadarFrameTest;
using testing_support::RecordedBitmap;
using testing_support::RecordSvg;
using testing_support::SvgRecording;

namespace {

// Checks which AIS targets a radar pass draws, where, in which colour and under which label. The
// tests that use the painter alone hand it a made-up view and list; the fixture tests set
// selector, check box, own course and host settings, then run the frame's pass, which has to turn
// them into such a view. Output is mostly judged from a recorded SVG, holding bitmaps, lines,
// texts and their order, and in one test from the pixels of a memory bitmap. Expected points share
// one scale: 150 px for 2 NM is 75 px per mile from (200, 200), with fractions cut off, so a
// target 1 NM due east lands at (275, 199).
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Index of 2 NM in the range selector.
constexpr int kTwoMilesIndex = 3;

// The repaint's layout the edge cases are given for: centre (200, 200), outer ring radius 150. The pass reads
// only these two.
ScopeGeometry Geometry() {
    ScopeGeometry geometry;
    geometry.centre = wxPoint(200, 200);
    geometry.canvasSize = wxSize(400, 400);
    geometry.radius = 150;
    return geometry;
}

// The count must not exceed the field's size, as nothing here checks it. Zeroing first ends a
// shorter name with a NUL; a name as long as the field is left without one, which the label test
// relies on.
void SetName(AisTargetSnapshot& target, const char* bytes, std::size_t count) {
    std::memset(target.nameText, 0, sizeof target.nameText);
    std::memcpy(target.nameText, bytes, count);
}

// A moving, normal target 1 NM due east, named after its identity.
AisTargetSnapshot Target(int identity) {
    // The empty braces zero what is not set below, so a target starts with course 0, class 0 and
    // alert state 0, and the tests change only what they are about.
    AisTargetSnapshot target{};
    target.identity = identity;
    target.rangeNm = 1.0;
    target.bearingDeg = 90.0;
    target.speedKnots = 5.0;
    const std::string name = "T" + std::to_string(identity);
    SetName(target, name.c_str(), name.size());
    return target;
}

// The halves are whole numbers, which undoes the placing of the icon at its point minus half its
// size: an icon 18 or 19 px wide drawn at x = 191 gives 200 again.
wxPoint IconCentre(const RecordedBitmap& b) {
    return {b.x + b.width / 2, b.y + b.height / 2};
}

// The view of the edge cases: 2 NM, north up, every target shown, six-minute vectors.
TargetView View() {
    TargetView view;
    view.geometry = Geometry();
    view.rangeNm = 2.0;
    view.headingDeg = 0.0;
    view.showMoored = true;
    view.mooredMaxSpeedKnots = 0.0;
    view.showCog = true;
    view.cogMinutes = 6;
    return view;
}

// The host's array over copies of the records, as the host hands it out.
class HostList {
public:
    // The array is filled with pointers into m_records, so the records must be in place first and
    // the vector must not grow or shrink afterwards, or the pointers would dangle.
    explicit HostList(std::vector<AisTargetSnapshot> targets) : m_records(std::move(targets)) {
        for (AisTargetSnapshot& record : m_records)
            m_array.Add(&record);
    }
    // The reference and the pointers in it are good only while this object lives, so callers keep
    // the HostList in a local variable across the drawing.
    const AisTargetArray& Array() const { return m_array; }

private:
    std::vector<AisTargetSnapshot> m_records;
    AisTargetArray m_array;
};

// One painter pass onto a recording DC; `hits` receives what it returns.
SvgRecording Paint(const std::vector<AisTargetSnapshot>& targets, const TargetView& view = View(),
                   TargetHitList* hits = nullptr) {
    // The list is gone when Paint returns, so what is read from `hits` later has to come from
    // copies and not from the host's records.
    const HostList list(targets);
    return RecordSvg([&](wxDC& dc) {
        // A new painter for each call: whatever one call leaves behind in the painter object
        // cannot reach the next.
        TargetHitList drawn = TargetPainter().Draw(dc, view, list.Array());
        if (hits != nullptr)
            *hits = drawn;
    });
}

class TargetPassTest : public HiddenRadarFrameTest {
protected:
    void SetUp() override {
        // A fatal failure in the base set-up only returns from that function; the macro ends this
        // one too, before `frame` is used.
        ASSERT_NO_FATAL_FAILURE(HiddenRadarFrameTest::SetUp());
        frame->m_rangeComboBox->SetSelection(kTwoMilesIndex);
        frame->m_northUpCheckBox->SetValue(true);
        // True with an empty list and false altogether are different cases: the second stands for
        // a host that has no list to give.
        Host().hasTargets = true;
    }

    // One overload per value type. Without the int one, a call with a whole number would be
    // ambiguous, since int converts equally well to bool and to double.
    void SetAis(const char* key, bool value) { m_store.Config().Write(wxString("/Settings/AIS/") + key, value); }
    void SetAis(const char* key, double value) { m_store.Config().Write(wxString("/Settings/AIS/") + key, value); }
    void SetAis(const char* key, int value) { m_store.Config().Write(wxString("/Settings/AIS/") + key, value); }

    // One pass over the host's current list onto a recording DC.
    SvgRecording Pass() {
        // The geometry is given here, so the expected points do not depend on the real window's
        // size; range, heading and AIS settings still come from the frame, the plugin and the
        // configuration.
        return RecordSvg([&](wxDC& dc) { frame->RenderTargets(dc, Geometry()); });
    }
};

} // namespace

TEST(TargetPainter, SelectsByRangeBearingAndTheMooredRule) {
    struct Case {
        const char* what;
        double range, bearing;
        bool showMoored;
        double mooredMax;
        int targetClass;
        double speed;
        bool shown;
    };
    // Range must be above 0 while bearing may be 0, and -0 counts as 0. TargetSymbol would put a
    // range of 0 or less on the centre, so the painter has to drop it beforehand. With moored
    // targets off, a target needs a speed above the limit, so 0.5 at a limit of 0.5 is hidden, and
    // so is NaN, which compares as not above; class 3 is exempt.
    const Case cases[] = {
        {"range 0", 0.0, 90, true, 0.0, 0, 5, false},
        {"bearing 0 (due north)", 1.0, 0.0, true, 0.0, 0, 5, true},
        {"bearing -0 (due north)", 1.0, -0.0, true, 0.0, 0, 5, true},
        {"negative range", -1.0, 90, true, 0.0, 0, 5, false},
        {"negative bearing", 1.0, -10, true, 0.0, 0, 5, false},
        {"range NaN", kNaN, 90, true, 0.0, 0, 5, false},
        {"bearing NaN", 1.0, kNaN, true, 0.0, 0, 5, false},
        {"moored on, still", 1.0, 90, true, 0.0, 0, 0.0, true},
        {"moored on, speed NaN", 1.0, 90, true, 0.0, 0, kNaN, true},
        {"moored off, still", 1.0, 90, false, 0.0, 0, 0.0, false},
        {"moored off, 0.1 kn", 1.0, 90, false, 0.0, 0, 0.1, true},
        {"moored off, station still", 1.0, 90, false, 0.0, 3, 0.0, true},
        {"moored off, station speed NaN", 1.0, 90, false, 0.0, 3, kNaN, true},
        {"moored off, speed NaN", 1.0, 90, false, 0.0, 0, kNaN, false},
        {"moored off, at the limit", 1.0, 90, false, 0.5, 0, 0.5, false},
        {"moored off, above the limit", 1.0, 90, false, 0.5, 0, 0.51, true},
        {"moored off, class 2 below", 1.0, 90, false, 0.5, 2, 0.2, false},
    };
    for (const Case& c : cases) {
        TargetView view = View();
        view.showMoored = c.showMoored;
        view.mooredMaxSpeedKnots = c.mooredMax;
        AisTargetSnapshot target = Target(1);
        target.rangeNm = c.range;
        target.bearingDeg = c.bearing;
        target.targetClass = c.targetClass;
        target.speedKnots = c.speed;
        TargetHitList hits;
        const SvgRecording r = Paint({target}, view, &hits);
        SCOPED_TRACE(c.what);
        // The name is never empty here, so a shown target leaves exactly one icon, one label and
        // one hit, and a rejected one leaves none of the three.
        EXPECT_EQ(r.bitmaps.size(), c.shown ? 1u : 0u);
        EXPECT_EQ(r.texts.size(), c.shown ? 1u : 0u);
        EXPECT_EQ(hits.Count(), c.shown ? 1u : 0u);
    }
}

TEST_F(TargetPassTest, ViewComesFromTheControlsTheOwnCourseAndTheHostsVectorSettings) {
    struct Case {
        const char* what;
        bool northUp;
        double ownCourse;
        int rangeIndex;
        bool showCog;
        int cogMinutes;
        // At 4 NM the scale halves to 37.5 px per mile, so 1 NM east is x = 237.5, cut to 237.
        // Course up at 90 turns bearing 90 to straight up, which gives (200, 125).
        wxPoint icon;
        bool vector;
        // 10 knots for 6 minutes is 1 NM, or 75 px, so the tip lies at y = 199 - 75 = 124; 12
        // minutes double it to 150 px and y = 49. At 4 NM the 37.5 px count as 37, giving 162.
        wxPoint tip;
    };
    // One target at 1 NM, bearing 90, course 0 at 10 knots.
    const Case cases[] = {
        {"north up ignores the course", true, 90.0, 3, true, 6, {275, 199}, true, {275, 124}},
        {"course up", false, 90.0, 3, true, 6, {200, 125}, true, {125, 124}},
        {"course up, course 0", false, 0.0, 3, true, 6, {275, 199}, true, {275, 124}},
        {"4 NM", true, 0.0, 4, true, 6, {237, 199}, true, {237, 162}},
        {"12 minutes", true, 0.0, 3, true, 12, {275, 199}, true, {275, 49}},
        {"vectors off", true, 0.0, 3, false, 6, {275, 199}, false, {}},
    };
    for (const Case& c : cases) {
        // The frame and plugin are shared by the cases, so each round sets every input again and
        // nothing carries over from the case before.
        frame->m_northUpCheckBox->SetValue(c.northUp);
        plugin->m_ownCourse = c.ownCourse;
        frame->m_rangeComboBox->SetSelection(c.rangeIndex);
        SetAis("bShowCOGArrows", c.showCog);
        SetAis("CogArrowMinutes", c.cogMinutes);
        AisTargetSnapshot target = Target(1);
        target.speedKnots = 10.0;
        Host().targets = {target};
        const SvgRecording r = Pass();
        SCOPED_TRACE(c.what);
        ASSERT_EQ(r.bitmaps.size(), 1u);
        EXPECT_EQ(IconCentre(r.bitmaps[0]), c.icon);
        // The rate of turn is 0, so there is no turn tick and the course vector is the only line
        // that can appear.
        ASSERT_EQ(r.lines.size(), c.vector ? 1u : 0u);
        if (c.vector) {
            EXPECT_EQ(wxPoint(r.lines[0].x1, r.lines[0].y1), c.icon);
            EXPECT_EQ(wxPoint(r.lines[0].x2, r.lines[0].y2), c.tip);
        }
    }
}

// Straight up from the centre in north-up, and where the own course puts north in course-up.
TEST_F(TargetPassTest, ATargetDueNorthIsDrawnWhereNorthIs) {
    struct Case {
        const char* what;
        bool northUp;
        double ownCourse;
        wxPoint icon;
    };
    // With own course 90, north lies at 0 - 90 = -90 degrees, to the left: x = 200 - 75 = 125. The
    // cosine comes out a hair above 0, so y is just under 200 and is cut to 199.
    const Case cases[] = {
        {"north up", true, 90.0, {200, 125}},
        {"course up, course 0", false, 0.0, {200, 125}},
        {"course up, course 90", false, 90.0, {125, 199}},
    };
    for (const Case& c : cases) {
        frame->m_northUpCheckBox->SetValue(c.northUp);
        plugin->m_ownCourse = c.ownCourse;
        AisTargetSnapshot target = Target(1);
        target.bearingDeg = 0.0;
        Host().targets = {target};
        const SvgRecording r = Pass();
        SCOPED_TRACE(c.what);
        ASSERT_EQ(r.bitmaps.size(), 1u);
        EXPECT_EQ(IconCentre(r.bitmaps[0]), c.icon);
    }
}

TEST_F(TargetPassTest, RangeFallsBackToTheStoredIndexWhileTheSelectorHoldsTypedText) {
    // The three possible sources give different places: the stored index for 4 NM gives x = 237,
    // the typed 3 taken as miles would give 250, and the 2 NM chosen in SetUp 275.
    frame->m_rangeComboBox->SetValue("3");
    ASSERT_EQ(frame->m_rangeComboBox->GetSelection(), wxNOT_FOUND);
    plugin->m_rangeIndex = 4; // 4 NM
    Host().targets = {Target(1)};
    const SvgRecording r = Pass();
    ASSERT_EQ(r.bitmaps.size(), 1u);
    EXPECT_EQ(IconCentre(r.bitmaps[0]), wxPoint(237, 199));
}

TEST(StripTrailingFill, RemovesAnyMixOfTrailingAtSignsAndSpacesOnly) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Both characters must be stripped in one loop, in whatever order they come: "ALPHA @ @"
    // alternates them, and two separate trims would stop too early. The first other character from
    // the end stops it, so fill at the front or in the middle stays.
    const Case cases[] = {
        {"ALPHA@@ ", "ALPHA"}, {"ALPHA @ @", "ALPHA"},
        {"@@@@", ""},          {"", ""},
        {"   ", ""},           {" ALPHA", " ALPHA"},
        {"AL@PHA", "AL@PHA"},  {"AL PHA", "AL PHA"},
        {"@ALPHA", "@ALPHA"},  {"A", "A"},
    };
    for (const Case& c : cases) {
        wxString text(c.in);
        RadarFrame::StripTrailingFill(text);
        EXPECT_EQ(text, c.out) << '"' << c.in << '"';
    }
}

TEST(TargetPainter, NamesAreLatin1BytesUpToTheFirstNulOrTheFieldsEndThenTrimmed) {
    struct Case {
        const char* what;
        std::string bytes; // copied into the field, the rest zero
        wxString label;
    };
    // The explicit length 5 keeps the NUL and what follows it in the string. The 28-byte names
    // fill the field to its end, so there the field's size must stop the reading.
    const Case cases[] = {
        {"trailing fill", "ALPHA@@ ", "ALPHA"},
        {"only fill", "@@@@@@@@", ""},
        {"stops at the first NUL", std::string("AB\0CD", 5), "AB"},
        {"Latin-1 bytes", "K\xC4PT\xD8N", wxString::FromUTF8("K\xC3\x84PT\xC3\x98N")},
        {"unterminated", std::string(28, 'Z'), wxString(28, 'Z')},
        {"unterminated, fill", std::string(27, 'Y') + "@", wxString(27, 'Y')},
    };
    for (const Case& c : cases) {
        AisTargetSnapshot target = Target(1);
        SetName(target, c.bytes.data(), c.bytes.size());
        // The bytes after the field belong to rangeNm: a range a hair above 1 NM whose first bytes read "QX", so
        // that a conversion running past the field shows them.
        const std::uint64_t rangeBits = 0x3FF0000000005851ULL;
        // This has to follow Target(), which sets the range to 1.0. The new value is still a valid
        // range, so the target is drawn and its label can be checked.
        std::memcpy(&target.rangeNm, &rangeBits, sizeof rangeBits);
        const SvgRecording r = Paint({target});
        SCOPED_TRACE(c.what);
        ASSERT_EQ(r.bitmaps.size(), 1u);
        // An empty label leaves no text element in the SVG, so "only fill" records no text at all
        // and is read as an empty string below.
        ASSERT_LE(r.texts.size(), 1u);
        const std::string label = r.texts.empty() ? std::string() : r.texts[0].text;
        EXPECT_EQ(label, c.label.utf8_string());
    }
}

TEST_F(TargetPassTest, EmptyOrMissingListDrawsNothingAndEachPassFetchesOnce) {
    // The window's own repaints fetch lists too; count only what the pass asks for.
    Host().targets = {};
    // Taken right before the pass, and again before the second one, so that requests made by
    // repaints in between are not counted.
    int before = Host().targetArrayRequests;
    EXPECT_EQ(Pass().order, "");
    EXPECT_EQ(Host().targetArrayRequests, before + 1);
    Host().hasTargets = false;
    before = Host().targetArrayRequests;
    EXPECT_EQ(Pass().order, "");
    EXPECT_EQ(Host().targetArrayRequests, before + 1);
    EXPECT_EQ(plugin->m_targets, nullptr);
}

TEST(TargetPainter, RejectedStatesCarryOverWithinAPassButNotIntoTheNext) {
    AisTargetSnapshot red = Target(1);
    red.alertState = 1;
    AisTargetSnapshot odd = Target(2);
    odd.bearingDeg = 180;
    odd.alertState = 5;
    // State 5 is not accepted, so the second target keeps the red of the one before it; list order
    // therefore decides its colour.
    const SvgRecording first = Paint({red, odd});
    ASSERT_EQ(first.lines.size(), 2u);
    EXPECT_EQ(first.lines[0].stroke, "#FF0000");
    EXPECT_EQ(first.lines[1].stroke, "#FF0000");

    odd.alertState = 7;
    const SvgRecording second = Paint({odd});
    ASSERT_EQ(second.lines.size(), 1u);
    // With no accepted state before it in this pass, 7 falls back to the starting state 0, green,
    // although the last pass ended on red.
    EXPECT_EQ(second.lines[0].stroke, "#008000");
}

TEST(TargetPainter, DrawsEveryKindOfTargetInItsColourAtItsPlace) {
    TargetView view = View();
    // With a limit of 0, target 8 at 0 knots is hidden, while target 4, just as still, is shown
    // because it is class 3.
    view.showMoored = false;
    view.mooredMaxSpeedKnots = 0.0;
    view.showCog = false; // keep the pixels around each icon to the icon itself
    struct Shown {
        AisTargetSnapshot target;
        wxPoint at;
        enum { Green, Red, Grey, House, Nothing } looks;
    };
    auto make = [](int identity, double range, double bearing, double course, int targetClass, int state,
                   double speed) {
        AisTargetSnapshot t = Target(identity);
        t.rangeNm = range;
        t.bearingDeg = bearing;
        t.courseDeg = course;
        t.targetClass = targetClass;
        t.alertState = state;
        t.speedKnots = speed;
        return t;
    };
    // The order matters: target 5 has the rejected state 9 and must directly follow grey target 3.
    // Places follow from 75 px per mile: 1.6 NM at 315 is 120 px, or 84.85 on each axis, so 115.15
    // becomes 115. Target 6 at 2.8 NM is exactly 1.4 times the range, the first distance no longer
    // drawn.
    const Shown targets[] = {
        {make(1, 1.0, 90, 30, 0, 0, 5.0), {275, 199}, Shown::Green},
        {make(2, 1.0, 180, 200, 0, 1, 5.0), {200, 275}, Shown::Red},
        {make(3, 1.0, 270, 300, 0, 2, 5.0), {125, 200}, Shown::Grey},
        {make(5, 1.6, 315, 0, 0, 9, 5.0), {115, 115}, Shown::Grey}, // keeps the grey before it
        {make(4, 1.0, 45, 45, 3, 0, 0.0), {253, 146}, Shown::House},
        {make(6, 2.8, 135, 0, 0, 0, 5.0), {348, 348}, Shown::Nothing}, // at the cut-off
        {make(7, 1.0, 0.0, 0, 0, 0, 5.0), {200, 125}, Shown::Green},   // due north
        {make(8, 0.5, 225, 0, 0, 1, 0.0), {173, 226}, Shown::Nothing}, // moored
    };
    std::vector<AisTargetSnapshot> list;
    for (const Shown& s : targets)
        list.push_back(s.target);
    const HostList hostList(list);

    const wxColour background(255, 255, 255);
    wxBitmap bitmap(400, 400, 24);
    {
        // The block ends the DC's life, which releases the bitmap, before the bitmap is converted
        // to an image.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(background));
        // A new bitmap's content is undefined, and the checks for nothing drawn compare with this
        // white.
        dc.Clear();
        TargetPainter().Draw(dc, view, hostList.Array());
    }
    const wxImage image = bitmap.ConvertToImage();
    auto colourAt = [&](const wxPoint& p) {
        return wxColour(image.GetRed(p.x, p.y), image.GetGreen(p.x, p.y), image.GetBlue(p.x, p.y));
    };
    for (const Shown& s : targets) {
        SCOPED_TRACE(testing::Message() << "target " << s.target.identity);
        const wxColour centre = colourAt(s.at);
        switch (s.looks) {
        case Shown::Green:
            EXPECT_EQ(centre, wxColour(0, 128, 0));
            break;
        case Shown::Red:
            EXPECT_EQ(centre, wxColour(255, 0, 0));
            break;
        case Shown::Grey:
            // The icon's grey is lighter than the grey of the vector, which is 128 in each
            // channel.
            EXPECT_EQ(centre, wxColour(179, 179, 179));
            break;
        case Shown::House: {
            // Hollow inside, dark walls either side of the centre.
            EXPECT_EQ(centre, background);
            const wxColour left = colourAt(s.at + wxPoint(-8, 4));
            const wxColour right = colourAt(s.at + wxPoint(8, 4));
            EXPECT_LT(left.Red(), 128);
            EXPECT_EQ(left.Red(), left.Blue());
            EXPECT_LT(right.Red(), 128);
            break;
        }
        case Shown::Nothing:
            // The samples cover the icon's area in steps of 4 px; the columns end at +8, short of
            // +10, where a label would start.
            for (int dy = -12; dy <= 12; dy += 4) {
                for (int dx = -12; dx <= 8; dx += 4)
                    EXPECT_EQ(colourAt(s.at + wxPoint(dx, dy)), background) << dx << "," << dy;
            }
            break;
        }
    }
}

TEST(TargetPainter, ReturnsWhereItDrewEachTargetWithCopiesOfItsValues) {
    AisTargetSnapshot named = Target(244123001);
    // Eight bytes are the seven characters and their NUL; the fill after "PD12" has to be trimmed
    // as it is for names.
    std::memcpy(named.callSignText, "PD12@@ ", 8);
    named.courseDeg = 200.0;
    named.rateOfTurn = -5;
    named.alertState = 1;
    AisTargetSnapshot unknown = Target(1234);
    // This name makes the label fall back to the identity, filled with zeros to seven digits: 1234
    // becomes "0001234".
    SetName(unknown, "Unknown", 7);
    AisTargetSnapshot beyond = Target(3);
    beyond.rangeNm = 2.8; // at the cut-off: not drawn, not listed
    TargetHitList hits;
    // The rejected target stands between the two others, so the hits must follow what was drawn
    // and not the positions in the list.
    const SvgRecording r = Paint({named, beyond, unknown}, View(), &hits);
    ASSERT_EQ(r.bitmaps.size(), 2u);
    ASSERT_EQ(hits.Count(), 2u);
    // Both lie at the same place; the one drawn later comes first.
    const auto found = hits.At(wxPoint(275, 199));
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->label, "0001234");
    // The courses differ, 0 here and 200 for the other, so the icons are turned differently and
    // each entry must carry its own bitmap's rectangle.
    EXPECT_EQ(found[0]->icon, wxRect(r.bitmaps[1].x, r.bitmaps[1].y, r.bitmaps[1].width, r.bitmaps[1].height));
    const TargetHitList::Entry& first = *found[1];
    EXPECT_EQ(first.icon, wxRect(r.bitmaps[0].x, r.bitmaps[0].y, r.bitmaps[0].width, r.bitmaps[0].height));
    EXPECT_EQ(first.label, "T244123001");
    EXPECT_EQ(first.identity, 244123001);
    EXPECT_EQ(first.callSign, "PD12");
    EXPECT_EQ(first.rangeNm, 1.0);
    EXPECT_EQ(first.bearingDeg, 90.0);
    EXPECT_EQ(first.speedKnots, 5.0);
    EXPECT_EQ(first.courseDeg, 200.0);
    EXPECT_EQ(first.rateOfTurn, -5);
    EXPECT_EQ(first.alertState, 1);
}

TEST_F(TargetPassTest, MooredTargetsFollowTheHostsSettings) {
    AisTargetSnapshot still = Target(1);
    still.speedKnots = 0.3;
    Host().targets = {still};
    struct Case {
        bool showMoored;
        double mooredMax;
        bool shown;
    };
    // The target makes 0.3 knots: under a limit of 1.0 it counts as moored and is hidden, over a
    // limit of 0.2 it is under way and shown although moored targets are off.
    const Case cases[] = {{true, 1.0, true}, {false, 1.0, false}, {false, 0.2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.showMoored << " " << c.mooredMax);
        SetAis("bShowMooredTargets", c.showMoored);
        SetAis("MooredTargetMaxSpeedKnots", c.mooredMax);
        EXPECT_EQ(Pass().bitmaps.size(), c.shown ? 1u : 0u);
        // The count goes 1, 0, 1 over the cases, so the frame's hits must be replaced by each
        // pass, also by one that draws nothing.
        EXPECT_EQ(frame->TargetHits().Count(), c.shown ? 1u : 0u);
    }
}
