// SPDX-License-Identifier: GPL-2.0-or-later
// The canvas's bearing pointer: pixel to angle, and presses and drags through real mouse events.
#include <algorithm>
#include <climits>
#include <cmath>

#include <wx/checkbox.h>

#include "plugin/skarvo_pi.h"
#include "scope/bearing_pointer.h"
#include "support/radar_window_test.h"
#include "support/test_app.h"
#include "window/canvas.h"
#include "window/radar_frame.h"

using testing_support::FlushRepaints;
using testing_support::RadarWindowTest;
using testing_support::WaitFor;

namespace {

// Checks how a position on the canvas becomes a bearing, at three levels: the bare angle function,
// the frame's SetBearingFromPoint, and mouse events handed to the canvas's own handlers. Bearings
// are degrees clockwise from straight up, while y grows downwards. A fixture test has to call Open
// first, since it sets the frame, canvas and centre from which the points are placed. Angles are
// read straight after a call, but paints are counted only after FlushRepaints.
class CanvasTest : public RadarWindowTest {
protected:
    // Opens the window with the canvas at the given stored size and the bearing line switched on.
    void Open(int width = 300, int height = 300) {
        // Stored before the window opens, because the size is expected to come from the
        // configuration.
        m_store.Config().Write("/Settings/RADARDialogSizeX", width);
        m_store.Config().Write("/Settings/RADARDialogSizeY", height);
        frame = RadarWindowTest::Open();
        ASSERT_NE(frame, nullptr);
        canvas = frame->m_canvas;
        // Only the height is waited for; the width may differ from the stored one, so the centre
        // below uses the actual width.
        ASSERT_TRUE(
            WaitFor([this, height] { return frame->IsShownOnScreen() && canvas->GetSize().GetHeight() == height; }));
        // With the box unticked SetBearingFromPoint leaves the angle alone, and the tests would
        // see no change.
        frame->m_bearingLineCheckBox->SetValue(true);
        // Each side counts as at least 300 pixels: a height of 120 still gives a centre y of 150.
        centre = wxPoint(std::max(canvas->GetSize().GetWidth(), 300) / 2, std::max(height, 300) / 2);
    }

    // Sends a mouse event at a canvas position through the canvas's handlers; returns whether it was skipped.
    bool Mouse(wxEventType type, const wxPoint& position) {
        wxMouseEvent event(type);
        event.SetPosition(position);
        event.SetEventObject(canvas);
        event.SetId(canvas->GetId());
        // A hand-made event carries no button state. Motion reports the button as held only while
        // the canvas is dragging, so a motion before any press arrives with the button up.
        event.SetLeftDown(type == wxEVT_LEFT_DOWN || (type == wxEVT_MOTION && canvas->IsDragging()));
        // The handlers run before this returns, so the caller can check the angle and the drag
        // state at once.
        canvas->ProcessWindowEvent(event);
        return event.GetSkipped();
    }

    RadarFrame* frame = nullptr;
    Canvas* canvas = nullptr;
    wxPoint centre;
};

// Also allowed below zero, since rounding can put a bearing of straight up slightly under 0.
constexpr double kTolerance = 1e-9;

} // namespace

