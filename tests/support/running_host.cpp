// SPDX-License-Identifier: GPL-2.0-or-later
// skarvo-host in the background: its start, signals, and its descendants read from /proc.
#include "support/running_host.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

namespace testing_support {

namespace {
constexpr int kPollMilliseconds = 20;

// The parent, command name and state of a process, from /proc/PID/stat; false when it is gone.
bool ReadStat(pid_t pid, pid_t* parent, std::string* name, char* state) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(in, text))
        return false;
    const std::size_t open = text.find('(');
    // The name may itself contain spaces and parentheses, so it ends at the last closing one: "42
    // (a) b) S 7" gives "a) b".
    const std::size_t close = text.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close + 4 > text.size())
        return false;
    *name = text.substr(open + 1, close - open - 1);
    std::istringstream rest(text.substr(close + 2));
    long parentId = 0;
    rest >> *state >> parentId;
    *parent = static_cast<pid_t>(parentId);
    return true;
}
} // namespace

// A process that has ended but was not yet reaped still has its entry in /proc, so the state is
// tested too. Unlike waitpid, this works for processes that are not children of the test.
bool ProcessRuns(pid_t pid) {
    pid_t parent = 0;
    std::string name;
    char state = 0;
    return ReadStat(pid, &parent, &name, &state) && state != 'Z' && state != 'X';
}

// Both output streams go to one file in the object's folder. The host gets a process group of its
// own, so that a kill of the negative process number reaches the helpers it started as well.
RunningHost::RunningHost(const std::vector<std::string>& args) {
    const int output = open(m_folder.File("output").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ChildStart start;
    start.program = SKARVO_HOST_EXECUTABLE;
    start.args = args;
    start.standardOutput = output;
    start.standardError = output;
    start.ownGroup = true;
    m_pid = StartChild(start);
    if (output >= 0)
        close(output);
}

// Once Wait has reaped the host, its number may belong to another process, so nothing is killed
// then.
RunningHost::~RunningHost() {
    if (m_pid > 0 && !m_done) {
        kill(-m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
}

// Reaches the host alone, not its group, so a test sees how the host itself deals with its
// children.
void RunningHost::Signal(int signal) const {
    if (m_pid > 0 && !m_done)
        kill(m_pid, signal);
}

// Polls so that the wait can be bounded. Returns -1 when the host was not started or had to be
// killed at the time limit.
int RunningHost::Wait(double seconds) {
    if (m_pid <= 0)
        return -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(m_pid, &status, WNOHANG);
        if (done == m_pid)
            break;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(-m_pid, SIGKILL);
            // Reaps the killed host, so that no zombie stays behind.
            waitpid(m_pid, nullptr, 0);
            m_done = true;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollMilliseconds));
    }
    m_done = true;
    return ExitCode(status);
}

std::string RunningHost::Output() const {
    return ReadFile(m_folder.File("output"));
}

// Takes one snapshot of all processes, then follows the parent links down from the host. A process
// whose parent has ended gets a new parent and is no longer found through the old one.
std::vector<RunningHost::Process> RunningHost::Descendants() const {
    std::map<pid_t, std::pair<pid_t, std::string>> all;
    if (DIR* const proc = opendir("/proc")) {
        while (const dirent* entry = readdir(proc)) {
            char* end = nullptr;
            const long pid = std::strtol(entry->d_name, &end, 10);
            pid_t parent = 0;
            std::string name;
            char state = 0;
            // Only entries that are wholly a number are processes. One that ends between the
            // listing and the reading is left out.
            if (*end == '\0' && pid > 0 && ReadStat(static_cast<pid_t>(pid), &parent, &name, &state) && state != 'Z')
                all[static_cast<pid_t>(pid)] = {parent, name};
        }
        closedir(proc);
    }
    std::vector<Process> found;
    // The host is the starting point and not part of the result: with host 100, its child 101 and
    // that one's child 102, the result is 101 and 102.
    std::vector<pid_t> parents = {m_pid};
    while (!parents.empty()) {
        const pid_t parent = parents.back();
        parents.pop_back();
        for (const auto& [pid, about] : all)
            if (about.first == parent) {
                found.push_back({pid, about.second});
                parents.push_back(pid);
            }
    }
    return found;
}

} // namespace testing_support
