// SPDX-License-Identifier: GPL-2.0-or-later
// openbox as a child process of the test, and the wait for it to take the screen.
#include "support/window_manager_run.h"

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

#include "support/x_tools.h"

namespace testing_support {

namespace {

const char* const kOpenbox = "/usr/bin/openbox";
// A bound on the wait for a condition, not a wait of its own: the start takes a fraction of this.
constexpr auto kStartLimit = std::chrono::seconds(60);
constexpr auto kPoll = std::chrono::milliseconds(50);
constexpr int kExecFailed = 127;

} // namespace

WindowManagerRun::WindowManagerRun() {
    if (access(kOpenbox, X_OK) != 0) {
        m_problem = std::string(kOpenbox) + " is not installed (./x installs it)";
        return;
    }
    const pid_t parent = getpid();
    m_pid = fork();
    if (m_pid < 0) {
        m_problem = "cannot fork";
        return;
    }
    if (m_pid == 0) {
        // It must not outlive a test that crashed: the tests after it expect a display without a window manager.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent)
            _exit(kExecFailed);
        // An empty configuration folder: the packaged rc.xml, whatever the developer's own says.
        setenv("XDG_CONFIG_HOME", m_configHome.Path().c_str(), 1);
        execl(kOpenbox, kOpenbox, "--sm-disable", static_cast<char*>(nullptr));
        _exit(kExecFailed);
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
        int status = 0;
        while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
}

} // namespace testing_support