TEST(BearingPointer, AngleAboutAnyCentreAndNoneOnTheCentreItself) {
    struct Case {
        wxPoint centre, point;
        double angle;
    };
    // From (150, 150) to (200, 150) is 50 right and 0 down, so 90. In the INT_MIN case the
    // difference, INT_MIN - 150, does not fit in an int.
    const Case cases[] = {
        {{150, 150}, {150, 100}, 0.0},       {{150, 150}, {200, 150}, 90.0},      {{320, 240}, {320, 290}, 180.0},
        {{320, 240}, {270, 240}, 270.0},     {{0, 0}, {-50, -50}, 315.0},         {{-400, 900}, {-350, 850}, 45.0},
        {{150, 150}, {INT_MIN, 150}, 270.0}, {{150, 150}, {150, INT_MAX}, 180.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        const std::optional<double> angle = BearingPointer::AngleAt(c.centre, c.point);
        // Records the failure and goes on, so the empty optional is not dereferenced and the
        // remaining cases still run.
        if (!angle.has_value()) {
            ADD_FAILURE() << "no angle";
            continue;
        }
        EXPECT_NEAR(*angle, c.angle, kTolerance);
        EXPECT_GE(*angle, -kTolerance);
        EXPECT_LT(*angle, 360.0);
    }
    // The centre has no direction, and this must show as an empty result, not as the valid bearing
    // 0.
    EXPECT_FALSE(BearingPointer::AngleAt({150, 150}, {150, 150}).has_value());
}

TEST_F(CanvasTest, PointsAroundTheCentreGiveTheirBearing) {
    Open();
    ASSERT_EQ(centre, wxPoint(std::max(canvas->GetSize().GetWidth(), 300) / 2, 150));
    struct Case {
        int dx, dy; // canvas offset from the centre, y downwards
        double angle;
    };
    // The last case lies 7 left and 7000 up: atan(7 / 7000) is about 0.0572958 degrees, and 360
    // minus that is 359.9427042. That expected value is rounded, hence the wider tolerance of 1e-6
    // below.
    const Case cases[] = {
        {0, -50, 0.0},   {50, 0, 90.0},    {0, 50, 180.0},  {-50, 0, 270.0},  {-50, -50, 315.0},
        {50, -50, 45.0}, {0, 1, 180.0},    {1, 0, 90.0},    {-1, 0, 270.0},   {0, -149, 0.0},
        {30, 30, 135.0}, {-30, 30, 225.0}, {100000, 0, 90}, {0, 100000, 180}, {-7, -7000, 359.9427042},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        // No point gives -1, so a call that sets nothing fails here instead of passing on the
        // previous case's angle.
        frame->m_bearingAngle = -1.0;
        frame->SetBearingFromPoint(centre + wxPoint(c.dx, c.dy));
        EXPECT_NEAR(frame->m_bearingAngle, c.angle, 1e-6);
    }
    // The stored factor is slightly above 180 / pi: straight up lands a hair below 0, straight down a hair past 180.
    frame->SetBearingFromPoint(centre + wxPoint(0, -50));
    EXPECT_NEAR(frame->m_bearingAngle, 0.0, kTolerance);
    frame->SetBearingFromPoint(centre + wxPoint(0, 50));
    EXPECT_GE(frame->m_bearingAngle, 180.0) << "dx = 0 below the centre takes the first branch";
    EXPECT_NEAR(frame->m_bearingAngle, 180.0, kTolerance);
}

TEST_F(CanvasTest, FarPointsStayDefined) {
    Open();
    const wxPoint far[] = {
        {INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}, {INT_MIN, centre.y}, {centre.x, INT_MAX}};
    for (const wxPoint& p : far) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        frame->SetBearingFromPoint(p);
        // A NaN would fail here, where the range checks alone would not say what went wrong.
        EXPECT_TRUE(std::isfinite(frame->m_bearingAngle));
        EXPECT_GE(frame->m_bearingAngle, -kTolerance);
        EXPECT_LE(frame->m_bearingAngle, 360.0);
    }
    // On an axis the bearing must stay exact however far the point is: straight left is 270,
    // straight down 180.
    frame->SetBearingFromPoint(wxPoint(INT_MIN, centre.y));
    EXPECT_NEAR(frame->m_bearingAngle, 270.0, kTolerance);
    frame->SetBearingFromPoint(wxPoint(centre.x, INT_MAX));
    EXPECT_NEAR(frame->m_bearingAngle, 180.0, kTolerance);
}

TEST_F(CanvasTest, ASmallCanvasUsesTheClampedCentreOfTheDrawing) {
    Open(300, 120);
    ASSERT_LT(canvas->GetSize().GetHeight(), 300);
    ASSERT_EQ(centre.y, 150) << "the scope is laid out on 300 pixels, below the canvas's lower edge";
    // y = 100 is above the clamped centre at 150 but below the canvas's own middle at 60, from
    // which the bearing would be 180.
    frame->SetBearingFromPoint(wxPoint(centre.x, 100));
    EXPECT_NEAR(frame->m_bearingAngle, 0.0, kTolerance) << "above the clamped centre, though below the canvas's";
    frame->SetBearingFromPoint(wxPoint(centre.x + 40, 150));
    EXPECT_NEAR(frame->m_bearingAngle, 90.0, kTolerance);
    // 40 left and 40 up of the clamped centre, so 315.
    frame->SetBearingFromPoint(wxPoint(centre.x - 40, 110));
    EXPECT_NEAR(frame->m_bearingAngle, 315.0, kTolerance);
}

