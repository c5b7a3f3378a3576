// SPDX-License-Identifier: GPL-2.0-or-later
// The repaint, however it reaches the pixels, gives exactly the picture of the plainest wx call sequence: fixed
// scenes rendered both ways on memory DCs and compared pixel by pixel.
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include <wx/dcmemory.h>
#include <wx/image.h>

#include "plugin/images/embedded_images.h"
#include "support/hidden_radar_frame_test.h"
#include "support/naive_repaint.h"
#include "support/test_app.h"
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

class PixelIdentityTest : public HiddenRadarFrameTest {
protected:
    wxImage Repaint(const Scene& s) {
        wxBitmap bitmap(s.size, s.size, 24);
        {
            wxMemoryDC dc(bitmap);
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
            NaiveRepaint(dc, scene, icons);
        }
        return bitmap.ConvertToImage();
    }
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
        Host().SetScheme(s.scheme);
        frame->SetColorScheme(s.scheme);
        frame->m_northUpCheckBox->SetValue(s.northUp);
        frame->m_bearingLineCheckBox->SetValue(s.bearingLine);
        frame->m_rangeComboBox->SetSelection(s.rangeIndex);
        const wxImage repaint = Repaint(s);
        const wxImage naive = Naive(s);
        ASSERT_EQ(repaint.GetSize(), naive.GetSize());
        int differing = 0;
        int firstX = -1, firstY = -1;
        const unsigned char* const a = repaint.GetData();
        const unsigned char* const b = naive.GetData();
        for (int i = 0; i < s.size * s.size; ++i) {
            if (std::memcmp(a + kChannels * i, b + kChannels * i, kChannels) != 0) {
                if (differing++ == 0) {
                    firstX = i % s.size;
                    firstY = i / s.size;
                }
            }
        }
        EXPECT_EQ(differing, 0) << "first at (" << firstX << ", " << firstY << ")";
    }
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
