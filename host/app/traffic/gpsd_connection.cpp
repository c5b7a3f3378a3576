// SPDX-License-Identifier: GPL-2.0-or-later
// Non-blocking connect, name lookup on a thread of its own, and line framing of what gpsd sends.
#include "gpsd_connection.h"

#include <netdb.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace {

// How much one Poll reads at most, so that a flood cannot hold up the caller: well above what 10,000 AIS reports
// a second bring in a quarter of a second, so that what comes after a flood, own ship's fix above all, is read
// when it arrives rather than after the backlog.
constexpr std::size_t kReadBudgetBytes = std::size_t{4} * 1024 * 1024;
// A whole budget is at most 256 full chunks of this size, and one chunk is small enough for Read
// to keep on its stack.
constexpr std::size_t kReadChunkBytes = 16384;

// Copies the resolver's list into values of our own, in its order of preference, so that the list
// can be freed at once.
std::vector<GpsdConnection::Address> Addresses(const addrinfo* list) {
    std::vector<GpsdConnection::Address> addresses;
    for (const addrinfo* entry = list; entry != nullptr; entry = entry->ai_next) {
        // An address longer than the storage is passed over, or the copy below would run past its
        // end.
        if (entry->ai_addrlen > sizeof(sockaddr_storage))
            continue;
        GpsdConnection::Address address;
        std::memcpy(&address.address, entry->ai_addr, entry->ai_addrlen);
        address.length = entry->ai_addrlen;
        addresses.push_back(address);
    }
    return addresses;
}

// Blocks for as long as getaddrinfo does, unless `flags` holds AI_NUMERICHOST, which rules out a
// name lookup. Returns getaddrinfo's status, 0 for success; `addresses` is left alone on failure.
int Resolve(const std::string& host, const std::string& port, int flags,
            std::vector<GpsdConnection::Address>* addresses) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = flags | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const int status = getaddrinfo(host.c_str(), port.c_str(), &hints, &found);
    if (status == 0) {
        *addresses = Addresses(found);
        freeaddrinfo(found);
    }
    return status;
}

} // namespace

// The thread fills this in under the mutex and sets `done`; AdvanceConnect reads it under the same
// mutex.
struct GpsdConnection::Lookup {
    std::mutex mutex;
    bool done = false;
    int status = 0;
    std::vector<Address> addresses;
};

GpsdConnection::~GpsdConnection() {
    Close();
}

void GpsdConnection::Open(const std::string& host, const std::string& port, double nowSeconds) {
    Close();
    m_state = State::kConnecting;
    m_deadline = nowSeconds + kConnectTimeoutSeconds;
    m_error.clear();
    m_timedOut = false;
    m_wentSilent = false;
    m_skippedLines = 0;
    // A numeric address needs no lookup, so its connect starts here without a thread. Any other
    // host fails this call quickly and goes on to the thread below.
    if (Resolve(host, port, AI_NUMERICHOST, &m_addresses) == 0) {
        m_failPending = !ConnectNext();
        return;
    }
    // A name may take the resolver many seconds; the thread is left to finish on its own when nobody waits.
    m_lookup = std::make_shared<Lookup>();
    try {
        // The thread may outlive this object, so it holds its own reference to the lookup and
        // copies of both strings, and never touches `this`.
        std::thread([lookup = m_lookup, host, port] {
            std::vector<Address> addresses;
            // Resolved before the lock is taken: a Poll meanwhile would otherwise wait on the
            // mutex for the whole lookup.
            const int status = Resolve(host, port, 0, &addresses);
            const std::lock_guard<std::mutex> lock(lookup->mutex);
            lookup->status = status;
            lookup->addresses = std::move(addresses);
            lookup->done = true;
        }).detach();
    } catch (const std::system_error& error) {
        m_lookup.reset();
        m_error = error.what();
        m_failPending = true;
    }
}

void GpsdConnection::CloseSocket() {
    if (m_fd >= 0)
        close(m_fd);
    m_fd = -1;
}

// Also drops lines not yet handed on. The error, the two loss flags and the skipped count stay, so
// that they can still be read after a loss.
void GpsdConnection::Close() {
    CloseSocket();
    m_lookup.reset();
    m_addresses.clear();
    m_nextAddress = 0;
    m_failPending = false;
    m_partial.clear();
    m_skipping = false;
    m_lines.clear();
    m_state = State::kClosed;
}

GpsdConnection::Event GpsdConnection::Fail(const std::string& error, bool timedOut) {
    // Close leaves m_error alone, so `error` may be m_error itself, as it is in AdvanceConnect.
    Close();
    m_error = error;
    m_timedOut = timedOut;
    return Event::kFailed;
}

GpsdConnection::Event GpsdConnection::Lose(const std::string& error) {
    Close();
    m_error = error;
    return Event::kLost;
}

// True means only that a connect was started or done at once; AdvanceConnect finds out how it
// ended. Each address is used up as it is tried, and m_error keeps the last failure.
bool GpsdConnection::ConnectNext() {
    while (m_nextAddress < m_addresses.size()) {
        const Address& address = m_addresses[m_nextAddress++];
        const int fd = socket(address.address.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            m_error = std::strerror(errno);
            continue;
        }
        if (connect(fd, reinterpret_cast<const sockaddr*>(&address.address), address.length) == 0 ||
            errno == EINPROGRESS) {
            m_fd = fd;
            return true;
        }
        m_error = std::strerror(errno);
        close(fd);
    }
    return false;
}

