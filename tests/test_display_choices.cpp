// SPDX-License-Identifier: GPL-2.0-or-later
// The display choices of the preferences' second group on real DCs and in a real store: dangerous and lost
// targets told by shape, the stronger day contrast, and the keys each choice writes.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

#include <wx/dcmemory.h>
#include <wx/image.h>

#include "plugin/skarvo_pi.h"
#include "scope/scope_palette.h"
#include "scope/scope_text_colours.h"
#include "support/hand_worked_encounters.h"
#include "support/hidden_radar_frame_test.h"
#include "targets/past_positions.h"
#include "targets/target_drawer.h"
#include "targets/target_layout.h"
#include "targets/target_palette.h"
#include "window/radar_frame.h"

using testing_support::HiddenRadarFrameTest;

namespace {

constexpr int kCanvas = 400;
// The greyscale contrast from the scope's background at which a mark counts as seen in a picture without colour.
constexpr double kSeenContrast = 1.5;

AisTargetSnapshot Still(int identity, int alert, double bearingDeg) {
    AisTargetSnapshot target{};
    target.identity = identity;
    target.alertState = alert;
    target.rangeNm = 1.0;
    target.bearingDeg = bearingDeg;
    // At rest and heading north: upright, without a vector.
    target.speedKnots = 0.0;
    target.courseDeg = 0.0;
    const std::string name = "T" + std::to_string(identity);
    std::snprintf(target.nameText, sizeof target.nameText, "%s", name.c_str());
    return target;
}

double Grey(const wxImage& image, int x, int y) {
    return ScopeTextColours::Luminance(wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)));
}

double GreyContrast(double a, double b) {
    constexpr double kFlare = 0.05;
    return (std::max(a, b) + kFlare) / (std::min(a, b) + kFlare);
}

class DisplayChoicesTest : public HiddenRadarFrameTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(HiddenRadarFrameTest::SetUp());
        // 2 NM, north up.
        frame->m_rangeComboBox->SetSelection(3);
        frame->m_northUpCheckBox->SetValue(true);
        Host().hasTargets = true;
    }

    void Scheme(PI_ColorScheme scheme) {
        Host().SetScheme(scheme);
        frame->SetColorScheme(scheme);
    }

    wxImage Repaint() {
        wxBitmap bitmap(kCanvas, kCanvas, 24);
        {
            wxMemoryDC dc(bitmap);
            const ScopeGeometry geometry = ScopeGeometry::FromCanvasSize(wxSize(kCanvas, kCanvas));
            frame->RenderScope(dc, geometry);
            frame->RenderTargets(dc, geometry);
        }
        return bitmap.ConvertToImage();
    }

    // Where the pass drew the target of that MMSI.
    wxPoint At(int identity) const {
        for (const PlacedTarget& t : frame->TargetHits().Entries())
            if (t.identity == identity)
                return t.at;
        ADD_FAILURE() << "no target " << identity;
        return {};
    }
};

// Points on the ring (above, left and below the target, clear of its label on the right) and on the cross's bars
// (up and down on the left, clear of the triangle).
const wxPoint kRingPoints[] = {
    {0, -TargetDrawer::kDangerRingRadius}, {-TargetDrawer::kDangerRingRadius, 0}, {0, TargetDrawer::kDangerRingRadius}};
const wxPoint kCrossPoints[] = {{-8, -8}, {-8, 8}};

struct Seen {
    bool ring = true;
    bool cross = true;
};

// Whether every ring point, and every cross point, stands out from the background in greyscale.
Seen Marks(const wxImage& picture, const wxPoint& at, const wxColour& background) {
    const double ground = ScopeTextColours::Luminance(background);
    Seen seen;
    for (const wxPoint& p : kRingPoints)
        seen.ring = seen.ring && GreyContrast(Grey(picture, at.x + p.x, at.y + p.y), ground) >= kSeenContrast;
    for (const wxPoint& p : kCrossPoints)
        seen.cross = seen.cross && GreyContrast(Grey(picture, at.x + p.x, at.y + p.y), ground) >= kSeenContrast;
    return seen;
}

} // namespace

