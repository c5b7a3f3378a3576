// SPDX-License-Identifier: GPL-2.0-or-later
// The repaint, however it reaches the pixels, gives exactly the picture of the plainest wx call sequence: fixed
// scenes rendered both ways on memory DCs and compared pixel by pixel.
#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <wx/dcmemory.h>
#include <wx/image.h>

#include "plugin/images/embedded_images.h"
#include "scope/scope_painter.h"
#include "support/hidden_radar_frame_test.h"
#include "support/naive_repaint.h"
#include "support/test_app.h"
#include "targets/target_painter.h"
#include "window/radar_frame.h"
#include "window/range_table.h"

using testing_support::HiddenRadarFrameTest;
using testing_support::NaiveIcons;
using testing_support::NaiveRepaint;
using testing_support::NaiveScene;

namespace {

// Bytes of one pixel in a wxImage.
constexpr std::size_t kChannels = 3;

AisTargetSnapshot Target(int identity, int targetClass, int state, double range, double bearing, double course,
                         double speed, int rateOfTurn, const char* name) {
    AisTargetSnapshot t{};
    t.identity = identity;
    t.targetClass = targetClass;
    t.alertState = state;
    t.rangeNm = range;
    t.bearingDeg = bearing;
    t.courseDeg = course;
    t.speedKnots = speed;
    t.rateOfTurn = rateOfTurn;
    std::strncpy(t.nameText, name, sizeof t.nameText);
    return t;
}

// Every kind of target: the four classes, the three states and a rejected one, turning either way or not,
// slow and fast, named, unknown, unnamed and with odd bytes, outside the ring and beyond the cut-off, and
// targets that share a course (the same turned icon) with the same or another state.
std::vector<AisTargetSnapshot> Fleet() {
    std::vector<AisTargetSnapshot> fleet = {
        Target(244000001, 0, 0, 1.0, 90.0, 0.0, 10.0, 0, "ALPHA@@ "),
        Target(244000002, 1, 1, 2.5, 45.0, 123.4, 7.0, 20, "BRAVO"),
        Target(244000003, 2, 2, 3.1, 200.0, 250.0, 0.0, -128, "BUOY 3"),
        Target(244000004, 3, 0, 0.6, 300.0, 45.0, 0.0, -128, "Unknown"),
        Target(244000005, 0, 5, 1.8, 10.0, 300.7, 12.0, -30, "Unknown vessel"),
        Target(244000006, 0, 1, 5.5, 135.0, 123.4, 3.0, 5, "OUTSIDE THE RING"),
        Target(244000007, 0, 0, 5.6, 140.0, 10.0, 3.0, 0, "CUT OFF"),
        Target(244000008, 1, 0, 1.2, 315.0, 123.4, 0.2, 9, ""),
        Target(244000009, 0, 2, 2.2, 170.0, 359.9, 22.0, -5, "K\xe4pt'n <&>"),
        Target(244000010, 0, 1, 2.9, 250.0, 123.4, 9.0, 0, "TWO\nLINES"),
        Target(244000011, 0, 0, 0.3, 30.0, 0.1, 1.0, 1, "CLOSE"),
    };
    for (int i = 0; i < 40; ++i) {
        fleet.push_back(Target(245000000 + i, i % 4, i % 3, 0.2 + (i * 0.37 - static_cast<int>(i * 0.37)) * 4.5,
                               1.0 + (i * 47) % 359, ((i * 2731) % 3600) / 10.0, (i % 5) * 3.0, (i % 3 - 1) * 10,
                               i % 7 == 0 ? "Unknown" : "VESSEL"));
    }
    return fleet;
}

struct Scene {
    int size;
    PI_ColorScheme scheme;
    bool northUp;
    bool bearingLine;
    int rangeIndex;
};

std::string Describe(const Scene& s) {
    return std::to_string(s.size) + " scheme " + std::to_string(s.scheme) + (s.northUp ? " north up" : " course up") +
           (s.bearingLine ? " bearing line" : "") + " range " + RangeTable::kItemTexts[s.rangeIndex];
}

// The number of pixels that differ, and where the first is.
std::string Differences(const wxImage& a, const wxImage& b) {
    if (a.GetSize() != b.GetSize())
        return "sizes differ";
    int differing = 0;
    int first = -1;
    const int pixels = a.GetWidth() * a.GetHeight();
    for (int i = 0; i < pixels; ++i) {
        if (std::memcmp(a.GetData() + kChannels * i, b.GetData() + kChannels * i, kChannels) != 0 && differing++ == 0)
            first = i;
    }
    if (differing == 0)
        return {};
    return std::to_string(differing) + " pixels differ, the first at (" + std::to_string(first % a.GetWidth()) + ", " +
           std::to_string(first / a.GetWidth()) + ")";
}

class PixelIdentityTest : public HiddenRadarFrameTest {
protected:
    void Show(const Scene& s) {
        Host().SetScheme(s.scheme);
        frame->SetColorScheme(s.scheme);
        frame->m_northUpCheckBox->SetValue(s.northUp);
        frame->m_bearingLineCheckBox->SetValue(s.bearingLine);
        frame->m_rangeComboBox->SetSelection(s.rangeIndex);
    }

