// SPDX-License-Identifier: GPL-2.0-or-later
// The gpsfake child: started in its own process group so that its gpsd goes with it.
#include "gpsfake_replay.h"

#include <arpa/inet.h>
#include <csignal>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

namespace {
constexpr int kPollMilliseconds = 20;
// After the end of a single replay, how long gpsd stays up for late readers.
const char* const kEndWaitSeconds = "3";
// The child reports a failed exec with this status.
constexpr int kExecFailed = 127;
// Enough of gpsfake's messages for its last one.
constexpr std::size_t kKeptMessageBytes = 4096;

// Both halves of a replay, named where one is missing: a missing gpsd is otherwise told by a Python traceback.
const char* const kPackagesNeeded =
    "gpsfake and gpsd come with the Debian packages gpsd-clients and gpsd; both are needed";

bool IsExecutableFile(const std::string& file) {
    struct stat info = {};
    return stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(file.c_str(), X_OK) == 0;
}

// The folders of a colon-separated list, empty ones left out.
std::vector<std::string> Folders(const std::string& list) {
    std::vector<std::string> folders;
    std::size_t from = 0;
    while (from <= list.size()) {
        const std::size_t end = std::min(list.find(':', from), list.size());
        if (end > from)
            folders.push_back(list.substr(from, end - from));
        from = end + 1;
    }
    return folders;
}

// The last line of `said` that is gpsfake's own: its gpsd complains of things beside the point.
std::string LastWords(const std::string& said) {
    std::size_t end = said.size();
    while (end > 0) {
        const std::size_t start = said.rfind('\n', end - 1);
        const std::size_t from = start == std::string::npos ? 0 : start + 1;
        const std::string line = said.substr(from, end - from);
        if (line.find_first_not_of(" \t\r") != std::string::npos && line.rfind("gpsd:", 0) != 0)
            // Without its full stop, as it goes into a sentence of the host's.
            return line.substr(0, line.find_last_not_of(" \t\r.") + 1);
        if (start == std::string::npos)
            break;
        end = start;
    }
    return std::string();
}
} // namespace

GpsfakeReplay::~GpsfakeReplay() {
    Stop();
}

std::string GpsfakeReplay::FindGpsd(const std::string& gpsdHome, const std::string& path,
                                    const std::string& lastFolder) {
    for (const std::string& folder : Folders(gpsdHome))
        for (const std::string& file : {folder + "/gpsd", folder + "/gpsd/gpsd"})
            if (IsExecutableFile(file))
                return file;
    std::vector<std::string> folders = Folders(path);
    folders.push_back(lastFolder);
    for (const std::string& folder : folders)
        if (IsExecutableFile(folder + "/gpsd"))
            return folder + "/gpsd";
    return std::string();
}

int GpsfakeReplay::FreeLoopbackPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    close(fd);
    return port;
}