// Converted to luminance, the picture shows a ring around the target in alarm and a cross through the lost one,
// and neither on the other, in every scheme; off, neither is drawn.
TEST_F(DisplayChoicesTest, DangerousAndLostTargetsAreToldApartInGreyscale) {
    Host().targets = {Still(1, kAlertDanger, 270.0), Still(2, kAlertLost, 90.0), Still(3, kAlertNone, 0.0)};
    for (const PI_ColorScheme scheme :
         {PI_GLOBAL_COLOR_SCHEME_DAY, PI_GLOBAL_COLOR_SCHEME_DUSK, PI_GLOBAL_COLOR_SCHEME_NIGHT}) {
        SCOPED_TRACE(testing::Message() << "scheme " << scheme);
        Scheme(scheme);
        for (const bool on : {false, true}) {
            SCOPED_TRACE(on ? "marked" : "off");
            plugin->m_display.dangerMarks =
                on ? DisplaySettings::DangerMarks::Marked : DisplaySettings::DangerMarks::Off;
            const wxImage picture = Repaint();
            const wxColour ground = frame->ScopeBackground();
            const Seen danger = Marks(picture, At(1), ground);
            const Seen lost = Marks(picture, At(2), ground);
            const Seen plain = Marks(picture, At(3), ground);
            EXPECT_EQ(danger.ring, on);
            EXPECT_FALSE(danger.cross);
            EXPECT_FALSE(lost.ring);
            EXPECT_EQ(lost.cross, on);
            EXPECT_FALSE(plain.ring);
            EXPECT_FALSE(plain.cross);
        }
    }
}

// Flashing, the ring is left out for the dark half and the cross stays; the flash's repaints run only while a
// target is in alarm, at two a second, and stop when none is or the choice is off.
TEST_F(DisplayChoicesTest, TheFlashLeavesTheRingOutForHalfASecondAndRunsOnlyWhileATargetIsInAlarm) {
    Host().targets = {Still(1, kAlertDanger, 270.0), Still(2, kAlertLost, 90.0)};
    plugin->m_display.dangerMarks = DisplaySettings::DangerMarks::Flashing;
    bool ringSeen = false;
    bool ringLeftOut = false;
    // Both halves come within a few repaints a quarter of a second apart; the cross is in every one.
    for (int i = 0; i < 40 && !(ringSeen && ringLeftOut); ++i) {
        const wxImage picture = Repaint();
        const Seen danger = Marks(picture, At(1), frame->ScopeBackground());
        EXPECT_TRUE(Marks(picture, At(2), frame->ScopeBackground()).cross);
        (danger.ring ? ringSeen : ringLeftOut) = true;
        if (!(ringSeen && ringLeftOut))
            wxMilliSleep(120);
    }
    EXPECT_TRUE(ringSeen);
    EXPECT_TRUE(ringLeftOut);
    ASSERT_NE(frame->m_flashTimer, nullptr);
    EXPECT_TRUE(frame->m_flashTimer->IsRunning());
    EXPECT_EQ(frame->m_flashTimer->GetInterval(), 500);

    Host().targets = {Still(2, kAlertLost, 90.0)};
    Repaint();
    EXPECT_FALSE(frame->m_flashTimer->IsRunning()) << "no target in alarm";
    Host().targets = {Still(1, kAlertDanger, 270.0)};
    Repaint();
    EXPECT_TRUE(frame->m_flashTimer->IsRunning());
    plugin->m_display.dangerMarks = DisplaySettings::DangerMarks::Marked;
    Repaint();
    EXPECT_FALSE(frame->m_flashTimer->IsRunning()) << "marked without flashing";
}

