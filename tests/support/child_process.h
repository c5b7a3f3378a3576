// SPDX-License-Identifier: GPL-2.0-or-later
// Runs a program as a child process with a time limit and collects its output, for the host application's
// tests; plus the small file helpers those tests share.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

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
