// SPDX-License-Identifier: GPL-2.0-or-later
// skarvo-host on a Wayland desktop (weston, headless, run by the test): the radar window opens and the host
// closes cleanly, the stored window place survives the positions Wayland does not give, and a screenshot, which
// Wayland cannot read back, is refused instead of written black.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "scripting/host_options.h"
#include "support/host_run.h"
#include "support/weston_run.h"

using namespace testing_support;

namespace {

// Far from where weston puts a new window, so that a place taken from it would show.
constexpr int kStoredX = 310;
constexpr int kStoredY = 205;

// The environment of a GTK program on a Wayland desktop, for the children of this test only.
class WaylandEnvironment {
public:
    explicit WaylandEnvironment(const WestonRun& weston) {
        Keep("GDK_BACKEND", "wayland");
        Keep("WAYLAND_DISPLAY", WestonRun::SocketName());
        Keep("XDG_RUNTIME_DIR", weston.RuntimeFolder());
    }
    ~WaylandEnvironment() {
        for (const auto& [name, value] : m_saved) {
            if (value.first)
                setenv(name.c_str(), value.second.c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }
    WaylandEnvironment(const WaylandEnvironment&) = delete;
    WaylandEnvironment& operator=(const WaylandEnvironment&) = delete;

private:
    void Keep(const std::string& name, const std::string& value) {
        const char* const old = std::getenv(name.c_str());
        m_saved.emplace_back(name, std::make_pair(old != nullptr, old != nullptr ? std::string(old) : std::string()));
        setenv(name.c_str(), value.c_str(), 1);
    }
    std::vector<std::pair<std::string, std::pair<bool, std::string>>> m_saved;
};

class HostWayland : public testing::Test {
protected:
    void SetUp() override {
        if (!m_weston.Installed())
            GTEST_SKIP() << m_weston.Problem();
        ASSERT_TRUE(m_weston.Running()) << m_weston.Problem();
    }

    // The host on weston alone: without DISPLAY, GTK cannot fall back to the tests' X server.
    ChildResult Run(const std::vector<std::string>& args) {
        const WaylandEnvironment environment(m_weston);
        return RunChild(SKARVO_HOST_EXECUTABLE, args, kHostTimeLimitSeconds, std::string(), {"DISPLAY"});
    }

    WestonRun m_weston;
    TempFolder m_folder;
};

} // namespace

TEST_F(HostWayland, RadarWindowOpensAndTheHostClosesKeepingTheStoredPlace) {
    const std::string config = m_folder.File("settings.ini");
    WriteFile(config, "[Settings]\nRADARDialogPosX=" + std::to_string(kStoredX) +
                          "\nRADARDialogPosY=" + std::to_string(kStoredY) + "\n");
    const std::string shot = m_folder.File("shot.png");
    const std::string report = m_folder.File("report.txt");
    const ChildResult run = Run({"--open", "--config", config, "--screenshot", shot, "--when", "radar,targets=5",
                                 "--timeout", "90", "--report", report});
    ASSERT_FALSE(run.timedOut) << run.output;
    // The window came up (the condition held, the report says so), then the pictures were refused, not faked.
    EXPECT_EQ(run.exitCode, kExitScreenshotFailed) << run.output;
    EXPECT_NE(run.standardError.find("Wayland"), std::string::npos) << run.output;
    EXPECT_FALSE(FileExists(shot));
    EXPECT_FALSE(FileExists(m_folder.File("shot-main.png")));
    const HostReport lines = ReadReport(report);
    EXPECT_NE(lines.First("tool"), nullptr) << ReadFile(report);
    EXPECT_GE(lines.All("target").size(), 5U) << ReadFile(report);
    const std::string settings = ReadFile(config);
    EXPECT_NE(settings.find("RADARDialogPosX=" + std::to_string(kStoredX) + "\n"), std::string::npos) << settings;
    EXPECT_NE(settings.find("RADARDialogPosY=" + std::to_string(kStoredY) + "\n"), std::string::npos) << settings;
}
