// SPDX-License-Identifier: GPL-2.0-or-later
// The radar window under a window manager (openbox) the test runs: maximised, minimised, full screen, restored,
// shrunk and closed as a user does it, and the geometry the settings keep.
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/sizer.h>
#include <wx/utils.h>

#include <X11/Xlib.h>

#include "plugin/skarvo_pi.h"
#include "support/child_process.h"
#include "support/radar_window_test.h"
#include "support/test_app.h"
#include "support/window_manager_run.h"
#include "support/x_tools.h"
#include "window/canvas.h"
#include "window/radar_frame.h"

using testing_support::ChildResult;
using testing_support::ClientWindow;
using testing_support::PumpEvents;
using testing_support::RadarWindowTest;
using testing_support::RunChild;
using testing_support::WaitFor;
using testing_support::WindowManagerRun;
using testing_support::XTools;

namespace {

// The window manager answers within moments; this only bounds the wait.
constexpr int kWindowManagerMs = 10000;

class WindowManagerTest : public RadarWindowTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(RadarWindowTest::SetUp());
        m_manager = std::make_unique<WindowManagerRun>();
        ASSERT_TRUE(m_manager->Running()) << m_manager->Problem();
    }
    void TearDown() override {
        RadarWindowTest::TearDown();
        m_manager.reset();
    }

    void Store(const wxPoint& position, const wxSize& canvas) {
        wxConfigBase& config = m_store.Config();
        config.Write("/Settings/RADARDialogPosX", position.x);
        config.Write("/Settings/RADARDialogPosY", position.y);
        config.Write("/Settings/RADARDialogSizeX", canvas.x);
        config.Write("/Settings/RADARDialogSizeY", canvas.y);
        config.Flush();
    }
    // What a restart reads.
    wxRect Stored() {
        m_store.Reload();
        wxConfigBase& config = m_store.Config();
        Host().SetConfig(&config);
        plugin->m_config = &config;
        return {static_cast<int>(config.ReadLong("/Settings/RADARDialogPosX", -1)),
                static_cast<int>(config.ReadLong("/Settings/RADARDialogPosY", -1)),
                static_cast<int>(config.ReadLong("/Settings/RADARDialogSizeX", -1)),
                static_cast<int>(config.ReadLong("/Settings/RADARDialogSizeY", -1))};
    }

    // Opened through the tool and placed and laid out by the window manager: the canvas at `canvas`, the
    // window at `position` (anywhere for wxDefaultPosition), and the size handler's measurement caught up.
    RadarFrame* OpenAt(const wxPoint& position, const wxSize& canvas) {
        RadarFrame* const frame = Open();
        if (frame == nullptr)
            return nullptr;
        const bool placed = WaitFor(
            [&] {
                return frame->m_canvas->GetSize() == canvas &&
                       (position == wxDefaultPosition || frame->GetPosition() == position) &&
                       frame->m_geometry.width == canvas.x && frame->m_geometry.height == canvas.y;
            },
            kWindowManagerMs);
        // Asked before the window manager has taken the window, a maximise is lost: the toolkit sends the request
        // only to a window it has seen mapped, and the window manager hears it only for a window it manages.
        const bool managed = placed && WaitFor(
                                           [] {
                                               const std::vector<ClientWindow> stacking = XTools::Stacking();
                                               const ClientWindow* const window = XTools::Find(stacking, "Skarvo");
                                               return window != nullptr && XTools::Managed(window->id);
                                           },
                                           kWindowManagerMs);
        EXPECT_TRUE(managed) << "the window manager has not framed and shown the window";
        if (managed) {
            // What the display sent before the window manager's answer (the window's mapping among it) reaches the
            // toolkit before the test asks anything of the window.
            XSync(wxGetX11Display(), False);
            PumpEvents();
        }
        EXPECT_TRUE(placed) << "canvas " << frame->m_canvas->GetSize().x << "x" << frame->m_canvas->GetSize().y
                            << ", window at " << frame->GetPosition().x << "," << frame->GetPosition().y;
        return placed && managed ? frame : nullptr;
    }

    // The smallest size the window manager lets the user give the window, as the window asks for it in its
    // size hints; empty when it asks for none.
    static wxSize WindowManagerMinimum() {
        const ChildResult hints = RunChild("/usr/bin/xprop", {"-name", "Skarvo", "WM_NORMAL_HINTS"}, 10.0);
        const std::string key = "program specified minimum size: ";
        const std::size_t at = hints.standardOutput.find(key);
        int width = 0;
        int height = 0;
        if (at == std::string::npos ||
            std::sscanf(hints.standardOutput.c_str() + at + key.size(), "%d by %d", &width, &height) != 2)
            return wxSize();
        return {width, height};
    }

    std::unique_ptr<WindowManagerRun> m_manager;
};

} // namespace