// By day the letters and labels reach 4.5:1 against the scope, the lines, the vectors and the lost fill 3:1, each
// along its own hue; off, and at dusk and night either way, the palette is what it was.
TEST(StrongDayContrast, ReachesTheFloorsByDayAlongEachHueAndLeavesDuskAndNight) {
    const wxColour day(212, 208, 208);
    const ScopePalette plain(PI_GLOBAL_COLOR_SCHEME_DAY, day, wxColour());
    const ScopePalette strong(PI_GLOBAL_COLOR_SCHEME_DAY, day, wxColour(), true);
    EXPECT_LT(ScopeTextColours::ContrastRatio(plain.Text().Letters(), day), 3.0) << "the plain day as it was";
    EXPECT_EQ(plain.Lines(), ScopePalette::Grey());
    EXPECT_FALSE(plain.Contrast());

    const wxColour letters = strong.Text().Letters();
    EXPECT_GE(ScopeTextColours::ContrastRatio(letters, day), ScopeTextColours::kLegibleContrast);
    EXPECT_TRUE(letters.Red() == letters.Green() && letters.Green() == letters.Blue()) << "still grey";
    EXPECT_GE(ScopeTextColours::ContrastRatio(strong.Lines(), day), 3.0);
    for (int state = 0; state < kAlertStateCount; ++state) {
        SCOPED_TRACE(testing::Message() << "state " << state);
        const wxColour& vector = strong.TargetVector(state);
        EXPECT_GE(ScopeTextColours::ContrastRatio(vector, day), 3.0);
        const wxColour was = ScopePalette::DayTarget(state);
        // Along its hue: the channels keep their order.
        EXPECT_EQ(vector.Red() >= vector.Green(), was.Red() >= was.Green());
        EXPECT_EQ(vector.Green() >= vector.Blue(), was.Green() >= was.Blue());
    }
    const TargetPalette targets(strong);
    const wxImage& lost = targets.Icon(kAlertLost);
    const wxColour fill(lost.GetRed(lost.GetWidth() / 2, lost.GetHeight() / 2),
                        lost.GetGreen(lost.GetWidth() / 2, lost.GetHeight() / 2),
                        lost.GetBlue(lost.GetWidth() / 2, lost.GetHeight() / 2));
    EXPECT_GE(ScopeTextColours::ContrastRatio(fill, day), 3.0);

    for (const PI_ColorScheme scheme : {PI_GLOBAL_COLOR_SCHEME_DUSK, PI_GLOBAL_COLOR_SCHEME_NIGHT}) {
        const wxColour ground = scheme == PI_GLOBAL_COLOR_SCHEME_DUSK ? wxColour(40, 40, 48) : wxColour(8, 8, 8);
        const ScopePalette off(scheme, ground, wxColour(200, 200, 200));
        const ScopePalette on(scheme, ground, wxColour(200, 200, 200), true);
        EXPECT_EQ(on.Lines(), off.Lines());
        EXPECT_EQ(on.Text().Letters(), off.Text().Letters());
        EXPECT_EQ(on.Text().Caption(), off.Text().Caption());
        for (int state = 0; state < kAlertStateCount; ++state)
            EXPECT_EQ(on.TargetVector(state), off.TargetVector(state));
    }
}

// The window takes the choice at its next repaint, without a scheme change.
TEST_F(DisplayChoicesTest, TheWindowTakesTheStrongerDayContrastAtTheNextRepaint) {
    Scheme(PI_GLOBAL_COLOR_SCHEME_DAY);
    const wxColour before = frame->ScopeText().Letters();
    EXPECT_EQ(frame->TargetColours(), nullptr);
    plugin->m_display.strongDayContrast = true;
    EXPECT_GE(ScopeTextColours::ContrastRatio(frame->ScopeText().Letters(), frame->ScopeBackground()),
              ScopeTextColours::kLegibleContrast);
    EXPECT_NE(frame->TargetColours(), nullptr);
    plugin->m_display.strongDayContrast = false;
    EXPECT_EQ(frame->ScopeText().Letters(), before);
    EXPECT_EQ(frame->TargetColours(), nullptr);
}

