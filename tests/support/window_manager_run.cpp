// SPDX-License-Identifier: GPL-2.0-or-later
// openbox as a child process of the test, and the wait for it to take the screen.
#include "support/window_manager_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "support/x_tools.h"

namespace testing_support {

namespace {

const char* const kOpenbox = "/usr/bin/openbox";
// A bound on the wait for a condition, not a wait of its own: the start takes a fraction of this.
constexpr auto kStartLimit = std::chrono::seconds(60);
constexpr auto kPoll = std::chrono::milliseconds(50);

} // namespace

WindowManagerRun::WindowManagerRun() {
    if (access(kOpenbox, X_OK) != 0) {
        m_problem = std::string(kOpenbox) + " is not installed (./x installs it)";
        return;
    }
    ChildStart start;
    start.program = kOpenbox;
    start.args = {"--sm-disable"};
    // An empty configuration folder: the packaged rc.xml, whatever the developer's own says.
    start.set = {{"XDG_CONFIG_HOME", m_configHome.Path()}};
    // It must not outlive a test that crashed: the tests after it expect a display without a window manager.
    start.endsWithTest = true;
    m_pid = StartChild(start);
    if (m_pid < 0) {
        m_problem = "cannot fork";
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
    while (!m_running && std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            m_problem = "openbox ended at its start";
            return;
        }
        m_running = XTools::WindowManagerName() == "Openbox";
        if (!m_running)
            std::this_thread::sleep_for(kPoll);
    }
    if (!m_running)
        m_problem = "openbox did not take the screen";
}

WindowManagerRun::~WindowManagerRun() {
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        WaitForChild(m_pid);
    }
}

} // namespace testing_support