GpsdConnection::Event GpsdConnection::Poll(double nowSeconds, std::vector<std::string>& lines, std::size_t maxLines) {
    switch (m_state) {
    case State::kConnecting:
        return AdvanceConnect(nowSeconds);
    case State::kConnected: {
        const Event event = Read(nowSeconds, lines, maxLines);
        // An event from Read goes first. With bytes last read at 100 s, a Poll at 159 s returns
        // kNone and one at 160 s gives the connection up.
        if (event != Event::kNone || nowSeconds - m_heardSeconds < kSilenceLostSeconds)
            return event;
        m_wentSilent = true;
        return Lose("nothing came for " + std::to_string(static_cast<int>(kSilenceLostSeconds)) + " s");
    }
    case State::kClosed:
        break;
    }
    return Event::kNone;
}

double GpsdConnection::SilentSeconds(double nowSeconds) const {
    return m_state == State::kConnected ? std::max(0.0, nowSeconds - m_heardSeconds) : 0.0;
}

GpsdConnection::Event GpsdConnection::AdvanceConnect(double nowSeconds) {
    if (m_failPending)
        return Fail(m_error, false);
    if (m_lookup) {
        const std::lock_guard<std::mutex> lock(m_lookup->mutex);
        if (!m_lookup->done)
            return nowSeconds >= m_deadline ? Fail(std::string(), true) : Event::kNone;
        if (m_lookup->status != 0)
            return Fail(gai_strerror(m_lookup->status), false);
        m_addresses = std::move(m_lookup->addresses);
    }
    m_lookup.reset();
    // After a name lookup no socket exists yet; for a numeric host Open has already made one.
    if (m_fd < 0 && !ConnectNext())
        return Fail(m_error, false);
    // A zero timeout only looks. The socket turns writable when the connect ends either way, so
    // SO_ERROR has to tell success from failure.
    pollfd entry{m_fd, POLLOUT, 0};
    if (poll(&entry, 1, 0) > 0) {
        int error = 0;
        socklen_t length = sizeof error;
        if (getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
            error = errno;
        if (error == 0) {
            m_state = State::kConnected;
            // Silence is counted from here until the first byte comes.
            m_heardSeconds = nowSeconds;
            return Event::kConnected;
        }
        m_error = std::strerror(error);
        CloseSocket();
        // The next address gets only what is left of the one deadline set in Open, which covers
        // them all.
        if (!ConnectNext())
            return Fail(m_error, false);
    }
    return nowSeconds >= m_deadline ? Fail(std::string(), true) : Event::kNone;
}

GpsdConnection::Event GpsdConnection::Read(double nowSeconds, std::vector<std::string>& lines, std::size_t maxLines) {
    std::size_t budget = kReadBudgetBytes;
    for (;;) {
        // Lines left from an earlier Poll go first. As the queue is emptied before each recv, a
        // loss found there discards no whole line.
        while (!m_lines.empty() && lines.size() < maxLines) {
            lines.push_back(std::move(m_lines.front()));
            m_lines.pop_front();
        }
        if (lines.size() >= maxLines || budget == 0)
            return Event::kNone;
        char buffer[kReadChunkBytes];
        // Never asks for more than the budget has left, so the unsigned subtraction below cannot
        // wrap.
        const ssize_t got = recv(m_fd, buffer, std::min(sizeof buffer, budget), MSG_DONTWAIT);
        if (got > 0) {
            m_heardSeconds = nowSeconds;
            Take(buffer, static_cast<std::size_t>(got));
            budget -= static_cast<std::size_t>(got);
        } else if (got == 0) {
            return Lose("closed by gpsd");
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            return Event::kNone;
        } else if (errno != EINTR) {
            // An interrupted call (EINTR) falls through and is tried again.
            return Lose(std::strerror(errno));
        }
    }
}

// Cuts the stream into lines; a line may span several calls, its start waiting in m_partial.
void GpsdConnection::Take(const char* data, std::size_t size) {
    std::size_t start = 0;
    while (start < size) {
        const void* const newline = std::memchr(data + start, '\n', size - start);
        const std::size_t end = newline != nullptr ? static_cast<const char*>(newline) - data : size;
        if (m_skipping) {
            m_skipping = newline == nullptr;
        } else {
            m_partial.append(data + start, end - start);
            // With 10,000 bytes waiting and 7,000 more without a newline, 17,000 exceeds 16,384:
            // the line is dropped and counted once, and m_skipping discards the rest up to its
            // newline.
            if (m_partial.size() > kMaxLineBytes) {
                m_partial.clear();
                m_skipping = newline == nullptr;
                ++m_skippedLines;
            } else if (newline != nullptr) {
                if (!m_partial.empty() && m_partial.back() == '\r')
                    m_partial.pop_back();
                if (!m_partial.empty())
                    m_lines.push_back(std::move(m_partial));
                m_partial.clear();
            }
        }
        // Steps over the newline; without one, `end` is `size` and the loop stops.
        start = end + 1;
    }
}

bool GpsdConnection::Send(const std::string& text) {
    if (m_state != State::kConnected)
        return false;
    // MSG_NOSIGNAL makes a closed peer an error here instead of a SIGPIPE that would end the
    // process.
    const ssize_t sent = send(m_fd, text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent == static_cast<ssize_t>(text.size()))
        return true;
    // After a partial send the stream would hold half a command, so the connection is given up.
    // The event is not passed on: the caller learns of the loss from the false.
    Lose(sent < 0 ? std::strerror(errno) : "short write");
    return false;
}
