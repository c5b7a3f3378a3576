// SPDX-License-Identifier: GPL-2.0-or-later
// skarvo-host started in the background, for tests that signal or kill it while it runs and look at the
// processes it started.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "support/child_process.h"

namespace testing_support {

class RunningHost {
public:
    // Starts skarvo-host with `args`, its output going to a file in a folder of its own.
    explicit RunningHost(const std::vector<std::string>& args);
    // Kills it (with its process group) if it still runs.
    ~RunningHost();
    RunningHost(const RunningHost&) = delete;
    RunningHost& operator=(const RunningHost&) = delete;

    pid_t Pid() const { return m_pid; }
    void Signal(int signal) const;
    // Waits for the exit: the exit status (128 + signal when a signal ended it), or -1 when it still runs after
    // `seconds` (it is then killed).
    int Wait(double seconds);
    // Everything it wrote to stdout and stderr so far.
    std::string Output() const;

    // The processes started by it, and by those, that run now, by their command names ("gpsfake", "gpsd").
    struct Process {
        pid_t pid;
        std::string name;
    };
    std::vector<Process> Descendants() const;

private:
    TempFolder m_folder;
    pid_t m_pid = -1;
    bool m_done = false;
};

// True when a process with this id runs (a zombie counts as gone).
bool ProcessRuns(pid_t pid);

} // namespace testing_support
