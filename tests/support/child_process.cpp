// SPDX-License-Identifier: GPL-2.0-or-later
// The tests' one fork and exec, a run with a deadline, and temporary folders.
#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace testing_support {

namespace {
// Bounds each wait in RunChild, so the deadline is checked again about every 50 ms even while the
// child writes nothing.
constexpr int kPollMilliseconds = 50;
constexpr int kSignalBase = 128;
constexpr int kExecFailed = 127;

// "NAME=value" entries of the test's environment without those `start` unsets or sets, then those it sets.
std::vector<std::string> Environment(const ChildStart& start) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        // An entry without "=" makes find return npos, and substr then takes the whole text as the
        // name.
        const std::string name = text.substr(0, text.find('='));
        bool dropped = false;
        for (const std::string& unset : start.unset)
            dropped = dropped || unset == name;
        for (const auto& [setName, value] : start.set)
            dropped = dropped || setName == name;
        if (!dropped)
            entries.push_back(text);
    }
    // Inherited entries of the same name were dropped above, so the child sees one value; a name
    // in both `unset` and `set` ends up set.
    for (const auto& [name, value] : start.set)
        entries.emplace_back(name).append("=").append(value);
    return entries;
}

// The pointers lead into the strings of `texts`, which must outlive the result and stay unchanged.
// The closing null is how execve finds the end of the list.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    pointers.reserve(texts.size() + 1);
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}
} // namespace

pid_t StartChild(const ChildStart& start) {
    std::vector<std::string> words = {start.program};
    words.insert(words.end(), start.args.begin(), start.args.end());
    std::vector<std::string> environment = Environment(start);
    const std::vector<char*> argv = Pointers(words);
    const std::vector<char*> envp = Pointers(environment);
    // Taken before the fork, so that the child can tell a living parent from the process that
    // adopts it once the parent has ended.
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid != 0) {
        // In both processes, so that the group exists whichever runs first.
        if (pid > 0 && start.ownGroup)
            setpgid(pid, pid);
        return pid < 0 ? -1 : pid;
    }
    if (start.endsWithTest) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The test may have ended before the request was made.
        if (getppid() != parent)
            _exit(kExecFailed);
    }
    if (start.ownGroup)
        setpgid(0, 0);
    // dup2 leaves close-on-exec off on the copy, so the stream survives the exec while the
    // O_CLOEXEC original closes.
    if (start.standardOutput >= 0)
        dup2(start.standardOutput, STDOUT_FILENO);
    if (start.standardError >= 0)
        dup2(start.standardError, STDERR_FILENO);
    if (!start.workingDirectory.empty() && chdir(start.workingDirectory.c_str()) != 0)
        _exit(kExecFailed);
    execve(start.program.c_str(), argv.data(), envp.data());
    // Reached only when execve failed. _exit skips the exit handlers and stdio buffers copied from
    // the test process, which would otherwise run or be written twice.
    _exit(kExecFailed);
}

// An exit with 3 gives 3, and an end by SIGKILL (9) gives 128 + 9 = 137. A status that is neither
// gives -1.
int ExitCode(int status) {
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    return WIFSIGNALED(status) ? kSignalBase + WTERMSIG(status) : -1;
}

int WaitForChild(pid_t pid) {
    int status = 0;
    // A signal handled during the wait interrupts it with EINGR, which is no end of the child, so
    // the wait starts again.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return ExitCode(status);
}

ChildResult RunChild(const std::string& program, const std::vector<std::string>& args, double timeoutSeconds,
                     const std::string& workingDirectory, const std::vector<std::string>& unset) {
    // The early returns below hand this back untouched, so a failed start shows as exitCode -1
    // with empty output.
    ChildResult result;
    int out[2];
    int err[2];
    if (pipe2(out, O_CLOEXEC) != 0)
        return result;
    if (pipe2(err, O_CLOEXEC) != 0) {
        close(out[0]);
        close(out[1]);
        return result;
    }
    ChildStart start;
    start.program = program;
    start.args = args;
    start.workingDirectory = workingDirectory;
    start.unset = unset;
    start.standardOutput = out[1];
    start.standardError = err[1];
    // Both kill(-pid, ...) calls below address the process group, which exists under this number
    // only because the child leads its own.
    start.ownGroup = true;
    const pid_t pid = StartChild(start);
    if (pid < 0) {
        for (const int fd : {out[0], out[1], err[0], err[1]})
            close(fd);
        return result;
    }
    // While the parent held these write ends open, read could not report end of file and the loop
    // would run on to the deadline.
    close(out[1]);
    close(err[1]);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    pollfd entries[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* const texts[2] = {&result.standardOutput, &result.standardError};
    while (entries[0].fd >= 0 || entries[1].fd >= 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            result.timedOut = true;
            kill(-pid, SIGKILL);
            break;
        }
        // Zero is a quiet interval and a negative result an interrupted or failed poll; both go
        // back to the deadline check.
        if (poll(entries, 2, kPollMilliseconds) <= 0)
            continue;
        for (int i = 0; i < 2; ++i) {
            // Tests for any event, not just POLLIN: a closed pipe may report POLLHUP alone, and
            // the read must still happen to get its 0.
            if (entries[i].fd < 0 || entries[i].revents == 0)
                continue;
            char buffer[4096];
            const ssize_t got = read(entries[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                // When both pipes are ready in one round, the chunk from stdout is appended first.
                // Output beyond 4096 bytes waits for the next round.
                result.output.append(buffer, static_cast<std::size_t>(got));
                texts[i]->append(buffer, static_cast<std::size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                // A negative descriptor is one poll leaves alone.
                entries[i].fd = -1;
            }
        }
    }
    close(out[0]);
    close(err[0]);
    // The output closes when the child exits; its process group may hold on to it briefly longer.
    result.exitCode = WaitForChild(pid);
    // Ends what the child started and left running in its group; with the group already empty the
    // call fails harmlessly.
    kill(-pid, SIGKILL);
    return result;
}

TempFolder::TempFolder() {
    // mkdtemp replaces the six X in place, so `pattern` holds the real path afterwards. On failure
    // m_path stays empty, and the destructor then removes nothing.
    std::string pattern = (std::filesystem::temp_directory_path() / "skarvo-host-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr)
        m_path = pattern;
}

TempFolder::~TempFolder() {
    if (!m_path.empty()) {
        // The overload with an error code reports failure without a filesystem exception, which
        // must not leave a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
}

bool FileExists(const std::string& path) {
    // True for a folder as well; a symbolic link counts by its target.
    struct stat info = {};
    return stat(path.c_str(), &info) == 0;
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& text) {
    // Opening for output truncates, so earlier content is replaced.
    std::ofstream out(path, std::ios::binary);
    out << text;
}

} // namespace testing_support