// Each choice is written under its own key once chosen, read back as chosen, and a stored value that is not one
// of the choices reads as off; nothing chosen, no key is written.
TEST_F(DisplayChoicesTest, EachChoiceHasItsKeyAndOddValuesReadAsOff) {
    wxConfigBase& store = m_store.Config();
    plugin->m_config = &store;
    ASSERT_TRUE(plugin->SaveConfig());
    store.SetPath("/Settings");
    for (const char* key : {"MarkDangerousTargets", "StrongDayContrast", "SafeDistanceNm", "VectorMode",
                            "VectorMinutes", "PastPositionMinutes"})
        EXPECT_FALSE(store.HasEntry(key)) << key;

    plugin->m_display.dangerMarks = DisplaySettings::DangerMarks::Flashing;
    plugin->m_display.strongDayContrast = true;
    plugin->m_display.safeDistanceNm = 0.25;
    plugin->m_display.relativeVectors = true;
    plugin->m_display.vectorMinutes = 12;
    plugin->m_display.pastPositionMinutes = 3;
    ASSERT_TRUE(plugin->SaveConfig());
    store.SetPath("/Settings");
    EXPECT_EQ(store.Read("MarkDangerousTargets", ""), "2");
    EXPECT_EQ(store.Read("StrongDayContrast", ""), "1");
    EXPECT_EQ(store.Read("SafeDistanceNm", ""), "0.25");
    EXPECT_EQ(store.Read("VectorMode", ""), "relative");
    EXPECT_EQ(store.Read("VectorMinutes", ""), "12");
    EXPECT_EQ(store.Read("PastPositionMinutes", ""), "3");
    plugin->m_display = DisplaySettings();
    ASSERT_TRUE(plugin->LoadConfig());
    EXPECT_EQ(plugin->m_display.dangerMarks, DisplaySettings::DangerMarks::Flashing);
    EXPECT_TRUE(plugin->m_display.strongDayContrast);
    EXPECT_DOUBLE_EQ(plugin->m_display.safeDistanceNm, 0.25);
    EXPECT_TRUE(plugin->m_display.relativeVectors);
    EXPECT_EQ(plugin->m_display.vectorMinutes, 12);
    EXPECT_EQ(plugin->m_display.pastPositionMinutes, 3);
    // Switched back off, the keys stay and say so.
    plugin->m_display = DisplaySettings();
    ASSERT_TRUE(plugin->SaveConfig());
    store.SetPath("/Settings");
    EXPECT_EQ(store.Read("VectorMode", ""), "true");
    EXPECT_EQ(store.Read("SafeDistanceNm", ""), "0");

    struct Odd {
        const char* key;
        const char* text;
    };
    for (const Odd& odd : {Odd{"MarkDangerousTargets", "3"}, Odd{"MarkDangerousTargets", "-1"},
                           Odd{"StrongDayContrast", "yes"}, Odd{"SafeDistanceNm", "0.3"}, Odd{"SafeDistanceNm", "nan"},
                           Odd{"SafeDistanceNm", "-1"}, Odd{"VectorMode", "RELATIVE"}, Odd{"VectorMinutes", "7"},
                           Odd{"VectorMinutes", "99999999999"}, Odd{"PastPositionMinutes", "12"}}) {
        SCOPED_TRACE(testing::Message() << odd.key << " = " << odd.text);
        plugin->m_display = DisplaySettings();
        ASSERT_TRUE(plugin->SaveConfig());
        store.SetPath("/Settings");
        store.Write(odd.key, wxString(odd.text));
        ASSERT_TRUE(plugin->LoadConfig());
        EXPECT_EQ(plugin->m_display.dangerMarks, DisplaySettings::DangerMarks::Off);
        EXPECT_FALSE(plugin->m_display.strongDayContrast);
        EXPECT_EQ(plugin->m_display.safeDistanceNm, 0.0);
        EXPECT_FALSE(plugin->m_display.relativeVectors);
        EXPECT_EQ(plugin->m_display.vectorMinutes, 0);
        EXPECT_EQ(plugin->m_display.pastPositionMinutes, 0);
    }
}

