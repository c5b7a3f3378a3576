// SPDX-License-Identifier: GPL-2.0-or-later
// A loopback port that takes no connection and refuses none: its listening queue is full, so every new
// handshake waits unanswered, as with a server behind a firewall that drops packets.
#pragma once

namespace testing_support {

class FullBacklogPort {
public:
    // Listens on a free loopback port and fills its queue; Port() is 0 when that failed.
    FullBacklogPort();
    ~FullBacklogPort();
    FullBacklogPort(const FullBacklogPort&) = delete;
    FullBacklogPort& operator=(const FullBacklogPort&) = delete;

    int Port() const { return m_port; }

private:
    int m_listener = -1;
    int m_filler = -1;
    int m_port = 0;
};

} // namespace testing_support
