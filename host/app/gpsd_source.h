// SPDX-License-Identifier: GPL-2.0-or-later
// Live traffic from a gpsd server through libgps: own ship from its fixes, targets from its AIS reports.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "own_ship.h"
#include "target_tracker.h"

struct ais_t;
struct gps_fix_t;
struct gps_data_t;

class GpsdSource {
public:
    GpsdSource();
    ~GpsdSource();
    GpsdSource(const GpsdSource&) = delete;
    GpsdSource& operator=(const GpsdSource&) = delete;

    // Splits "HOST:PORT" (or "HOST", or "[v6]:PORT"); false for an empty host or a port that is no number.
    static bool ParseAddress(const std::string& address, std::string* host, std::string* port);

    // Connects and asks for JSON reports; false with `error` set when the server is not there.
    bool Connect(const std::string& host, const std::string& port, std::string* error);
    bool Connected() const { return m_connected; }
    void Disconnect();

    // What one poll brought.
    struct Batch {
        bool ownShipChanged = false;
        std::vector<int> reported; // MMSIs, in arrival order
        bool lost = false;         // the connection failed; the source is disconnected now
        int refusedFixes = 0;      // impossible own-ship fixes, left unused
        OwnShip::FixVerdict lastRefused = OwnShip::FixVerdict::kTaken;
    };
    // Reads what is waiting, without blocking, at most `maxReports` reports.
    Batch Poll(double nowSeconds, OwnShip& ownShip, TargetTracker& tracker, int maxReports = 500);

    // Applies one decoded AIS message to the tracker; returns its MMSI, or 0 for a message type that carries no
    // position or name of a target (those are ignored).
    static int ApplyAis(const ais_t& ais, double nowSeconds, TargetTracker& tracker);
    // Applies one own-ship fix with a position (mode 2D or better) to own ship and the tracker, or counts it
    // in `batch` as refused when it is impossible.
    static void ApplyFix(const gps_fix_t& fix, double nowSeconds, OwnShip& ownShip, TargetTracker& tracker,
                         Batch* batch);

private:
    std::unique_ptr<gps_data_t> m_data;
    bool m_connected = false;
};