// Whatever the window went through, it reopens where and as large as the user left the normal window.
TEST_F(WindowManagerTest, AMaximisedMinimisedOrFullScreenWindowIsNeverStored) {
    struct Case {
        const char* what;
        std::function<void(RadarFrame*, bool)> set;
        std::function<bool(RadarFrame*)> is;
    };
    const Case cases[] = {
        {"maximised", [](RadarFrame* f, bool on) { f->Maximize(on); }, [](RadarFrame* f) { return f->IsMaximized(); }},
        {"minimised", [](RadarFrame* f, bool on) { f->Iconize(on); }, [](RadarFrame* f) { return f->IsIconized(); }},
        {"full screen", [](RadarFrame* f, bool on) { f->ShowFullScreen(on); },
         [](RadarFrame* f) { return f->IsFullScreen(); }},
    };
    const wxPoint place(160, 120);
    const wxSize canvas(420, 340);
    for (const Case& c : cases) {
        for (const bool closedWhileOn : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.what << (closedWhileOn ? ", closed so" : ", restored, closed"));
            Store(place, canvas);
            RadarFrame* const frame = OpenAt(place, canvas);
            ASSERT_NE(frame, nullptr);
            c.set(frame, true);
            ASSERT_TRUE(WaitFor([&] { return c.is(frame); }, kWindowManagerMs));
            // A minimised window keeps its size; the others take the screen's.
            if (std::string(c.what) != "minimised") {
                EXPECT_TRUE(WaitFor([&] { return frame->m_canvas->GetSize().y > canvas.y; }, kWindowManagerMs));
            }
            PumpEvents();
            if (!closedWhileOn) {
                c.set(frame, false);
                ASSERT_TRUE(
                    WaitFor([&] { return !c.is(frame) && frame->m_canvas->GetSize() == canvas; }, kWindowManagerMs))
                    << frame->m_canvas->GetSize().x << "x" << frame->m_canvas->GetSize().y;
                PumpEvents();
            }
            frame->Close();
            PumpEvents();
            EXPECT_EQ(Stored(), wxRect(place, canvas));

            // And the window opens so again.
            RadarFrame* const again = OpenAt(place, canvas);
            ASSERT_NE(again, nullptr);
            again->Close();
            PumpEvents();
            Host().ForgetTools();
        }
    }
}

// Opened large, or at the size a maximised window left in the settings (which the window manager moves to fit
// the screen), the window is dragged back down to the default canvas, and that is what is stored.
TEST_F(WindowManagerTest, AWindowOpenedLargeShrinksBackToTheDefaultAndIsStoredSo) {
    const wxPoint place(40, 40);
    const wxSize maximised = wxGetClientDisplayRect().GetSize() - wxSize(12, 96);
    for (const wxSize large : {wxSize(700, 560), maximised}) {
        SCOPED_TRACE(large.x);
        Store(place, large);
        RadarFrame* const frame = OpenAt(large == maximised ? wxDefaultPosition : place, large);
        ASSERT_NE(frame, nullptr);
        // Asked for less than the smallest size, as a drag past it asks the window manager.
        frame->SetClientSize(wxSize(10, 10));
        EXPECT_TRUE(WaitFor(
            [frame] {
                return frame->m_canvas->GetSize().y == 300 && frame->m_geometry.width == frame->m_canvas->GetSize().x &&
                       frame->m_geometry.height == 300;
            },
            kWindowManagerMs))
            << frame->m_canvas->GetSize().y << ", measured " << frame->m_geometry.height;
        const wxSize smallest = frame->m_canvas->GetSize();
        // The panel fills the client area as the window manager gave it.
        wxWindow* const panel = frame->m_canvas->GetParent();
        const wxSize layoutMinimum = panel->GetSizer()->GetMinSize();
        EXPECT_TRUE(WaitFor([panel, layoutMinimum] { return panel->GetSize() == layoutMinimum; }, kWindowManagerMs))
            << "the controls row whole: " << panel->GetSize().x << "x" << panel->GetSize().y;
        // Once the window manager's frame is known, which the toolkit may learn after the window is up.
        EXPECT_TRUE(WaitFor([layoutMinimum] { return WindowManagerMinimum() == layoutMinimum; }, kWindowManagerMs))
            << "the window manager shrinks it no further than the controls row whole and the default canvas: "
            << WindowManagerMinimum().x << "x" << WindowManagerMinimum().y;
        const wxPoint left = frame->GetPosition();
        frame->Close();
        PumpEvents();
        EXPECT_EQ(Stored(), wxRect(left, smallest));
        Host().ForgetTools();
    }
}