// The safe-distance ring lies at its radius around own ship in a colour of its own, dashed, with its distance
// written at its upper right; it is left out where it lies beyond the shown range.
TEST_F(DisplayChoicesTest, TheSafeDistanceRingLiesAtItsRadiusDashedAndIsLeftOutBeyondTheRange) {
    Host().targets.clear();
    const ScopeGeometry g = ScopeGeometry::FromCanvasSize(wxSize(kCanvas, kCanvas));
    struct Case {
        int rangeIndex;
        double rangeNm;
        double safeNm;
        bool drawn;
    };
    // The selector's 2 NM and 0.5 NM entries.
    for (const Case& c :
         {Case{3, 2.0, 0.5, true}, Case{3, 2.0, 2.0, true}, Case{1, 0.5, 1.0, false}, Case{3, 2.0, 0.0, false}}) {
        SCOPED_TRACE(testing::Message() << c.safeNm << " NM at " << c.rangeNm << " NM");
        frame->m_rangeComboBox->SetSelection(c.rangeIndex);
        ASSERT_DOUBLE_EQ(frame->SelectedRangeNm(), c.rangeNm);
        plugin->m_display.safeDistanceNm = c.safeNm;
        const wxImage picture = Repaint();
        const wxColour ring = frame->Palette().SafeDistance();
        const double radius = c.safeNm / c.rangeNm * g.radius;
        int on = 0;
        int off = 0;
        int label = 0;
        const int along = static_cast<int>(radius * 0.7071);
        for (int y = 0; y < kCanvas; ++y)
            for (int x = 0; x < kCanvas; ++x) {
                if (wxColour(picture.GetRed(x, y), picture.GetGreen(x, y), picture.GetBlue(x, y)) != ring)
                    continue;
                const double d = std::hypot(x - g.centre.x, y - g.centre.y);
                if (std::abs(d - radius) <= 2.0)
                    ++on;
                else if (x > g.centre.x + along && y < g.centre.y - along && y > g.centre.y - along - 30)
                    ++label;
                else
                    ++off;
            }
        if (!c.drawn) {
            EXPECT_EQ(on + off + label, 0);
            continue;
        }
        const double circumference = 2 * M_PI * radius;
        // Dashed: much of the ring, not all of it.
        EXPECT_GT(on, circumference * 0.3);
        EXPECT_LT(on, circumference * 1.9);
        EXPECT_GT(label, 10) << "its distance written by it";
        EXPECT_EQ(off, 0);
    }
}

namespace {

constexpr double kRad = M_PI / 180.0;

// A sailor's plot: a point east and north of own ship onto the canvas, by its bearing and distance.
wxRealPoint Plotted(double eastNm, double northNm, const ScopeGeometry& g, double rangeNm, double headingDeg) {
    const double distance = std::hypot(eastNm, northNm) * g.radius / rangeNm;
    const double bearing = std::atan2(eastNm, northNm) / kRad - headingDeg;
    return {g.centre.x + distance * std::sin(bearing * kRad), g.centre.y - distance * std::cos(bearing * kRad)};
}

TargetLayout::View RelativeView(const ScopeGeometry& g, double rangeNm, double headingDeg, int minutes) {
    TargetLayout::View view;
    view.centre = g.centre;
    view.radius = g.radius;
    view.rangeNm = rangeNm;
    view.headingDeg = headingDeg;
    view.cogMinutes = minutes;
    view.relativeVectors = true;
    return view;
}

TargetLayout::Record RecordOf(const testing_support::HandWorkedEncounter& c) {
    TargetLayout::Record record;
    record.rangeNm = c.rangeNm;
    record.bearingDeg = c.bearingDeg;
    record.courseDeg = c.target.courseDeg;
    record.speedKnots = c.target.speedKnots;
    record.rateOfTurn = 5;
    return record;
}

} // namespace

// Each of the host's hand-worked encounters: the relative vector ends where each vessel's own run over the
// vector's minutes puts the target as seen from own ship, within a pixel at 800 x 800, north up and course up;
// no turn tick.
TEST(RelativeVectors, EndWhereTheHandWorkedEncountersPutThem) {
    const ScopeGeometry g = ScopeGeometry::FromCanvasSize({800, 800});
    constexpr double kRangeNm = 8.0;
    constexpr int kMinutes = 6;
    for (const testing_support::HandWorkedEncounter& c : testing_support::HandWorkedEncounters()) {
        // Course up only where own course is known: the scope is drawn north up otherwise.
        for (const double heading : {0.0, std::isfinite(c.own.courseDeg) ? c.own.courseDeg : 0.0}) {
            SCOPED_TRACE(testing::Message() << c.what << ", up " << heading);
            TargetLayout::View view = RelativeView(g, kRangeNm, heading, kMinutes);
            view.ownCourseDeg = c.own.courseDeg;
            view.ownSpeedKnots = c.own.speedKnots;
            const auto placed = TargetLayout::Place(view, RecordOf(c));
            if (!placed)
                FAIL() << "the target is not placed";
            // The same rule for either vessel: a speed, and a course where it moves.
            if (!TargetLayout::OwnMotionKnown(c.own.courseDeg, c.own.speedKnots) ||
                !TargetLayout::OwnMotionKnown(c.target.courseDeg, c.target.speedKnots)) {
                EXPECT_FALSE(placed->vectorShown) << "nothing relative to a motion not known";
                continue;
            }
            ASSERT_TRUE(placed->vectorShown);
            EXPECT_FALSE(placed->tickShown);
            const double hours = kMinutes / 60.0;
            const auto run = [&](const Motion& m, double& east, double& north) {
                const bool moving = m.speedKnots > 0.2;
                east = moving ? m.speedKnots * std::sin(m.courseDeg * kRad) * hours : 0.0;
                north = moving ? m.speedKnots * std::cos(m.courseDeg * kRad) * hours : 0.0;
            };
            double ownEast = 0;
            double ownNorth = 0;
            double targetEast = 0;
            double targetNorth = 0;
            run(c.own, ownEast, ownNorth);
            run(c.target, targetEast, targetNorth);
            const wxRealPoint end =
                Plotted(c.rangeNm * std::sin(c.bearingDeg * kRad) + targetEast - ownEast,
                        c.rangeNm * std::cos(c.bearingDeg * kRad) + targetNorth - ownNorth, g, kRangeNm, heading);
            EXPECT_LE(std::hypot(placed->vectorEnd.x - end.x, placed->vectorEnd.y - end.y), 1.0);
        }
    }
}

