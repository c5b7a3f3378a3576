// SPDX-License-Identifier: GPL-2.0-or-later
// A Wayland compositor (Debian's weston, headless) run for as long as a test needs a Wayland desktop.
#pragma once

#include <string>

#include <sys/types.h>

#include "support/child_process.h"

namespace testing_support {

// Starts weston with its headless backend on a socket of its own, in a runtime folder of its own, and waits until
// the socket is there; ends it, by its process id, when the object goes, and waits for it.
class WestonRun {
public:
    WestonRun();
    ~WestonRun();
    WestonRun(const WestonRun&) = delete;
    WestonRun& operator=(const WestonRun&) = delete;

    // False when weston is not installed: the caller skips, saying Problem().
    bool Installed() const { return m_installed; }
    // True once clients can connect; otherwise Problem() says why not.
    bool Running() const { return m_running; }
    const std::string& Problem() const { return m_problem; }
    // What a client needs in its environment to reach it.
    const std::string& RuntimeFolder() const { return m_runtime.Path(); }
    static const char* SocketName();

private:
    pid_t m_pid = -1;
    bool m_installed = false;
    bool m_running = false;
    std::string m_problem;
    TempFolder m_runtime;
};

} // namespace testing_support
