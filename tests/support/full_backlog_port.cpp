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

namespace testing_support {

namespace {
// The filler's handshake is local: it completes at once, or the kernel is not doing what this relies on.
constexpr int kFillerMilliseconds = 5000;
} // namespace

FullBacklogPort::FullBacklogPort() {
    m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // Linux queues backlog + 1 connections and drops the handshakes beyond them, unanswered.
    if (m_listener < 0 || bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(m_listener, 0) != 0 || getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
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