    wxImage Repaint(const Scene& s, int depth = 24) {
        wxBitmap bitmap(s.size, s.size, depth);
        {
            wxMemoryDC dc(bitmap);
            if (dcFont.IsOk())
                dc.SetFont(dcFont);
            const ScopeGeometry geometry = ScopeGeometry::FromCanvasSize(wxSize(s.size, s.size));
            frame->RenderScope(dc, geometry);
            frame->RenderTargets(dc, geometry);
        }
        return bitmap.ConvertToImage();
    }

    wxImage Naive(const Scene& s) {
        NaiveScene scene;
        scene.canvas = wxSize(s.size, s.size);
        scene.background = frame->m_scopeBackground;
        scene.captionColour = frame->ScopeText().Caption();
        scene.lettersColour = frame->ScopeText().Letters();
        scene.northUp = s.northUp;
        scene.bearingLine = s.bearingLine;
        scene.bearingAngle = frame->m_bearingAngle;
        scene.ownCourse = plugin->m_ownCourse;
        scene.rangeNm = RangeTable::kRangesNm[s.rangeIndex];
        scene.showCog = plugin->GetShowCOGArrows();
        scene.cogMinutes = plugin->GetCogArrowMinutes();
        scene.showMoored = plugin->GetShowMooredTargets();
        scene.mooredMaxSpeed = plugin->GetMooredTargetMaxSpeed();
        scene.targets = Host().targets;
        scene.linesColour = frame->ScopeLines();
        NaiveIcons icons{{TargetIconTable[0], TargetIconTable[1], TargetIconTable[2]}, BaseStationIcon};
        // A dimmed scheme's targets, in the colours and pictures the window made for it.
        if (const auto& palette = frame->TargetColours()) {
            for (int state = 0; state < kAlertStateCount; ++state) {
                scene.vectorColours[state] = palette->Vector(state);
                icons.triangles[state] = &palette->Icon(state);
            }
            icons.house = &palette->House();
        }
        wxBitmap bitmap(s.size, s.size, 24);
        {
            wxMemoryDC dc(bitmap);
            if (dcFont.IsOk())
                dc.SetFont(dcFont);
            NaiveRepaint(dc, scene, icons);
        }
        return bitmap.ConvertToImage();
    }

    // The font the DC holds before the repaint, its own when not valid.
    wxFont dcFont;
};

} // namespace

TEST_F(PixelIdentityTest, RepaintMatchesTheNaiveCallSequenceToThePixel) {
    Host().hasTargets = true;
    Host().targets = Fleet();
    plugin->m_ownCourse = 73.4;
    frame->m_bearingAngle = 117.0;
    std::vector<Scene> scenes;
    for (const int size : {300, 800})
        for (const PI_ColorScheme scheme :
             {PI_GLOBAL_COLOR_SCHEME_DAY, PI_GLOBAL_COLOR_SCHEME_DUSK, PI_GLOBAL_COLOR_SCHEME_NIGHT})
            for (const bool northUp : {true, false})
                scenes.push_back({size, scheme, northUp, northUp == (scheme != PI_GLOBAL_COLOR_SCHEME_DUSK), 4});
    // The Harlingen range, where most targets crowd the centre.
    scenes.push_back({800, PI_GLOBAL_COLOR_SCHEME_DAY, true, true, 8});
    for (const Scene& s : scenes) {
        SCOPED_TRACE(Describe(s));
        Show(s);
        EXPECT_EQ(Differences(Repaint(s), Naive(s)), "");
    }
}