bool GpsfakeReplay::Start(const std::string& file, int port, bool once, double paceSeconds, std::string* error) {
    Stop();
    struct stat info = {};
    if (stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || access(file.c_str(), R_OK) != 0) {
        if (error != nullptr)
            *error = "cannot read the recording " + file;
        return false;
    }
    const char* const gpsdHome = std::getenv("GPSD_HOME");
    const char* const path = std::getenv("PATH");
    if (FindGpsd(gpsdHome != nullptr ? gpsdHome : "", path != nullptr ? path : "").empty()) {
        if (error != nullptr)
            *error = std::string("cannot run gpsfake: gpsd is not installed (") + kPackagesNeeded + ")";
        return false;
    }
    const std::string portText = std::to_string(port);
    const std::string paceText = std::to_string(std::clamp(
        std::isfinite(paceSeconds) ? paceSeconds : kDefaultPaceSeconds, kFastestPaceSeconds, kSlowestPaceSeconds));
    // gpsfake takes a name beginning with '-' for an option.
    const std::string argument = file.empty() || file.front() != '-' ? file : "./" + file;
    // A pipe that closes on a successful exec tells the parent whether gpsfake could be run at all.
    int status[2];
    if (pipe2(status, O_CLOEXEC) != 0) {
        if (error != nullptr)
            *error = std::strerror(errno);
        return false;
    }
    int messages[2];
    if (pipe2(messages, O_CLOEXEC) != 0) {
        if (error != nullptr)
            *error = std::strerror(errno);
        close(status[0]);
        close(status[1]);
        return false;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        if (error != nullptr)
            *error = std::strerror(errno);
        for (const int fd : {status[0], status[1], messages[0], messages[1]})
            close(fd);
        return false;
    }
    if (pid == 0) {
        setpgid(0, 0);
        close(status[0]);
        const int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, STDIN_FILENO);
            dup2(null, STDOUT_FILENO);
        }
        dup2(messages[1], STDERR_FILENO);
        const char* args[16];
        int n = 0;
        args[n++] = "gpsfake";
        if (once)
            args[n++] = "-1";
        args[n++] = "-p";
        args[n++] = "-q";
        args[n++] = "-W";
        args[n++] = kEndWaitSeconds;
        args[n++] = "-c";
        args[n++] = paceText.c_str();
        args[n++] = "-P";
        args[n++] = portText.c_str();
        args[n++] = argument.c_str();
        args[n] = nullptr;
        execvp("gpsfake", const_cast<char* const*>(args));
        const int code = errno;
        (void)!write(status[1], &code, sizeof code);
        _exit(kExecFailed);
    }
    // Also in the parent, so that the group exists before anyone signals it.
    setpgid(pid, pid);
    close(status[1]);
    close(messages[1]);
    fcntl(messages[0], F_SETFL, fcntl(messages[0], F_GETFL) | O_NONBLOCK);
    int code = 0;
    ssize_t got;
    do {
        got = read(status[0], &code, sizeof code);
    } while (got < 0 && errno == EINTR);
    close(status[0]);
    if (got == static_cast<ssize_t>(sizeof code)) {
        waitpid(pid, nullptr, 0);
        close(messages[0]);
        if (error != nullptr)
            *error = std::string("cannot run gpsfake: ") + std::strerror(code) + " (" + kPackagesNeeded + ")";
        return false;
    }
    m_pid = pid;
    m_messages = messages[0];
    m_said.clear();
    return true;
}

void GpsfakeReplay::Collect() {
    if (m_messages < 0)
        return;
    char buffer[1024];
    ssize_t got;
    while ((got = read(m_messages, buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR)) {
        if (got > 0)
            m_said.append(buffer, static_cast<std::size_t>(got));
    }
    if (m_said.size() > kKeptMessageBytes)
        m_said.erase(0, m_said.size() - kKeptMessageBytes);
    if (got == 0)
        CloseMessages();
}

void GpsfakeReplay::CloseMessages() {
    if (m_messages >= 0)
        close(m_messages);
    m_messages = -1;
}

bool GpsfakeReplay::Ended(Ending* ending) {
    if (m_pid <= 0)
        return false;
    // A full pipe would stall gpsfake, so it is emptied on every look.
    Collect();
    int status = 0;
    if (waitpid(m_pid, &status, WNOHANG) != m_pid)
        return false;
    Collect();
    // Whatever of the group is left, its gpsd above all, goes with it.
    kill(-m_pid, SIGKILL);
    m_pid = -1;
    CloseMessages();
    if (ending != nullptr) {
        ending->exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        ending->signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        ending->lastWords = LastWords(m_said);
    }
    return true;
}

void GpsfakeReplay::Stop() {
    if (m_pid <= 0)
        return;
    const pid_t group = m_pid;
    kill(-group, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kGraceMilliseconds);
    bool exited = false;
    while (std::chrono::steady_clock::now() < deadline) {
        const pid_t done = waitpid(group, nullptr, WNOHANG);
        if (done == group || (done < 0 && errno == ECHILD)) {
            exited = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollMilliseconds));
    }
    // gpsfake may ignore SIGTERM, and its gpsd must not outlive it either way.
    kill(-group, SIGKILL);
    if (!exited)
        waitpid(group, nullptr, 0);
    m_pid = -1;
    CloseMessages();
}
