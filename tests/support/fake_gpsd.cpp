// SPDX-License-Identifier: GPL-2.0-or-later
// The stand-in gpsd's thread: accept, greet, wait for ?WATCH, play the script.
#include "support/fake_gpsd.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <utility>

#include "support/loopback_listener.h"

namespace testing_support {

namespace {

constexpr int kPollMilliseconds = 20;
constexpr int kBacklog = 4;
// A client that has not asked for reports by then never will.
constexpr int kWatchMilliseconds = 60000;
// Unscaled AIS positions count ten-thousandths of a minute, 60 times 10000 to the degree: 53
// degrees go out as 31800000.
constexpr double kAisMinutesPerDegree = 600000.0;
// A flood's fixes: 53 N, a thousandth of a degree further north every second since the server started.
constexpr double kFloodLatDeg = 53.0;
constexpr double kFloodLatPerSecond = 1e-3;
constexpr int kFloodStepMilliseconds = 10;
constexpr int kFloodFixMilliseconds = 250;
constexpr int kFloodTargets = 300;

// Wall clock, not the steady one used for deadlines, so that a fix's time can be compared with a
// time taken elsewhere.
double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Waits for `events` on `fd` or for the stop pipe; false when stopping.
bool Await(int fd, short events, int stop, int milliseconds) {
    pollfd entries[2] = {{fd, events, 0}, {stop, POLLIN, 0}};
    const int ready = poll(entries, 2, milliseconds);
    // A timeout or a failed poll gives false as well, and a stop wins over a ready socket. An
    // error or hang-up on the socket counts as ready and is left for the next send or recv to
    // report.
    return ready > 0 && entries[1].revents == 0 && entries[0].revents != 0;
}

} // namespace

// The thread starts last, when the pipe, the listener and the port are set. If the pipe or the
// listener fails there is no thread, and the destructor copes with that.
FakeGpsd::FakeGpsd(Script script) : m_script(std::move(script)), m_started(WallSeconds()) {
    if (pipe2(m_stop, O_CLOEXEC) != 0)
        return;
    sockaddr_in address{};
    m_listener = ListenOnLoopback(kBacklog, &address);
    if (m_listener < 0)
        return;
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { Serve(); });
}

FakeGpsd::~FakeGpsd() {
    // The byte is never read, so the pipe stays readable and each later poll in the thread sees
    // the stop too.
    if (m_stop[1] >= 0)
        (void)!write(m_stop[1], "x", 1);
    // Joined before the descriptors are closed, because the thread still polls them until it
    // returns.
    if (m_thread.joinable())
        m_thread.join();
    for (const int fd : {m_listener, m_stop[0], m_stop[1]})
        if (fd >= 0)
            close(fd);
}

// The condition runs on the caller's thread and is tried at least once, even with a limit of zero.
bool FakeGpsd::WaitFor(const std::function<bool()>& condition, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollMilliseconds));
    }
    return true;
}

// Serves one client at a time; others wait in the listener's backlog until ServeClient returns and
// the connection is closed.
void FakeGpsd::Serve() {
    for (;;) {
        pollfd entries[2] = {{m_listener, POLLIN, 0}, {m_stop[0], POLLIN, 0}};
        // After an interrupted poll both revents are still zero, so the loop simply goes round
        // again.
        if (poll(entries, 2, -1) < 0 && errno != EINTR)
            return;
        if (entries[1].revents != 0)
            return;
        if (entries[0].revents == 0)
            continue;
        // Non-blocking, so that the thread waits only in poll, where the stop pipe can wake it.
        const int fd = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0)
            continue;
        ++m_connections;
        ServeClient(fd);
        close(fd);
    }
}

void FakeGpsd::ServeClient(int fd) {
    if (!SendAll(fd, Version() + "\n") || !WaitForWatch(fd))
        return;
    std::string bytes;
    for (const std::string& line : m_script.lines)
        bytes += line + "\n";
    if (!SendAll(fd, bytes))
        return;
    if (m_script.floodReportsPerSecond > 0) {
        ++m_served;
        Flood(fd);
        return;
    }
    // Returning hangs up on the client. With hangUps at 2, the first two clients to get the whole
    // script are cut off after it and the third is kept. A client that leaves before its ?WATCH
    // does not count.
    if (++m_served > m_script.hangUps)
        WaitForHangUp(fd);
}

