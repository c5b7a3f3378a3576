// SPDX-License-Identifier: GPL-2.0-or-later
// fork/exec with a deadline, and temporary folders.
#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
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
// The deadline is looked at between polls, so a silent child overruns it by about this much at
// most.
constexpr int kPollMilliseconds = 50;
// As a shell reports it: a child ended by SIGKILL, signal 9, gives 137.
constexpr int kSignalBase = 128;
} // namespace

// A pipe or fork that fails returns the untouched result, with exit code -1 and no output.
ChildResult RunChild(const std::string& program, const std::vector<std::string>& args, double timeoutSeconds,
                     const std::string& workingDirectory, const std::vector<std::string>& unset) {
    ChildResult result;
    int out[2];
    int err[2];
    // Close-on-exec drops the pipe's own descriptors in the new program; the dup2 copies on stdout
    // and stderr lack the flag and stay open.
    if (pipe2(out, O_CLOEXEC) != 0)
        return result;
    if (pipe2(err, O_CLOEXEC) != 0) {
        close(out[0]);
        close(out[1]);
        return result;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        for (const int fd : {out[0], out[1], err[0], err[1]})
            close(fd);
        return result;
    }
    if (pid == 0) {
        // Both sides set the group, here and after the fork in the parent, so it exists whichever
        // runs first and kill(-pid) finds it. The parent's call may fail once the child has called
        // exec, which does no harm.
        setpgid(0, 0);
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        for (const std::string& name : unset)
            unsetenv(name.c_str());
        if (!workingDirectory.empty() && chdir(workingDirectory.c_str()) != 0)
            _exit(127);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and stdio buffers copied
        // from the test process.
        _exit(127);
    }
    setpgid(pid, pid);
    // With the parent's write ends left open, read would never report the end and the loop would
    // run to the deadline.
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
        if (poll(entries, 2, kPollMilliseconds) <= 0)
            continue;
        for (int i = 0; i < 2; ++i) {
            // A hang-up without POLLIN must get through as well, since read then returns the 0
            // that retires the pipe.
            if (entries[i].fd < 0 || entries[i].revents == 0)
                continue;
            char buffer[4096];
            const ssize_t got = read(entries[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                // When both pipes are ready in the same pass, stdout goes in first.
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
    int status = 0;
    // The output closes when the child exits; its process group may hold on to it briefly longer.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Ends whatever the child left running in its group; with nobody left the call just fails.
    kill(-pid, SIGKILL);
    if (WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        result.exitCode = kSignalBase + WTERMSIG(status);
    return result;
}

TempFolder::TempFolder() {
    // mkdtemp replaces the X's in place, so it needs a writable string. If it fails, m_path stays
    // empty and the destructor removes nothing.
    std::string pattern = (std::filesystem::temp_directory_path() / "skarvo-host-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr)
        m_path = pattern;
}

TempFolder::~TempFolder() {
    if (!m_path.empty()) {
        // The overload with an error code does not throw for a file it cannot remove, which would
        // end the program from a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
}

bool FileExists(const std::string& path) {
    struct stat info = {};
    return stat(path.c_str(), &info) == 0;
}

// A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

} // namespace testing_support
