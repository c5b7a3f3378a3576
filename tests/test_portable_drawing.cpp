// SPDX-License-Identifier: GPL-2.0-or-later
// Target labels and icons drawn through the DC's own calls, as on the toolkit's ports without cairo, look like
// the plainest wx call sequence within a small tolerance, and still show every target.
#include <cstddef>
#include <cstdlib>
#include <string>

#include <wx/dcmemory.h>
#include <wx/image.h>

#include "plugin/images/embedded_images.h"
#include "support/hidden_radar_frame_test.h"
#include "support/naive_repaint.h"
#include "support/sample_fleet.h"
#include "support/test_app.h"
#include "window/radar_frame.h"
#include "window/range_table.h"

using testing_support::HiddenRadarFrameTest;
using testing_support::NaiveIcons;
using testing_support::NaiveRepaint;
using testing_support::NaiveScene;

namespace {

constexpr int kSize = 600;
// The 4 NM entry of the range selector, where the sample fleet is spread out.
constexpr int kRangeIndex = 4;
constexpr std::size_t kChannels = 3;
// Another port's text and image scaling may round a few edge pixels otherwise: a pixel counts as different
// only beyond this much in some channel, and the pictures agree when at most this share of pixels differ.
// One label left out already differs in more pixels than that.
constexpr int kChannelTolerance = 48;
constexpr double kDifferingShare = 0.0005;

// The pixels whose channels differ by more than the tolerance.
int Differing(const wxImage& a, const wxImage& b) {
    int differing = 0;
    const unsigned char* const p = a.GetData();
    const unsigned char* const q = b.GetData();
    for (std::size_t i = 0; i < kChannels * kSize * kSize; i += kChannels) {
        for (std::size_t c = 0; c < kChannels; ++c) {
            if (std::abs(int(p[i + c]) - int(q[i + c])) > kChannelTolerance) {
                ++differing;
                break;
            }
        }
    }
    return differing;
}

class PortableDrawingTest : public HiddenRadarFrameTest {
protected:
    wxImage Repaint() {
        wxBitmap bitmap(kSize, kSize, 24);
        {
            wxMemoryDC dc(bitmap);
            const ScopeGeometry geometry = ScopeGeometry::FromCanvasSize(wxSize(kSize, kSize));
            frame->RenderScope(dc, geometry);
            frame->RenderTargets(dc, geometry);
        }
        return bitmap.ConvertToImage();
    }

    wxImage Naive(const std::vector<AisTargetSnapshot>& targets) {
        NaiveScene scene;
        scene.canvas = wxSize(kSize, kSize);
        scene.background = frame->m_scopeBackground;
        scene.captionColour = frame->ScopeText().Caption();
        scene.lettersColour = frame->ScopeText().Letters();
        scene.northUp = frame->m_northUpCheckBox->GetValue();
        scene.bearingLine = frame->m_bearingLineCheckBox->GetValue();
        scene.bearingAngle = frame->m_bearingAngle;
        scene.ownCourse = plugin->m_ownCourse;
        scene.rangeNm = RangeTable::kRangesNm[kRangeIndex];
        scene.showCog = plugin->GetShowCOGArrows();
        scene.cogMinutes = plugin->GetCogArrowMinutes();
        scene.showMoored = plugin->GetShowMooredTargets();
        scene.mooredMaxSpeed = plugin->GetMooredTargetMaxSpeed();
        scene.targets = targets;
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
        wxBitmap bitmap(kSize, kSize, 24);
        {
            wxMemoryDC dc(bitmap);
            NaiveRepaint(dc, scene, icons);
        }
        return bitmap.ConvertToImage();
    }
};

} // namespace

TEST_F(PortableDrawingTest, EverySchemeLooksLikeThePlainCallsWithinTheTolerance) {
    Host().hasTargets = true;
    Host().targets = testing_support::SampleFleet();
    plugin->m_ownCourse = 73.4;
    frame->m_rangeComboBox->SetSelection(kRangeIndex);
    const int allowed = static_cast<int>(kDifferingShare * kSize * kSize);
    for (const PI_ColorScheme scheme :
         {PI_GLOBAL_COLOR_SCHEME_DAY, PI_GLOBAL_COLOR_SCHEME_DUSK, PI_GLOBAL_COLOR_SCHEME_NIGHT}) {
        for (const bool northUp : {true, false}) {
            SCOPED_TRACE("scheme " + std::to_string(scheme) + (northUp ? " north up" : " course up"));
            Host().SetScheme(scheme);
            frame->SetColorScheme(scheme);
            frame->m_northUpCheckBox->SetValue(northUp);
            const wxImage repaint = Repaint();
            EXPECT_LE(Differing(repaint, Naive(Host().targets)), allowed);
            // A picture without one of the targets is outside the tolerance, so the comparison sees every label
            // and icon: the naive scene of all targets but the first must differ by more.
            std::vector<AisTargetSnapshot> fewer(Host().targets.begin() + 1, Host().targets.end());
            EXPECT_GT(Differing(repaint, Naive(fewer)), allowed);
        }
    }
}
