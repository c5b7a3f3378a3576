// SPDX-License-Identifier: GPL-2.0-or-later
// Replays a recorded NMEA/AIS log into a private gpsd on a loopback port, by running gpsfake as a child.
#pragma once

#include <string>

#include <sys/types.h>

class GpsfakeReplay {
public:
    // How long a stopped replay may take before it is killed outright.
    static constexpr int kGraceMilliseconds = 2000;

    GpsfakeReplay() = default;
    GpsfakeReplay(const GpsfakeReplay&) = delete;
    GpsfakeReplay& operator=(const GpsfakeReplay&) = delete;
    ~GpsfakeReplay();

    // A loopback port nobody listens on right now; 0 when none could be found.
    static int FreeLoopbackPort();

    // Starts gpsfake in pipe mode on `port`, looping the log unless `once`; false with `error` set when the file
    // is missing or gpsfake cannot be run. gpsd needs a moment after this before it accepts clients.
    bool Start(const std::string& file, int port, bool once, std::string* error);
    // Asks the replay and its gpsd to stop, and kills them after the grace period. Safe to call repeatedly.
    void Stop();

private:
    pid_t m_pid = -1;
};
