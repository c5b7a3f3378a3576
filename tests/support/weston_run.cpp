// SPDX-License-Identifier: GPL-2.0-or-later
// weston as a child process of the test, and the wait for its socket.
#include "support/weston_run.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

namespace testing_support {

namespace {

const char* const kWeston = "/usr/bin/weston";
// A bound on the wait for a condition, not a wait of its own: the start takes a fraction of this.
constexpr auto kStartLimit = std::chrono::seconds(60);
constexpr auto kPoll = std::chrono::milliseconds(20);
// Wayland refuses a runtime folder that others may read.
constexpr mode_t kRuntimeMode = 0700;

} // namespace

const char* WestonRun::SocketName() {
    return "skarvo-test-wayland";
}

WestonRun::WestonRun() {
    if (access(kWeston, X_OK) != 0) {
        m_problem = std::string(kWeston) + " is not installed (./x installs it)";
        return;
    }
    m_installed = true;
    chmod(m_runtime.Path().c_str(), kRuntimeMode);
    const std::string log = m_runtime.File("weston.log");
    ChildStart start;
    start.program = kWeston;
    // No idle time: the headless output would otherwise be blanked and stop asking clients for frames.
    start.args = {"--backend=headless-backend.so", std::string("--socket=") + SocketName(), "--idle-time=0",
                  "--log=" + log};
    start.set = {{"XDG_RUNTIME_DIR", m_runtime.Path()}};
    // Its own clients (the shell, the keyboard) must not look for the tests' X display.
    start.unset = {"DISPLAY"};
    start.endsWithTest = true;
    m_pid = StartChild(start);
    if (m_pid < 0) {
        m_problem = "cannot fork";
        return;
    }
    const std::string path = m_runtime.File(SocketName());
    const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
    while (!m_running && std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            m_problem = "weston ended at its start: " + ReadFile(log);
            return;
        }
        struct stat info = {};
        m_running = stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
        if (!m_running)
            std::this_thread::sleep_for(kPoll);
    }
    if (!m_running)
        m_problem = "weston made no socket: " + ReadFile(log);
}

WestonRun::~WestonRun() {
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        WaitForChild(m_pid);
    }
}

} // namespace testing_support
