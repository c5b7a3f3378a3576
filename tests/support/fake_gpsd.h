// SPDX-License-Identifier: GPL-2.0-or-later
// A stand-in gpsd on a loopback port for the tests: greets each client as gpsd does, waits for its ?WATCH and
// answers with the JSON lines of a script.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class FakeGpsd {
public:
    struct Script {
        std::vector<std::string> lines; // sent after the client's ?WATCH, each followed by "\n"
        int hangUps = 0; // the first this many clients are cut off after the lines; later ones kept until they go
        // After the lines, AIS position reports at this rate until the client goes, with an own-ship fix every
        // quarter second whose latitude tells when it was made (FloodFixMade).
        int floodReportsPerSecond = 0;
    };

    // Listens on a free loopback port and serves one client at a time from a thread; Port() is 0 when no port
    // could be had.
    explicit FakeGpsd(Script script);
    ~FakeGpsd();
    FakeGpsd(const FakeGpsd&) = delete;
    FakeGpsd& operator=(const FakeGpsd&) = delete;

    int Port() const { return m_port; }
    int Connections() const { return m_connections; }
    // Clients that asked for reports and were sent the script.
    int Served() const { return m_served; }

    // True as soon as `condition` holds; false when it still does not after `seconds`.
    static bool WaitFor(const std::function<bool()>& condition, double seconds);

    // gpsd's greeting, and one report of each kind the host reads, in gpsd's JSON.
    static std::string Version();
    static std::string Fix(double latDeg, double lonDeg, double trackDeg, double speedMetresPerSecond);
    // A class A position report (AIS type 1) with gpsd's unscaled fields.
    static std::string PositionReport(int mmsi, double latDeg, double lonDeg, double courseDeg, double speedKnots);
    // The wall-clock time (seconds since the epoch) a flood's fix of this latitude was made.
    double FloodFixMade(double latDeg) const;

private:
    void Serve();
    void ServeClient(int fd);
    // False when the server is stopping or the client has gone.
    bool SendAll(int fd, const std::string& bytes) const;
    bool WaitForWatch(int fd) const;
    void Flood(int fd) const;
    void WaitForHangUp(int fd) const;

    const Script m_script;
    const double m_started;
    int m_listener = -1;
    int m_stop[2] = {-1, -1};
    int m_port = 0;
    std::atomic<int> m_connections{0};
    std::atomic<int> m_served{0};
    std::thread m_thread;
};

} // namespace testing_support
