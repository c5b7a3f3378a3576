// SPDX-License-Identifier: GPL-2.0-or-later
// A listener with a backlog of none and one client that fills it.
#include "support/full_backlog_port.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

#include "support/loopback_listener.h"

namespace testing_support {

namespace {
// The filler's handshake is local: it completes at once, or the kernel is not doing what this relies on.
constexpr int kFillerMilliseconds = 5000;
} // namespace

FullBacklogPort::FullBacklogPort() {
    sockaddr_in address{};
    // Linux queues backlog + 1 connections and drops the handshakes beyond them, unanswered.
    m_listener = ListenOnLoopback(0, &address);
    if (m_listener < 0)
        return;
    m_filler = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_filler < 0 ||
        (connect(m_filler, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 && errno != EINPROGRESS))
        return;
    pollfd entry{m_filler, POLLOUT, 0};
    int error = -1;
    socklen_t errorLength = sizeof error;
    if (poll(&entry, 1, kFillerMilliseconds) == 1 &&
        getsockopt(m_filler, SOL_SOCKET, SO_ERROR, &error, &errorLength) == 0 && error == 0)
        m_port = ntohs(address.sin_port);
}

FullBacklogPort::~FullBacklogPort() {
    for (const int fd : {m_filler, m_listener})
        if (fd >= 0)
            close(fd);
}

} // namespace testing_support