// What is kept from one repaint to the next never shows through: after each change, and again unchanged, the
// repaint is the naive picture of what is now to be shown.
TEST_F(PixelIdentityTest, RepaintsAfterEachChangeMatchTheNaivePicture) {
    Host().hasTargets = true;
    Host().targets = Fleet();
    plugin->m_ownCourse = 73.4;
    frame->m_bearingAngle = 117.0;
    Scene s{800, PI_GLOBAL_COLOR_SCHEME_DAY, true, true, 4};
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const std::vector<Change> changes = {
        {"nothing", [] {}},
        {"the range", [&] { s.rangeIndex = 5; }},
        {"the range back", [&] { s.rangeIndex = 4; }},
        {"course up", [&] { s.northUp = false; }},
        {"own course by a tenth", [&] { plugin->m_ownCourse = 73.5; }},
        {"own course past the label's rounding", [&] { plugin->m_ownCourse = 74.6; }},
        {"north up", [&] { s.northUp = true; }},
        {"dusk", [&] { s.scheme = PI_GLOBAL_COLOR_SCHEME_DUSK; }},
        {"night", [&] { s.scheme = PI_GLOBAL_COLOR_SCHEME_NIGHT; }},
        {"day", [&] { s.scheme = PI_GLOBAL_COLOR_SCHEME_DAY; }},
        {"a smaller canvas", [&] { s.size = 300; }},
        {"a canvas a pixel larger", [&] { s.size = 301; }},
        {"the bearing line off", [&] { s.bearingLine = false; }},
        {"the bearing line on", [&] { s.bearingLine = true; }},
        {"the bearing line turned", [&] { frame->m_bearingAngle = 118.0; }},
        {"a target's course by a tenth", [&] { Host().targets[1].courseDeg += 0.1; }},
        {"a name", [&] { std::strncpy(Host().targets[0].nameText, "ALPHB", sizeof Host().targets[0].nameText); }},
        {"a target's state", [&] { Host().targets[0].alertState = 1; }},
        {"a target's class", [&] { Host().targets[0].targetClass = 3; }},
        {"another font on the DC", [&] { dcFont = wxFont(wxFontInfo(10).Family(wxFONTFAMILY_TELETYPE)); }},
        {"the font underlined", [&] { dcFont.SetUnderlined(true); }},
        {"the DC's own font", [&] { dcFont = wxFont(); }},
        {"the targets gone", [&] { Host().targets.clear(); }},
        {"the targets back", [&] { Host().targets = Fleet(); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.make();
        Show(s);
        const wxImage naive = Naive(s);
        EXPECT_EQ(Differences(Repaint(s), naive), "") << "after the change";
        EXPECT_EQ(Differences(Repaint(s), naive), "") << "repainted unchanged";
    }
    // A buffer with alpha, as a paint buffer may be.
    EXPECT_EQ(Differences(Repaint(s, 32), Naive(s)), "");
    EXPECT_EQ(Differences(Repaint(s, 32), Naive(s)), "");
}

// The scenes must show something of every kind, or the comparison proves little: the naive picture differs from
// the bare scope wherever a target is drawn.
TEST_F(PixelIdentityTest, ScenesDrawTheirTargets) {
    const Scene s{800, PI_GLOBAL_COLOR_SCHEME_DAY, true, true, 4};
    frame->m_rangeComboBox->SetSelection(s.rangeIndex);
    Host().hasTargets = true;
    Host().targets = {};
    const wxImage bare = Naive(s);
    Host().targets = Fleet();
    const wxImage full = Naive(s);
    EXPECT_NE(std::memcmp(bare.GetData(), full.GetData(), kChannels * s.size * s.size), 0);
}

// The comparisons above prove something of the kept picture only where one is kept: on memory DCs at the
// canvas's size, never on a DC that only records (SVG) or one larger than the canvas; closing drops it.
TEST(ScopePainterKeeping, KeepsAPictureOnlyWhereItCoversTheDcPixelForPixel) {
    ScopeView view;
    view.geometry = ScopeGeometry::FromCanvasSize(wxSize(400, 400));
    view.background = *wxWHITE;
    view.rangeNm = 4.0;
    view.captions = ScopeCaptions::Translated();
    ScopePainter painter;
    {
        wxBitmap bitmap(400, 400, 24);
        wxMemoryDC dc(bitmap);
        painter.Draw(dc, view);
    }
    EXPECT_TRUE(painter.Keeps());
    painter.Forget();
    EXPECT_FALSE(painter.Keeps());
    {
        wxBitmap bitmap(401, 400, 24);
        wxMemoryDC dc(bitmap);
        painter.Draw(dc, view);
    }
    EXPECT_FALSE(painter.Keeps());
}

// The kept picture is known by the very steps that draw it: whatever value of the view the scope draws, a change
// of it alone draws the picture a painter that keeps nothing draws. Each change shows on the canvas, so that
// a picture kept too long would differ.
TEST(ScopePainterKeeping, TheKeptPictureFollowsEveryValueTheScopeDraws) {
    ScopeView base;
    base.geometry = ScopeGeometry::FromCanvasSize(wxSize(400, 400));
    base.background = wxColour(212, 208, 208);
    base.rangeNm = 4.0;
    base.ownCourseDeg = 30.0;
    base.captions = ScopeCaptions::Translated();
    base.ownShipMarksOn = true;
    base.ownShip.courseDeg = 30.0;
    base.ownShip.speedKnots = 12.0;
    base.ownShip.vectorMinutes = 6;
    base.ownShip.colour = wxColour(0, 0, 200);
    const wxColour textBefore(0, 0, 0);
    struct Change {
        const char* what;
        std::function<void(ScopeView&)> apply;
        wxColour textBefore;
    };
    const std::vector<Change> changes = {
        {"centre", [](ScopeView& v) { v.geometry.centre.x += 7; }, textBefore},
        {"radius", [](ScopeView& v) { v.geometry.radius -= 20; }, textBefore},
        {"range", [](ScopeView& v) { v.rangeNm = 8.0; }, textBefore},
        {"course up", [](ScopeView& v) { v.northUp = false; }, textBefore},
        {"own course, course up",
         [](ScopeView& v) {
             v.northUp = false;
             v.ownCourseDeg = 31.0;
         },
         textBefore},
        {"background", [](ScopeView& v) { v.background = wxColour(40, 40, 60); }, textBefore},
        {"lines", [](ScopeView& v) { v.lines = wxColour(0, 90, 0); }, textBefore},
        {"caption colour",
         [](ScopeView& v) { v.text = ScopeTextColours(wxColour(40, 40, 60), *wxWHITE, ScopePalette::Grey()); },
         textBefore},
        {"letters colour",
         [](ScopeView& v) {
             v.text = ScopeTextColours(wxColour(250, 250, 250), wxColour(0, 0, 0), ScopePalette::Grey());
         },
         textBefore},
        {"the DC's text colour", [](ScopeView&) {}, wxColour(200, 0, 0)},
        {"range word", [](ScopeView& v) { v.captions.range = "Bereik"; }, textBefore},
        {"ring word", [](ScopeView& v) { v.captions.ring = "Ring X "; }, textBefore},
        {"north up word", [](ScopeView& v) { v.captions.northUp = "Nord oben"; }, textBefore},
        {"course up word",
         [](ScopeView& v) {
             v.northUp = false;
             v.captions.courseUp = "Kurs oben";
         },
         textBefore},
        {"north letter", [](ScopeView& v) { v.captions.north = "X"; }, textBefore},
        {"south letter", [](ScopeView& v) { v.captions.south = "X"; }, textBefore},
        {"west letter", [](ScopeView& v) { v.captions.west = "X"; }, textBefore},
        {"east letter", [](ScopeView& v) { v.captions.east = "X"; }, textBefore},
        {"own ship's marks off", [](ScopeView& v) { v.ownShipMarksOn = false; }, textBefore},
        {"own ship's course", [](ScopeView& v) { v.ownShip.courseDeg = 75.0; }, textBefore},
        {"own ship's speed", [](ScopeView& v) { v.ownShip.speedKnots = 20.0; }, textBefore},
        {"own ship's vector minutes", [](ScopeView& v) { v.ownShip.vectorMinutes = 12; }, textBefore},
        {"own ship's colour", [](ScopeView& v) { v.ownShip.colour = wxColour(0, 160, 170); }, textBefore},
    };
    const auto draw = [](ScopePainter& painter, const ScopeView& view, const wxColour& text) {
        wxBitmap bitmap(400, 400, 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetTextForeground(text);
            painter.Draw(dc, view);
        }
        return bitmap.ConvertToImage();
    };
    const auto same = [](const wxImage& a, const wxImage& b) {
        return std::memcmp(a.GetData(), b.GetData(), kChannels * a.GetWidth() * a.GetHeight()) == 0;
    };
    ScopePainter fresh;
    const wxImage before = draw(fresh, base, textBefore);
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        ScopeView changed = base;
        change.apply(changed);
        ScopePainter kept;
        draw(kept, base, textBefore);
        ASSERT_TRUE(kept.Keeps());
        ScopePainter none;
        const wxImage expected = draw(none, changed, change.textBefore);
        none.Forget();
        EXPECT_FALSE(same(expected, before)) << "the change does not show";
        EXPECT_TRUE(same(draw(kept, changed, change.textBefore), expected));
    }
}

// The kept picture is drawn with the antialiasing of the DC it is shown on, as the DC itself would draw it: on a
// DC that does not antialias, the kept picture is the one drawn straight onto a DC too wide to keep one.
TEST(ScopePainterKeeping, TheKeptPictureFollowsTheDcsAntialiasing) {
    ScopeView view;
    view.geometry = ScopeGeometry::FromCanvasSize(wxSize(400, 400));
    view.background = wxColour(212, 208, 208);
    view.rangeNm = 4.0;
    view.captions = ScopeCaptions::Translated();
    const auto draw = [&view](ScopePainter& painter, int width, wxAntialiasMode antialias) {
        wxBitmap bitmap(width, 400, 24);
        {
            wxMemoryDC dc(bitmap);
            wxGraphicsContext* const gc = dc.GetGraphicsContext();
            if (gc != nullptr)
                gc->SetAntialiasMode(antialias);
            painter.Draw(dc, view);
        }
        return bitmap.ConvertToImage().GetSubImage(wxRect(0, 0, 400, 400));
    };
    const auto same = [](const wxImage& a, const wxImage& b) {
        return std::memcmp(a.GetData(), b.GetData(), kChannels * a.GetWidth() * a.GetHeight()) == 0;
    };
    ScopePainter straight;
    const wxImage plain = draw(straight, 401, wxANTIALIAS_NONE);
    ASSERT_FALSE(straight.Keeps());
    ASSERT_FALSE(same(plain, draw(straight, 401, wxANTIALIAS_DEFAULT))) << "the rings show the antialiasing";
    ScopePainter kept;
    draw(kept, 400, wxANTIALIAS_DEFAULT);
    EXPECT_TRUE(same(draw(kept, 400, wxANTIALIAS_NONE), plain));
    EXPECT_TRUE(kept.Keeps());
}

// Turned pictures outlive the pass that turned them only while a pass still asks for them: a fleet that turns
// by a tenth of a degree leaves none of the old angles behind, and closing drops them all.
TEST(TargetPainterKeeping, KeepsWhatTheLastPassTurnedAndNoMore) {
    std::vector<AisTargetSnapshot> fleet = Fleet();
    const auto pass = [&fleet](TargetPainter& painter) {
        AisTargetArray array;
        for (AisTargetSnapshot& target : fleet)
            array.Add(&target);
        TargetView view;
        view.geometry = ScopeGeometry::FromCanvasSize(wxSize(400, 400));
        view.rangeNm = 4.0;
        wxBitmap bitmap(400, 400, 24);
        wxMemoryDC dc(bitmap);
        painter.Draw(dc, view, array);
    };
    TargetPainter painter;
    pass(painter);
    const std::size_t kept = painter.Icons().Count();
    EXPECT_GT(kept, 10U);
    const std::size_t labels = painter.Labels().Count();
    EXPECT_GT(labels, 3U);
    EXPECT_GT(painter.Icons().PixelBytes(), kept * 4 * 10 * 10);
    pass(painter);
    EXPECT_EQ(painter.Icons().Count(), kept);
    EXPECT_EQ(painter.Labels().Count(), labels);
    for (AisTargetSnapshot& target : fleet)
        target.courseDeg += 0.1;
    pass(painter);
    EXPECT_LE(painter.Icons().Count(), kept);
    painter.Forget();
    EXPECT_EQ(painter.Icons().Count(), 0U);
    EXPECT_EQ(painter.Icons().PixelBytes(), 0U);
    EXPECT_EQ(painter.Labels().Count(), 0U);
}
