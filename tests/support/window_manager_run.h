// SPDX-License-Identifier: GPL-2.0-or-later
// A window manager (Debian's openbox) run on the tests' X display for as long as a test needs a desktop.
#pragma once

#include <string>

#include <sys/types.h>

#include "support/child_process.h"

namespace testing_support {

// Starts openbox with its packaged configuration and waits until it manages the screen; ends it, by its process
// id, when the object goes, and waits for it, so that the next test finds the display without one again.
class WindowManagerRun {
public:
    WindowManagerRun();
    ~WindowManagerRun();
    WindowManagerRun(const WindowManagerRun&) = delete;
    WindowManagerRun& operator=(const WindowManagerRun&) = delete;

    // True once openbox manages the screen; otherwise Problem() says why not.
    bool Running() const { return m_running; }
    const std::string& Problem() const { return m_problem; }

private:
    pid_t m_pid = -1;
    bool m_running = false;
    std::string m_problem;
    TempFolder m_configHome;
};

} // namespace testing_support
