// SPDX-License-Identifier: GPL-2.0-or-later
// Asks the replay's gpsd for its devices until one is there, looking meanwhile whether gpsfake has ended.
#include "support/replay_wait.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <wx/app.h>

#include "traffic/gpsfake_replay.h"

namespace testing_support {

namespace {

constexpr auto kPoll = std::chrono::milliseconds(20);
// A bound on one answer of a gpsd that listens, not a wait of its own.
constexpr int kAnswerSeconds = 5;

// True when a gpsd listens on the loopback `port` and its answer to ?DEVICES names a device.
bool ListsADevice(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    timeval limit{};
    limit.tv_sec = kAnswerSeconds;
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    bool listed = false;
    const std::string ask = "?DEVICES;\n";
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        send(fd, ask.data(), ask.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(ask.size())) {
        // The banner comes first, then the list, each a line of its own.
        std::string said;
        const std::string devices = R"("class":"DEVICES")";
        char buffer[4096];
        for (;;) {
            const std::size_t at = said.find(devices);
            if (at != std::string::npos && said.find('\n', at) != std::string::npos) {
                listed = said.find(R"("path":)", at) != std::string::npos;
                break;
            }
            const ssize_t got = recv(fd, buffer, sizeof buffer, 0);
            if (got <= 0)
                break;
            said.append(buffer, static_cast<std::size_t>(got));
        }
    }
    close(fd);
    return listed;
}

} // namespace

bool WaitUntilReplaying(GpsfakeReplay& replay, int port, double limitSeconds, std::string* why) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    for (;;) {
        // Without an event loop the toolkit learns of gpsfake's end only when asked.
        if (wxAppConsole* const app = wxAppConsole::GetInstance())
            app->CheckSignal();
        GpsfakeReplay::Ending ending;
        if (replay.Ended(&ending)) {
            *why = "the replay ended at its start (" + ending.lastWords + ")";
            return false;
        }
        if (ListsADevice(port))
            return true;
        if (std::chrono::steady_clock::now() > deadline) {
            *why = "the replay's gpsd listed no device within its time";
            return false;
        }
        std::this_thread::sleep_for(kPoll);
    }
}

} // namespace testing_support
