// SPDX-License-Identifier: GPL-2.0-or-later
// skarvo-host on a desktop, under a window manager (openbox) the test runs around it: where the radar window
// comes up and what the screen shows, read from the X server's side (its stacking list, xwininfo, xwd) without
// raising anything first, after --open and after later presses of the plug-in's tool.
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "scripting/host_options.h"
#include "support/host_run.h"
#include "support/server_view.h"
#include "support/window_manager_run.h"
#include "support/x_tools.h"

using namespace testing_support;

namespace {

const char* const kMainTitle = "Orvenna stand-in host";
const char* const kRadarTitle = "Skarvo";
// Where the radar window is opened: the default place of a fresh settings file, one that sticks out below the
// main window, and one wholly over the main window (which the X server left black while the host drew with
// another visual than the screen's default).
struct Place {
    const char* what;
    wxPoint at;
    bool stored; // false: a settings file without a position
};
const Place kPlaces[] = {
    {"default", wxPoint(50, 170), false},
    {"sticking-out", wxPoint(120, 260), true},
    {"over-main", wxPoint(450, 150), true},
};
// A bound on each wait for a condition, never a wait of its own.
constexpr auto kLimit = std::chrono::seconds(90);
constexpr auto kPoll = std::chrono::milliseconds(50);
// The scope's day background, the host's "DILG1", and its grey rings and cross (smoothed: greys around 128),
// enough of them to be more than a caption.
constexpr unsigned char kDayScope[] = {212, 208, 208};
constexpr int kRingGreyLow = 96;
constexpr int kRingGreyHigh = 160;
constexpr int kGreyTolerance = 4;
constexpr int kLeastGreyPixels = 500;
// Green stands out from red and blue by this much in the plug-in's tool icon.
constexpr int kGreenMargin = 50;

bool WaitUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + kLimit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(kPoll);
    }
    return true;
}

bool Is(const wxImage& image, int x, int y, unsigned char r, unsigned char g, unsigned char b) {
    return image.GetRed(x, y) == r && image.GetGreen(x, y) == g && image.GetBlue(x, y) == b;
}

// A window the server holds no picture for shows what lies beneath it: the scope's background and its rings
// tell the scope itself.
bool ShowsTheScope(const wxImage& screen, const wxRect& window) {
    const wxRect area = window.Intersect(wxRect(0, 0, screen.GetWidth(), screen.GetHeight()));
    int background = 0;
    int grey = 0;
    for (int y = area.y; y < area.GetBottom(); ++y) {
        for (int x = area.x; x < area.GetRight(); ++x) {
            background += Is(screen, x, y, kDayScope[0], kDayScope[1], kDayScope[2]) ? 1 : 0;
            const int r = screen.GetRed(x, y);
            const int g = screen.GetGreen(x, y);
            const int b = screen.GetBlue(x, y);
            grey += g >= kRingGreyLow && g <= kRingGreyHigh && std::abs(r - g) <= kGreyTolerance &&
                            std::abs(b - g) <= kGreyTolerance
                        ? 1
                        : 0;
        }
    }
    return !area.IsEmpty() && background > area.width * area.height / 4 && grey > kLeastGreyPixels;
}

// The plug-in's tool on the main window's toolbar: its icon is the topmost green in the window, above the chart
// and its green targets, and no larger than the toolkit's largest tool bitmap.
wxRect ToolIcon(const wxImage& screen, const wxRect& main) {
    constexpr int kLargestIcon = 48;
    const wxRect area = main.Intersect(wxRect(0, 0, screen.GetWidth(), screen.GetHeight()));
    const auto green = [&screen](int x, int y) {
        const int g = screen.GetGreen(x, y);
        return g > screen.GetRed(x, y) + kGreenMargin && g > screen.GetBlue(x, y) + kGreenMargin;
    };
    wxRect icon;
    for (int y = area.y; y < area.GetBottom() && icon.IsEmpty(); ++y)
        for (int x = area.x; x < area.GetRight() && icon.IsEmpty(); ++x)
            if (green(x, y))
                icon = wxRect(x, y, 1, 1);
    if (icon.IsEmpty())
        return icon;
    const wxRect near = wxRect(icon.x - kLargestIcon, icon.y, 2 * kLargestIcon, kLargestIcon).Intersect(area);
    for (int y = near.y; y < near.GetBottom(); ++y)
        for (int x = near.x; x < near.GetRight(); ++x)
            if (green(x, y))
                icon.Union(wxRect(x, y, 1, 1));
    return icon;
}

