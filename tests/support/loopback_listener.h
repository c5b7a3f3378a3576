// SPDX-License-Identifier: GPL-2.0-or-later
// A listening socket on a free loopback port, for the stand-in servers of the host's tests.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testing_support {

// Listens with `backlog` on a port the kernel picks; returns the socket and fills `address` with where it
// listens, or returns -1 when it cannot.
inline int ListenOnLoopback(int backlog, sockaddr_in* address) {
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    *address = sockaddr_in{};
    address->sin_family = AF_INET;
    address->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof *address;
    if (listener < 0)
        return -1;
    if (bind(listener, reinterpret_cast<sockaddr*>(address), sizeof *address) != 0 || listen(listener, backlog) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(address), &length) != 0) {
        close(listener);
        return -1;
    }
    return listener;
}

} // namespace testing_support