// Head on, the relative vector runs through own ship's circle; crossing clear, it passes by.
TEST(RelativeVectors, AHeadOnTargetsVectorPassesThroughOwnShip) {
    const ScopeGeometry g = ScopeGeometry::FromCanvasSize({800, 800});
    const std::vector<testing_support::HandWorkedEncounter> encounters = testing_support::HandWorkedEncounters();
    ASSERT_STREQ(encounters[0].what, "head-on");
    ASSERT_STREQ(encounters[2].what, "crossing clear");
    for (const bool headOn : {true, false}) {
        const testing_support::HandWorkedEncounter& c = encounters[headOn ? 0 : 2];
        TargetLayout::View view = RelativeView(g, 8.0, 0.0, 30);
        view.ownCourseDeg = c.own.courseDeg;
        view.ownSpeedKnots = c.own.speedKnots;
        const auto placed = TargetLayout::Place(view, RecordOf(c));
        if (!placed || !placed->vectorShown)
            FAIL() << "no relative vector placed";
        // The distance from the centre to the drawn segment.
        const double ax = placed->at.x - g.centre.x;
        const double ay = placed->at.y - g.centre.y;
        const double bx = placed->vectorEnd.x - g.centre.x;
        const double by = placed->vectorEnd.y - g.centre.y;
        const double t =
            std::clamp(-(ax * (bx - ax) + ay * (by - ay)) / ((bx - ax) * (bx - ax) + (by - ay) * (by - ay)), 0.0, 1.0);
        const double miss = std::hypot(ax + t * (bx - ax), ay + t * (by - ay));
        if (headOn)
            EXPECT_LE(miss, ScopeGeometry::kOwnShipRadius);
        else
            EXPECT_GT(miss, ScopeGeometry::kOwnShipRadius);
    }
}

// While own course or speed is unknown no relative vector is drawn and the scope says why at its lower left; the
// chosen minutes take the host's place for true and relative vectors alike.
TEST_F(DisplayChoicesTest, RelativeVectorsWaitForOwnMotionAndTheChosenMinutesTakeTheHostsPlace) {
    AisTargetSnapshot target = Still(1, kAlertNone, 0.0);
    target.speedKnots = 10.0;
    target.courseDeg = 90.0;
    Host().targets = {target};
    plugin->m_display.relativeVectors = true;
    const auto notice = [&] {
        Repaint();
        for (const wxRect& box : frame->ScopePainterCaptionBoxes())
            if (box.GetLeft() < kCanvas / 4 && box.GetBottom() > kCanvas * 3 / 4)
                return true;
        return false;
    };
    ASSERT_FALSE(plugin->m_fixReceived);
    EXPECT_TRUE(notice());
    EXPECT_FALSE(frame->TargetHits().Entries().at(0).vectorShown);

    PlugIn_Position_Fix fix{};
    fix.cog = 0.0;
    fix.sog = 10.0;
    plugin->SetPositionFix(fix);
    EXPECT_FALSE(notice());
    const PlacedTarget relative = frame->TargetHits().Entries().at(0);
    ASSERT_TRUE(relative.vectorShown);
    // East at 10 kn less north at 10 kn: south-east, 6 minutes of the host's at 2 NM on a radius of the canvas's.
    EXPECT_GT(relative.vectorEnd.x, relative.at.x);
    EXPECT_GT(relative.vectorEnd.y, relative.at.y);
    EXPECT_NEAR(relative.vectorEnd.x - relative.at.x, relative.vectorEnd.y - relative.at.y, 1.0);

    plugin->m_display.vectorMinutes = 12;
    EXPECT_EQ(plugin->VectorMinutes(), 12);
    Repaint();
    const PlacedTarget longer = frame->TargetHits().Entries().at(0);
    EXPECT_NEAR(longer.vectorEnd.x - longer.at.x, 2 * (relative.vectorEnd.x - relative.at.x), 1.0);
    plugin->m_display.relativeVectors = false;
    Repaint();
    const PlacedTarget over = frame->TargetHits().Entries().at(0);
    EXPECT_NEAR(over.vectorEnd.y, over.at.y, 1.0) << "due east over ground";
    EXPECT_NEAR(over.vectorEnd.x - over.at.x, 2 * (relative.vectorEnd.x - relative.at.x), 1.0);
    plugin->m_display.vectorMinutes = 0;
    EXPECT_EQ(plugin->VectorMinutes(), plugin->GetCogArrowMinutes());
}

