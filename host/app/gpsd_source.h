// SPDX-License-Identifier: GPL-2.0-or-later
// Live traffic from a gpsd server through libgps: own ship from its fixes, targets from its AIS reports.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gpsd_line_buffer.h"
#include "own_ship.h"
#include "target_tracker.h"

struct ais_t;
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
    };
    // Reads what is waiting, without blocking: at most `maxReports` lines and reads together.
    Batch Poll(double nowSeconds, OwnShip& ownShip, TargetTracker& tracker, int maxReports = 500);

    // Decodes one line from gpsd into `data` as libgps does, when it is a report the host reads: a fix (TPV) or an
    // AIS message, its "class" first and only once, as gpsd writes them. False, with `data` untouched, for any
    // other line: libgps 3.22 loops forever on a line that names a class again after a part it cannot read.
    static bool DecodeLine(std::string line, gps_data_t& data);

    // Applies one report as libgps decoded it (the parts `data.set` marks) to own ship and the tracker, noting in
    // `batch` what changed. Poll does this for every report it reads.
    static void ApplyReport(const gps_data_t& data, double nowSeconds, OwnShip& ownShip, TargetTracker& tracker,
                            Batch& batch);

    // Applies one decoded AIS message to the tracker; returns its MMSI, or 0 for a message type that carries no
    // position or name of a target (those are ignored).
    static int ApplyAis(const ais_t& ais, double nowSeconds, TargetTracker& tracker);

private:
    std::unique_ptr<gps_data_t> m_data;
    // The lines are read here, not by libgps, so that each is screened before libgps parses it.
    GpsdLineBuffer m_lines;
    bool m_connected = false;
};
