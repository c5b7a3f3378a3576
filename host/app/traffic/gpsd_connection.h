// SPDX-License-Identifier: GPL-2.0-or-later
// A TCP connection to gpsd that never blocks its caller: it connects in the background and hands on whole lines.
#pragma once

#include <sys/socket.h>

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

class GpsdConnection {
public:
    // Resolving and connecting together; a server that has not answered by then counts as not there.
    static constexpr double kConnectTimeoutSeconds = 4.0;
    // gpsd's longest reports are a few kilobytes: a longer line is none of them and is skipped whole.
    static constexpr std::size_t kMaxLineBytes = 16384;
    // gpsd sends a fix every second or so: after this long without a byte the silence is worth saying, and after
    // the longer one the connection counts as lost, so that it is made again.
    static constexpr double kSilenceShownSeconds = 10.0;
    static constexpr double kSilenceLostSeconds = 60.0;

    enum class State { kClosed, kConnecting, kConnected };
    enum class Event { kNone, kConnected, kFailed, kLost };

    GpsdConnection() = default;
    GpsdConnection(const GpsdConnection&) = delete;
    GpsdConnection& operator=(const GpsdConnection&) = delete;
    ~GpsdConnection();

    // Begins connecting to `host` at the numeric `port` and returns at once; Poll tells how it went.
    void Open(const std::string& host, const std::string& port, double nowSeconds);
    void Close();
    State GetState() const { return m_state; }

    // Moves a pending connect on, or reads what has arrived: up to `maxLines` whole lines, without their line
    // ends, are appended to `lines`. kConnected once the connect completes; kFailed when it cannot, kLost when
    // an open connection ends; both leave the connection closed with Error() saying why.
    Event Poll(double nowSeconds, std::vector<std::string>& lines, std::size_t maxLines);
    // Queues nothing: false (and the connection closed) unless all of `text` went out at once.
    bool Send(const std::string& text);

    const std::string& Error() const { return m_error; }
    // Seconds since the last byte came (or the connect completed) on an open connection; 0 on any other.
    double SilentSeconds(double nowSeconds) const;
    // The last loss was of a connection that had gone silent for kSilenceLostSeconds.
    bool WentSilent() const { return m_wentSilent; }
    // The last failed connect ran out of time rather than being refused.
    bool TimedOut() const { return m_timedOut; }
    // Lines skipped for their length since the connection was opened.
    std::size_t SkippedLines() const { return m_skippedLines; }

    struct Address {
        sockaddr_storage address{};
        socklen_t length = 0;
    };
    // The outcome of a name lookup, shared with the thread that does it.
    struct Lookup;

private:
    Event Fail(const std::string& error, bool timedOut);
    Event Lose(const std::string& error);
    // Tries the next address; false when none is left.
    bool ConnectNext();
    Event AdvanceConnect(double nowSeconds);
    Event Read(double nowSeconds, std::vector<std::string>& lines, std::size_t maxLines);
    void Take(const char* data, std::size_t size);
    void CloseSocket();

    State m_state = State::kClosed;
    int m_fd = -1;
    double m_deadline = 0.0;
    std::shared_ptr<Lookup> m_lookup;
    std::vector<Address> m_addresses;
    std::size_t m_nextAddress = 0;
    std::string m_error;
    bool m_timedOut = false;
    double m_heardSeconds = 0.0;
    bool m_wentSilent = false;
    // A failure found while opening, told by the next Poll.
    bool m_failPending = false;

    std::string m_partial;
    bool m_skipping = false;
    std::deque<std::string> m_lines;
    std::size_t m_skippedLines = 0;
};