namespace {

// A target turning to starboard at a known rate round a centre over ground, and own ship running north: where
// each stands at `seconds`, nautical miles east and north of the start.
struct TurningEncounter {
    static constexpr double kTargetKnots = 12.0;
    static constexpr double kTurnDegPerMinute = 20.0;
    static constexpr double kOwnKnots = 10.0;
    // The turn's radius and centre.
    static double Radius() { return kTargetKnots / 60.0 / (kTurnDegPerMinute * kRad); }
    static PastPositions::Point Centre() { return {1.0 + Radius(), 1.5}; }
    static PastPositions::Point Target(double seconds) {
        // Starting due west of the centre heading north, turning clockwise.
        const double a = M_PI + kTurnDegPerMinute * kRad * seconds / 60.0;
        return {Centre().east + Radius() * std::cos(a), Centre().north - Radius() * std::sin(a)};
    }
    static PastPositions::Point Own(double seconds) { return {0.0, kOwnKnots * seconds / 3600.0}; }
};

} // namespace

// The dots of a target turning at a known rate lie on the arc it sailed, within a pixel at 800 x 800, north up
// and course up, while own ship runs on; each kept from the host's range and bearing and own ship's fix.
TEST(PastPositions, TheTrailOfATurningTargetLiesOnItsArc) {
    const ScopeGeometry g = ScopeGeometry::FromCanvasSize({800, 800});
    constexpr double kRangeNm = 4.0;
    constexpr int kMinutes = 3;
    constexpr double kLat = 53.0;
    constexpr double kLon = 5.0;
    PastPositions trails;
    PastPositions::Point own;
    double seconds = 0.0;
    for (; seconds <= 180.0; seconds += 10.0) {
        const PastPositions::Point o = TurningEncounter::Own(seconds);
        const PastPositions::Point t = TurningEncounter::Target(seconds);
        // Own ship's fix as the host gives it.
        ASSERT_TRUE(trails.OwnPlace(kLat + o.north / 60.0, kLon + o.east / (60.0 * std::cos(kLat * kRad)), own));
        PlacedTarget target;
        target.identity = 7;
        target.rangeNm = std::hypot(t.east - o.east, t.north - o.north);
        target.bearingDeg = std::atan2(t.east - o.east, t.north - o.north) / kRad;
        trails.Record({target}, own, seconds, kMinutes);
    }
    EXPECT_LE(trails.Count(), std::size_t{PastPositions::kDots + 1});
    const PastPositions::Point o = TurningEncounter::Own(seconds - 10.0);
    for (const double heading : {0.0, 35.0}) {
        SCOPED_TRACE(testing::Message() << "up " << heading);
        const std::vector<wxPoint> dots = trails.DotsOf(7, g, kRangeNm, heading, own);
        ASSERT_EQ(dots.size(), std::size_t{PastPositions::kDots});
        const PastPositions::Point c = TurningEncounter::Centre();
        const wxRealPoint centre = Plotted(c.east - o.east, c.north - o.north, g, kRangeNm, heading);
        const double radius = TurningEncounter::Radius() * g.radius / kRangeNm;
        for (const wxPoint& dot : dots)
            EXPECT_NEAR(std::hypot(dot.x - centre.x, dot.y - centre.y), radius, 1.0);
        // Evenly spaced along the arc: the same chord between neighbours.
        for (std::size_t i = 2; i < dots.size(); ++i)
            EXPECT_NEAR(std::hypot(dots[i].x - dots[i - 1].x, dots[i].y - dots[i - 1].y),
                        std::hypot(dots[i - 1].x - dots[i - 2].x, dots[i - 1].y - dots[i - 2].y), 1.5);
    }
}