// Pixels of `after` that differ from `before` outside every window of `stacking`.
int ChangedOutside(const wxImage& before, const wxImage& after, const std::vector<ClientWindow>& stacking,
                   wxPoint* first) {
    int changed = 0;
    for (int y = 0; y < after.GetHeight(); ++y) {
        for (int x = 0; x < after.GetWidth(); ++x) {
            bool inside = false;
            for (const ClientWindow& window : stacking)
                inside = inside || window.frame.Contains(x, y);
            if (inside || Is(before, x, y, after.GetRed(x, y), after.GetGreen(x, y), after.GetBlue(x, y)))
                continue;
            if (changed++ == 0)
                *first = wxPoint(x, y);
        }
    }
    return changed;
}

// The stacking list bottom to top with each window's outer corner, for failure messages.
std::string Describe(const std::vector<ClientWindow>& stacking) {
    std::string text;
    for (const ClientWindow& window : stacking)
        text += "\"" + window.title + "\" at " + std::to_string(window.frame.x) + "," + std::to_string(window.frame.y) +
                "; ";
    return text.empty() ? "no window stacked" : "stacked bottom to top: " + text;
}

class HostDesktop : public testing::Test {
protected:
    void TearDown() override {
        // A host still running after a failure is closed as a user would close it, or ended at its time limit.
        if (m_host.joinable())
            EndHost();
    }

    void StartHost(const std::vector<std::string>& args) {
        m_host = std::thread([this, args] { m_run = RunHost(args); });
    }
    ChildResult EndHost() {
        const std::vector<ClientWindow> stacking = XTools::Stacking();
        if (const ClientWindow* main = XTools::Find(stacking, kMainTitle))
            m_server.RequestClose(main->id);
        m_host.join();
        return m_run;
    }

    // Waits until the window manager stacks both windows and either the screen shows the scope in the radar
    // window or the radar window is below the main window, which it is from the moment it is stacked when
    // it comes up behind; `stacking` and `screen` are then what the server showed.
    bool WaitForBoth(std::vector<ClientWindow>* stacking, wxImage* screen) {
        return WaitUntil([&] {
            *stacking = XTools::Stacking();
            const ClientWindow* const radar = XTools::Find(*stacking, kRadarTitle);
            if (radar == nullptr || XTools::Find(*stacking, kMainTitle) == nullptr)
                return false;
            *screen = XTools::CaptureRoot(m_folder.File("screen.xwd"));
            return screen->IsOk() && (ShowsTheScope(*screen, radar->client) ||
                                      XTools::Level(*stacking, kRadarTitle) < XTools::Level(*stacking, kMainTitle));
        });
    }

    // The radar window above the main window it is transient for, at its stored place; the screen is kept for
    // a look where it is not.
    void ExpectInFrontAtItsPlace(const std::vector<ClientWindow>& stacking, const wxImage& screen,
                                 const std::string& when, const wxPoint& place) {
        SCOPED_TRACE(when);
        const ClientWindow* const radar = XTools::Find(stacking, kRadarTitle);
        const ClientWindow* const main = XTools::Find(stacking, kMainTitle);
        ASSERT_NE(radar, nullptr);
        ASSERT_NE(main, nullptr);
        const bool inFront = XTools::Level(stacking, kRadarTitle) > XTools::Level(stacking, kMainTitle);
        EXPECT_TRUE(inFront) << "the window manager stacks the main window above the radar window";
        EXPECT_TRUE(ShowsTheScope(screen, radar->client)) << "the screen does not show the scope";
        EXPECT_EQ(radar->transientFor, main->id);
        EXPECT_EQ(radar->frame.GetPosition(), place) << "the radar window's outer corner";
        if (HasFailure())
            screen.SaveFile(std::string(SKARVO_BUILD_DIR) + "/host_desktop-" + when + ".png", wxBITMAP_TYPE_PNG);
    }

