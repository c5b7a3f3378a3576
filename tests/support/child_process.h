// SPDX-License-Identifier: GPL-2.0-or-later
// Starts programs as child processes for the tests, in one place, and runs one with a time limit collecting its
// output; plus the small file helpers those tests share.
#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// How a child is started. All of it is prepared before the fork, so that the child makes only system calls
// between the fork and the exec: a test process may have threads, and a lock one of them held would stay held.
struct ChildStart {
    std::string program; // a path, not looked up in PATH
    std::vector<std::string> args;
    std::string workingDirectory; // empty: the test's own
    std::vector<std::string> unset;
    std::vector<std::pair<std::string, std::string>> set;
    int standardOutput = -1; // descriptors for its stdout and stderr; -1 leaves the test's own
    int standardError = -1;
    // Leads a process group of its own, so that it and all it starts can be ended as one.
    bool ownGroup = false;
    // Gets SIGTERM when the test process ends, so that a test that crashed leaves nothing running.
    bool endsWithTest = false;
};

// Starts the child: its process id, or -1 when none could be forked. A child whose exec fails ends with 127.
pid_t StartChild(const ChildStart& start);
// The exit status of a child that ended, from waitpid's `status`: 128 + the signal when a signal ended it.
int ExitCode(int status);
// Waits for the child's end, however long it takes: its ExitCode.
int WaitForChild(pid_t pid);

struct ChildResult {
    int exitCode = -1;     // the child's exit status, or 128 + signal when a signal ended it
    bool timedOut = false; // killed at the time limit
    std::string output;    // stdout and stderr together, in the order they came
    std::string standardOutput;
    std::string standardError;
};

// Runs `program` with `args` (in `workingDirectory` unless that is empty), without the environment variables
// named in `unset`; a child still running after `timeoutSeconds` is killed (with its process group).
ChildResult RunChild(const std::string& program, const std::vector<std::string>& args, double timeoutSeconds,
                     const std::string& workingDirectory = std::string(), const std::vector<std::string>& unset = {});

// A fresh private folder, removed with everything in it when the object goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::string& Path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

bool FileExists(const std::string& path);
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& text);

} // namespace testing_support