// At the host's largest list the trails hold no more than the targets times the dots (and the position now), and
// an MMSI no longer drawn is forgotten at once.
TEST(PastPositions, MemoryIsBoundedByTheTargetsTimesTheDots) {
    constexpr int kTargets = 3000;
    PastPositions trails;
    std::vector<PlacedTarget> drawn(kTargets);
    for (int i = 0; i < kTargets; ++i) {
        drawn[i].identity = 200000000 + i;
        drawn[i].rangeNm = 1.0 + i % 7;
        drawn[i].bearingDeg = i % 360;
    }
    PastPositions::Point own;
    for (int pass = 0; pass < 60; ++pass) {
        own.north += 0.01;
        trails.Record(drawn, own, pass * 15.0, 6);
    }
    EXPECT_LE(trails.Count(), std::size_t{kTargets} * (PastPositions::kDots + 1));
    EXPECT_GE(trails.Count(), std::size_t{kTargets} * PastPositions::kDots);
    drawn.resize(10);
    trails.Record(drawn, own, 61 * 15.0, 6);
    EXPECT_LE(trails.Count(), std::size_t{10} * (PastPositions::kDots + 1));
}

// In the window: with the trail chosen and a fix, the dots are drawn behind each target; without a fix none; and
// switched off, everything kept is dropped.
TEST_F(DisplayChoicesTest, TheWindowKeepsTrailsOnlyWhileChosenAndOwnShipHasAFix) {
    AisTargetSnapshot target = Still(1, kAlertNone, 0.0);
    Host().targets = {target};
    plugin->m_display.pastPositionMinutes = 1;
    Repaint();
    EXPECT_EQ(frame->Trails().Count(), 0u) << "no fix";
    PlugIn_Position_Fix fix{};
    fix.lat = 53.0;
    fix.lon = 5.0;
    plugin->SetPositionFix(fix);
    Repaint();
    EXPECT_EQ(frame->Trails().Count(), 1u);
    plugin->m_display.pastPositionMinutes = 0;
    Repaint();
    EXPECT_EQ(frame->Trails().Count(), 0u);
}

// The README's picture: a target in alarm and a lost one with their marks, by day, dusk and night side by side,
// turned to luminance as a colour-blind sailor or a greyscale print would see them; each scheme's part holds a
// picture, not a blank. Written where SKARVO_GREYSCALE_PICTURE names a file.
TEST_F(DisplayChoicesTest, ReadmeGreyscalePicture) {
    const char* const file = std::getenv("SKARVO_GREYSCALE_PICTURE");
    Host().targets = {Still(1, kAlertDanger, 270.0), Still(2, kAlertLost, 90.0), Still(3, kAlertNone, 0.0)};
    plugin->m_display.dangerMarks = DisplaySettings::DangerMarks::Marked;
    wxImage strip(3 * kCanvas, kCanvas);
    int column = 0;
    for (const PI_ColorScheme scheme :
         {PI_GLOBAL_COLOR_SCHEME_DAY, PI_GLOBAL_COLOR_SCHEME_DUSK, PI_GLOBAL_COLOR_SCHEME_NIGHT}) {
        Scheme(scheme);
        const wxImage grey = Repaint().ConvertToGreyscale(0.2126, 0.7152, 0.0722);
        const unsigned char* const data = grey.GetData();
        const auto [darkest, lightest] = std::minmax_element(data, data + std::ptrdiff_t{3} * kCanvas * kCanvas);
        EXPECT_LT(*darkest, *lightest) << "scheme " << scheme << " drew nothing";
        strip.Paste(grey, column++ * kCanvas, 0);
    }
    if (file != nullptr) {
        ASSERT_TRUE(strip.SaveFile(file, wxBITMAP_TYPE_PNG));
    }
}