TEST_F(CanvasTest, ThePointerRepaintsOnlyWhenItSetsAnAngle) {
    Open();
    CountPaints();

    // The centre pixel has no direction: the angle stays and nothing is repainted.
    frame->m_bearingAngle = 33.0;
    frame->SetBearingFromPoint(centre);
    EXPECT_EQ(frame->m_bearingAngle, 33.0);
    // The bearing line off: no change either.
    frame->m_bearingLineCheckBox->SetValue(false);
    frame->SetBearingFromPoint(centre + wxPoint(50, 0));
    EXPECT_EQ(frame->m_bearingAngle, 33.0);
    // Without the flush a repaint could still be waiting, and a count of zero would prove nothing.
    FlushRepaints(canvas);
    EXPECT_EQ(counter.paints, 0);

    frame->m_bearingLineCheckBox->SetValue(true);
    frame->SetBearingFromPoint(centre + wxPoint(50, 0));
    EXPECT_NEAR(frame->m_bearingAngle, 90.0, kTolerance);
    FlushRepaints(canvas);
    EXPECT_GT(counter.paints, 0) << "a new angle asks for a repaint";
}

TEST_F(CanvasTest, PressDragAndReleaseThroughMouseEvents) {
    Open();
    frame->m_bearingAngle = 12.0;

    // True means that the handler skipped the event, so it goes on to further handling; the tests
    // expect this of presses, motions and releases alike.
    EXPECT_TRUE(Mouse(wxEVT_MOTION, centre + wxPoint(50, 0)));
    EXPECT_EQ(frame->m_bearingAngle, 12.0) << "motion without a press changes nothing";
    EXPECT_FALSE(canvas->IsDragging());

    // The press itself sets the angle, before any motion.
    EXPECT_TRUE(Mouse(wxEVT_LEFT_DOWN, centre + wxPoint(0, -50)));
    EXPECT_TRUE(canvas->IsDragging());
    EXPECT_NEAR(frame->m_bearingAngle, 0.0, kTolerance);

    const struct {
        wxPoint offset;
        double angle;
    } drag[] = {{{50, -50}, 45.0}, {{50, 0}, 90.0}, {{0, 50}, 180.0}, {{-50, 0}, 270.0}};
    for (const auto& step : drag) {
        EXPECT_TRUE(Mouse(wxEVT_MOTION, centre + step.offset));
        EXPECT_NEAR(frame->m_bearingAngle, step.angle, kTolerance);
    }

    // Released where the drag last was, so the bearing is 270 whether or not the release sets it.
    EXPECT_TRUE(Mouse(wxEVT_LEFT_UP, centre + wxPoint(-50, 0)));
    EXPECT_FALSE(canvas->IsDragging());
    // This point would give 90 if the drag were still on.
    EXPECT_TRUE(Mouse(wxEVT_MOTION, centre + wxPoint(50, 0)));
    EXPECT_NEAR(frame->m_bearingAngle, 270.0, kTolerance) << "the release ends the drag";
}

TEST_F(CanvasTest, WithTheBearingLineOffTheButtonIsStillFollowed) {
    Open();
    frame->m_bearingLineCheckBox->SetValue(false);
    frame->m_bearingAngle = 77.0;

    EXPECT_TRUE(Mouse(wxEVT_LEFT_DOWN, centre + wxPoint(50, 0)));
    // The drag state follows the button and not the check box, which decides only whether the
    // angle changes.
    EXPECT_TRUE(canvas->IsDragging());
    EXPECT_TRUE(Mouse(wxEVT_MOTION, centre + wxPoint(0, 50)));
    EXPECT_EQ(frame->m_bearingAngle, 77.0);

    // Switched on in the middle of a drag, the next motion moves the line.
    frame->m_bearingLineCheckBox->SetValue(true);
    EXPECT_TRUE(Mouse(wxEVT_MOTION, centre + wxPoint(-50, 0)));
    EXPECT_NEAR(frame->m_bearingAngle, 270.0, kTolerance);

    // Unticked again before the release: the drag must end even while the line is off, or later
    // motions would still count as dragging.
    frame->m_bearingLineCheckBox->SetValue(false);
    EXPECT_TRUE(Mouse(wxEVT_LEFT_UP, centre));
    EXPECT_FALSE(canvas->IsDragging());
}