// Each pass sends what has fallen due since the start, so a pass delayed by a full socket is made
// up for by a larger batch of reports.
void FakeGpsd::Flood(int fd) const {
    const auto start = std::chrono::steady_clock::now();
    long sent = 0;
    long fixes = 0;
    for (;;) {
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::string bytes;
        // Made as it goes out, so that a fix that has to wait for the socket is the fresher for it.
        if (elapsed * 1000.0 >= static_cast<double>(fixes) * kFloodFixMilliseconds) {
            ++fixes;
            // The latitude carries the time the fix was made, which FloodFixMade works back out.
            const double lat = kFloodLatDeg + (WallSeconds() - m_started) * kFloodLatPerSecond;
            bytes += Fix(lat, 5.0, 0.0, 2.0) + "\n";
        }
        // At 500 reports a second, 1000 are due after two seconds; sent keeps the running total,
        // and its remainder spreads them over 300 ship numbers from 244000000.
        for (; sent < static_cast<long>(elapsed * m_script.floodReportsPerSecond); ++sent)
            bytes += PositionReport(244000000 + static_cast<int>(sent % kFloodTargets), 53.0, 5.0, 90.0, 10.0) + "\n";
        if (!SendAll(fd, bytes))
            return;
        // Until the server stops or the client goes.
        pollfd entries[2] = {{m_stop[0], POLLIN, 0}, {fd, POLLIN, 0}};
        // Also the pause between passes. Anything readable ends the flood, a further line from the
        // client as much as its hang-up.
        if (poll(entries, 2, kFloodStepMilliseconds) > 0)
            return;
    }
}

// The inverse of the sum in Flood: latitude 53.002 was made two seconds after m_started. Fix
// prints seven decimals, which keeps the time to a tenth of a millisecond.
double FakeGpsd::FloodFixMade(double latDeg) const {
    return m_started + (latDeg - kFloodLatDeg) / kFloodLatPerSecond;
}

bool FakeGpsd::SendAll(int fd, const std::string& bytes) const {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        if (!Await(fd, POLLOUT, m_stop[0], kWatchMilliseconds))
            return false;
        // send may take only part of the bytes, hence the offset. Without MSG_NOSIGNAL a client
        // that has gone would raise SIGPIPE and could end the whole test program.
        const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        if (n > 0)
            sent += static_cast<std::size_t>(n);
    }
    return true;
}

bool FakeGpsd::WaitForWatch(int fd) const {
    // Collected over several reads, since the command may arrive in pieces; waiting for a newline
    // as well keeps half a line from passing.
    std::string received;
    while (received.find("?WATCH") == std::string::npos || received.find('\n') == std::string::npos) {
        if (!Await(fd, POLLIN, m_stop[0], kWatchMilliseconds))
            return false;
        char buffer[512];
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR))
            return false;
        if (n > 0)
            received.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
}

void FakeGpsd::WaitForHangUp(int fd) const {
    for (;;) {
        pollfd entries[2] = {{fd, POLLIN, 0}, {m_stop[0], POLLIN, 0}};
        if (poll(entries, 2, -1) < 0 && errno != EINTR)
            return;
        if (entries[1].revents != 0)
            return;
        char buffer[512];
        // What the client sends is read and dropped: left unread, it would make poll return at
        // once each time and hide the end of the connection behind it.
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR))
            return;
    }
}

std::string FakeGpsd::Version() {
    return R"({"class":"VERSION","release":"3.22","rev":"3.22","proto_major":3,"proto_minor":14})";
}

std::string FakeGpsd::Fix(double latDeg, double lonDeg, double trackDeg, double speedMetresPerSecond) {
    char text[256];
    std::snprintf(text, sizeof text,
                  R"({"class":"TPV","device":"fake","mode":3,"lat":%.7f,"lon":%.7f,"track":%.1f,"speed":%.3f})", latDeg,
                  lonDeg, trackDeg, speedMetresPerSecond);
    return text;
}

// Course and speed go out in tenths, so 90 degrees becomes 900 and 10 knots becomes 100; Fix takes
// metres per second instead.
std::string FakeGpsd::PositionReport(int mmsi, double latDeg, double lonDeg, double courseDeg, double speedKnots) {
    char text[512];
    std::snprintf(text, sizeof text,
                  R"({"class":"AIS","device":"fake","type":1,"repeat":0,"mmsi":%d,"scaled":false,"status":0,)"
                  R"("turn":-128,"speed":%ld,"accuracy":false,"lon":%ld,"lat":%ld,"course":%ld,"heading":511,)"
                  R"("second":10,"maneuver":0,"raim":false,"radio":0})",
                  mmsi, std::lround(speedKnots * 10.0), std::lround(lonDeg * kAisMinutesPerDegree),
                  std::lround(latDeg * kAisMinutesPerDegree), std::lround(courseDeg * 10.0));
    return text;
}

} // namespace testing_support