    ServerView m_server;
    TempFolder m_folder;
    std::thread m_host;
    ChildResult m_run;
};

} // namespace

TEST_F(HostDesktop, RadarWindowComesUpInFrontWhereItWasLeft) {
    WindowManagerRun manager;
    ASSERT_TRUE(manager.Running()) << manager.Problem();
    ASSERT_TRUE(m_server.Ok()) << "no X display";
    for (const Place& place : kPlaces) {
        SCOPED_TRACE(place.what);
        m_server.ClearRoot();
        const wxImage before = XTools::CaptureRoot(m_folder.File("before.xwd"));
        ASSERT_TRUE(before.IsOk()) << "xwd -root gave no picture";

        const std::string config = m_folder.File(std::string(place.what) + ".ini");
        WriteFile(config, place.stored ? "[Settings]\nRADARDialogPosX=" + std::to_string(place.at.x) +
                                             "\nRADARDialogPosY=" + std::to_string(place.at.y) + "\n"
                                       : std::string("[Settings]\n"));
        StartHost({"--open", "--scheme", "day", "--config", config});

        std::vector<ClientWindow> stacking;
        wxImage screen;
        ASSERT_TRUE(WaitForBoth(&stacking, &screen))
            << "neither the scope in front nor the radar window behind: " << Describe(stacking);
        ExpectInFrontAtItsPlace(stacking, screen, std::string(place.what) + "-open", place.at);
        // A repaint before the window was on the screen drew a copy of the scope on the root window.
        wxPoint first;
        EXPECT_EQ(ChangedOutside(before, screen, stacking, &first), 0)
            << "the screen changed outside the windows, first at " << first.x << "," << first.y;

        // The tool closes the window, and a second press opens it again: in front, at the place it was left.
        const ClientWindow* const main = XTools::Find(stacking, kMainTitle);
        ASSERT_NE(main, nullptr);
        const wxRect icon = ToolIcon(screen, main->client);
        ASSERT_FALSE(icon.IsEmpty()) << "no tool icon on the main window";
        const wxPoint tool(icon.x + icon.width / 2, icon.y + icon.height / 2);
        ASSERT_TRUE(m_server.Click(tool)) << "the X server has no XTest extension";
        EXPECT_TRUE(WaitUntil([] { return XTools::Find(XTools::Stacking(), kRadarTitle) == nullptr; }))
            << "a press of the tool did not close the radar window";
        ASSERT_TRUE(m_server.Click(tool));
        ASSERT_TRUE(WaitForBoth(&stacking, &screen))
            << "a second press did not open the radar window again: " << Describe(stacking);
        ExpectInFrontAtItsPlace(stacking, screen, std::string(place.what) + "-reopened", place.at);
        EXPECT_EQ(ChangedOutside(before, screen, stacking, &first), 0)
            << "the screen changed outside the windows, first at " << first.x << "," << first.y;

        const ChildResult run = EndHost();
        EXPECT_FALSE(run.timedOut) << run.output;
        EXPECT_EQ(run.exitCode, kExitOk) << run.output;
        // Neither the toolkit nor the host has anything to complain of on a desktop start.
        EXPECT_EQ(run.standardError, "");
        const std::string settings = ReadFile(config);
        EXPECT_NE(settings.find("RADARDialogPosX=" + std::to_string(place.at.x)), std::string::npos) << settings;
        EXPECT_NE(settings.find("RADARDialogPosY=" + std::to_string(place.at.y)), std::string::npos) << settings;
    }
}
