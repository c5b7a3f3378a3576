// SPDX-License-Identifier: GPL-2.0-or-later
// A running skarvo-host's radar window as the X server shows it, read while the host runs, with no screenshot of
// its own to raise and repaint the window: without a window manager, as the tests run.
#include <thread>

#include <gtest/gtest.h>

#include "scripting/host_options.h"
#include "support/host_run.h"
#include "support/server_view.h"

using namespace testing_support;

namespace {

// However slow the start; the host runs until the test closes its main window.
constexpr int kLookMilliseconds = 60000;
constexpr const char* kMainTitle = "Orvenna stand-in host";
// The scope's day background, the host's "DILG1".
constexpr unsigned char kDayScope[] = {212, 208, 208};

// The scope's grey rings and cross, and enough of them to be more than a label.
constexpr unsigned char kScopeGrey = 128;
constexpr int kLeastGreyPixels = 200;

int PixelsOf(const wxImage& image, unsigned char r, unsigned char g, unsigned char b) {
    int count = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            count += image.GetRed(x, y) == r && image.GetGreen(x, y) == g && image.GetBlue(x, y) == b ? 1 : 0;
    return count;
}

// The scope's background and its rings: a window the server holds no picture for reads back as whatever lies
// beneath it, the background alone when a stray repaint cleared the root window with it.
bool ShowsTheScope(const wxImage& image) {
    return image.IsOk() &&
           PixelsOf(image, kDayScope[0], kDayScope[1], kDayScope[2]) > image.GetWidth() * image.GetHeight() / 4 &&
           PixelsOf(image, kScopeGrey, kScopeGrey, kScopeGrey) > kLeastGreyPixels;
}

} // namespace

// The window stayed black on the screen while a copy of the scope was drawn at the screen's top left corner
// (with the whole root window cleared to the scope's background), and it opened centred on the main window.
TEST(HostOnScreen, RadarWindowShowsTheScopeAtItsStoredPlaceAndNothingStrays) {
    ServerView server;
    ASSERT_TRUE(server.Ok()) << "no X display";
    server.ClearRoot();
    const wxRect screen(wxPoint(0, 0), server.ScreenSize());
    const wxImage before = server.Capture(screen);
    ASSERT_TRUE(before.IsOk());

    TempFolder folder;
    const std::string config = folder.File("settings.ini");
    // Clear of the main window, which opens at its own default place.
    const wxPoint stored(20, 600);
    WriteFile(config, "[Settings]\nRADARDialogPosX=20\nRADARDialogPosY=600\n");
    ChildResult run;
    std::thread host([&] { run = RunHost({"--open", "--scheme", "day", "--config", config}); });

    wxRect radar;
    wxImage window;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLookMilliseconds);
    bool scope = false;
    while (!scope && std::chrono::steady_clock::now() < deadline) {
        radar = server.TopLevel("Skarvo");
        window = radar.IsEmpty() ? wxImage() : server.Capture(radar);
        scope = ShowsTheScope(window);
        if (!scope)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const wxRect main = server.TopLevel(kMainTitle);
    const wxImage after = server.Capture(screen);
    // Closed as a user closes it; a host whose main window never came is ended at its time limit.
    if (const unsigned long mainWindow = server.TopLevelWindow(kMainTitle))
        server.RequestClose(mainWindow);
    host.join();
    ASSERT_FALSE(run.timedOut) << run.output;
    EXPECT_EQ(run.exitCode, kExitOk) << run.output;
    ASSERT_FALSE(radar.IsEmpty()) << "no radar window was mapped";
    EXPECT_TRUE(scope) << "the X server never showed the scope in the radar window";
    EXPECT_EQ(radar.GetPosition(), stored);

    ASSERT_TRUE(after.IsOk());
    int changed = 0;
    wxPoint first;
    for (int y = 0; y < screen.height; ++y) {
        for (int x = 0; x < screen.width; ++x) {
            const bool same = before.GetRed(x, y) == after.GetRed(x, y) &&
                              before.GetGreen(x, y) == after.GetGreen(x, y) &&
                              before.GetBlue(x, y) == after.GetBlue(x, y);
            if (same || radar.Contains(x, y) || main.Contains(x, y))
                continue;
            if (changed++ == 0)
                first = wxPoint(x, y);
        }
    }
    EXPECT_EQ(changed, 0) << "pixels changed outside the host's windows, the first at " << first.x << "," << first.y;
}
