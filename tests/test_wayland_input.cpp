// SPDX-License-Identifier: GPL-2.0-or-later
// The radar window on a Wayland desktop (weston, headless, run by the test): it opens, repaints, takes the
// pointer's wheel, presses and drags and the keys through the toolkit's own event path, and closes cleanly.
// The test runs itself once more as a Wayland client; weston's headless backend has no input devices, so the
// pointer and the keys are the toolkit's events for the canvas, handed to GTK's main dispatch as a seat would.
#include <climits>
#include <cstdlib>
#include <string>

#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <wx/utils.h>

#include "support/child_process.h"
#include "support/radar_window_test.h"
#include "support/test_app.h"
#include "support/weston_run.h"
#include "window/canvas.h"
#include "window/radar_frame.h"

using namespace testing_support;

namespace {

// Set in the environment of the run under weston.
const char* const kUnderWeston = "SKARVO_TEST_UNDER_WESTON";
constexpr double kChildTimeLimitSeconds = 120.0;
// The stored place, far from where weston puts a new window.
constexpr int kStoredX = 310;
constexpr int kStoredY = 205;

std::string OwnExecutable() {
    char path[PATH_MAX] = {};
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

// Hands one event to GTK's main dispatch, which finds the widget from its window as for a device's event.
void Dispatch(GdkEvent* event) {
    gtk_main_do_event(event);
    gdk_event_free(event);
}

GdkEvent* PointerEvent(GdkEventType type, GdkWindow* window, const wxPoint& at) {
    GdkEvent* const event = gdk_event_new(type);
    event->any.window = GDK_WINDOW(g_object_ref(window));
    event->any.send_event = TRUE;
    switch (type) {
    case GDK_BUTTON_PRESS:
    case GDK_BUTTON_RELEASE:
        event->button.x = at.x;
        event->button.y = at.y;
        event->button.button = 1;
        event->button.state = type == GDK_BUTTON_RELEASE ? GDK_BUTTON1_MASK : 0;
        event->button.time = GDK_CURRENT_TIME;
        break;
    case GDK_MOTION_NOTIFY:
        event->motion.x = at.x;
        event->motion.y = at.y;
        event->motion.state = GDK_BUTTON1_MASK;
        event->motion.time = GDK_CURRENT_TIME;
        break;
    case GDK_SCROLL:
        event->scroll.x = at.x;
        event->scroll.y = at.y;
        event->scroll.direction = GDK_SCROLL_UP;
        event->scroll.time = GDK_CURRENT_TIME;
        break;
    default:
        break;
    }
    return event;
}

// A key press and its release, to the top-level window, which gives it to its focused widget.
void Key(GdkWindow* window, guint keyval) {
    for (const GdkEventType type : {GDK_KEY_PRESS, GDK_KEY_RELEASE}) {
        GdkEvent* const event = gdk_event_new(type);
        event->key.window = GDK_WINDOW(g_object_ref(window));
        event->key.send_event = TRUE;
        event->key.keyval = keyval;
        event->key.time = GDK_CURRENT_TIME;
        Dispatch(event);
    }
}

class WaylandInputTest : public RadarWindowTest {
protected:
    // This test once more, as a client of `weston` alone: without DISPLAY the toolkit cannot fall back to X11.
    static ChildResult RunUnderWeston(const WestonRun& weston) {
        const char* const runtime = std::getenv("XDG_RUNTIME_DIR");
        const std::string kept = runtime != nullptr ? runtime : "";
        setenv(kUnderWeston, "1", 1);
        setenv("GDK_BACKEND", "wayland", 1);
        setenv("WAYLAND_DISPLAY", WestonRun::SocketName(), 1);
        setenv("XDG_RUNTIME_DIR", weston.RuntimeFolder().c_str(), 1);
        const std::string filter = std::string("--gtest_filter=") +
                                   testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + ".*";
        ChildResult run = RunChild(OwnExecutable(), {filter}, kChildTimeLimitSeconds, "", {"DISPLAY"});
        unsetenv(kUnderWeston);
        setenv("GDK_BACKEND", "x11", 1);
        unsetenv("WAYLAND_DISPLAY");
        if (runtime == nullptr)
            unsetenv("XDG_RUNTIME_DIR");
        else
            setenv("XDG_RUNTIME_DIR", kept.c_str(), 1);
        return run;
    }
};

} // namespace

// Under the test's X display the test starts weston and runs itself on it, where it opens the window.
TEST_F(WaylandInputTest, OpensRepaintsTakesPointerAndKeysAndCloses) {
    if (std::getenv(kUnderWeston) == nullptr) {
        const WestonRun weston;
        if (!weston.Installed())
            GTEST_SKIP() << weston.Problem();
        ASSERT_TRUE(weston.Running()) << weston.Problem();
        const ChildResult run = RunUnderWeston(weston);
        ASSERT_FALSE(run.timedOut) << run.output;
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("[  PASSED  ] 1 test"), std::string::npos) << run.output;
        return;
    }
    ASSERT_EQ(wxGetDisplayInfo().type, wxDisplayWayland);
    m_store.Config().Write("/Settings/RADARDialogPosX", kStoredX);
    m_store.Config().Write("/Settings/RADARDialogPosY", kStoredY);
    m_store.Config().Write("/Settings/RADARRange", 4);
    RadarFrame* const frame = Open();
    ASSERT_NE(frame, nullptr);
    // It repaints: once for CountPaints, and again for the steps below.
    CountPaints();
    frame->m_canvas->SetFocus();
    PumpEvents();

    GdkWindow* const canvas = frame->m_canvas->GTKGetDrawingWindow();
    GdkWindow* const top = gtk_widget_get_window(frame->GetHandle());
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(top, nullptr);
    const wxSize size = frame->m_canvas->GetClientSize();
    const wxPoint centre(size.x / 2, size.y / 2);

    // The wheel away from the user: one entry longer, shown, stored and drawn.
    const int paints = counter.paints;
    Dispatch(PointerEvent(GDK_SCROLL, canvas, centre));
    EXPECT_EQ(frame->m_rangeComboBox->GetSelection(), 5);
    EXPECT_TRUE(WaitFor([&] { return counter.paints > paints; }));

    // PageUp on the focused canvas: one more.
    Key(top, GDK_KEY_Page_Up);
    EXPECT_EQ(frame->m_rangeComboBox->GetSelection(), 6);

    // A press and a drag put the bearing line where the pointer is: due east of the centre, 90 degrees.
    frame->m_bearingLineCheckBox->SetValue(true);
    Dispatch(PointerEvent(GDK_BUTTON_PRESS, canvas, wxPoint(centre.x, centre.y / 2)));
    Dispatch(PointerEvent(GDK_MOTION_NOTIFY, canvas, wxPoint(centre.x + centre.x / 2, centre.y)));
    Dispatch(PointerEvent(GDK_BUTTON_RELEASE, canvas, wxPoint(centre.x + centre.x / 2, centre.y)));
    EXPECT_NEAR(frame->m_bearingAngle, 90.0, 1.0);
    // Right turns it by one degree.
    Key(top, GDK_KEY_Right);
    EXPECT_NEAR(frame->m_bearingAngle, 91.0, 1.0);

    CloseWindow(CloseWay::CloseBox);
    EXPECT_EQ(plugin->m_radarFrame, nullptr);
    EXPECT_EQ(plugin->m_frameX, kStoredX);
    EXPECT_EQ(plugin->m_frameY, kStoredY);
    EXPECT_EQ(plugin->m_rangeIndex, 6);
}
