// SPDX-License-Identifier: GPL-2.0-or-later
// Live traffic from a gpsd server: own ship from its fixes, targets from its AIS reports, decoded by libgps.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gpsd_connection.h"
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

    // Begins connecting and returns at once; once connected, the source asks for JSON reports. Poll tells how
    // the connect went.
    void Connect(const std::string& host, const std::string& port, double nowSeconds);
    bool Connected() const { return m_connection.GetState() == GpsdConnection::State::kConnected; }
    bool Connecting() const { return m_connection.GetState() == GpsdConnection::State::kConnecting; }
    void Disconnect();
    // Why the last connect failed or the connection was lost.
    const GpsdConnection& Connection() const { return m_connection; }

    // What one poll brought.
    struct Batch {
        bool ownShipChanged = false;
        std::vector<int> reported; // MMSIs, in arrival order
        bool connected = false;    // the connect completed
        bool failed = false;       // the connect did not succeed; the source is disconnected
        bool lost = false;         // the connection failed; the source is disconnected now
        int refusedFixes = 0;      // impossible own-ship fixes, left unused
        int refusedIdentities = 0; // AIS reports whose MMSI is no whole number from 0 to 999,999,999, left unused
        int skippedReports = 0;    // AIS reports beyond `maxReports`, the oldest of the poll, left unused
        int ownIdentity = 0;       // own ship's MMSI, when its own AIS report (!AIVDO) came in this poll
        OwnShip::FixVerdict lastRefused = OwnShip::FixVerdict::kTaken;
    };
    // Moves the connect on or reads what is waiting, without blocking. Every own-ship fix that came is applied,
    // and the newest `maxReports` AIS reports: under a flood the older ones are skipped, so that neither the fix
    // nor the window waits behind them.
    Batch Poll(double nowSeconds, OwnShip& ownShip, TargetTracker& tracker, int maxReports = 500);

    // Applies one line from gpsd to own ship and the tracker, adding what it brought to `batch`. A line that is
    // no report, or one of no interest, changes nothing. Beside its JSON, gpsd hands on each sentence it read as
    // it came (asked for with "nmea"), just before the report made of it: own ship's own AIS report (!AIVDO)
    // names own ship's MMSI, which the tracker then never lists as a target; and RMC and VTG tell whether the
    // receiver sent a course over ground. gpsd 3.22 fills a fix's course from a compass heading (HDG) less the
    // variation where the receiver sent none: once sentences come, a fix's course counts only when an RMC or
    // VTG since the fix before carried one (or, with none since, the last one did).
    void ApplyLine(std::string& line, double nowSeconds, OwnShip& ownShip, TargetTracker& tracker, Batch& batch);

    // The MMSI of an AIS sentence's first fragment (bits 8 to 37 of its payload); 0 for any other line, a later
    // fragment or a payload too short or not six-bit text.
    static int SentenceIdentity(const std::string& sentence);

    // An MMSI has nine digits at most: a larger one, a fraction, an exponent or a sign cannot be a vessel's (libgps
    // would read "2.44e8" as 2). True when the AIS line's "mmsi" is a whole number from 0 to 999,999,999, or
    // absent.
    static bool IdentityPossible(const std::string& line);

    // Decodes one line from gpsd into `data` as libgps does, when it is a report the host reads: a fix (TPV) or an
    // AIS message, its "class" first and only once, as gpsd writes them. False, with `data` untouched, for any
    // other line: libgps 3.22 loops forever on a line that names a class again after a part it cannot read.
    // `whole`, when given, tells whether libgps read all of the line.
    static bool DecodeLine(std::string& line, gps_data_t& data, bool* whole = nullptr);

    // Applies one decoded AIS message to the tracker; returns its MMSI, or 0 for a message type that carries no
    // position or name of a target (those are ignored).
    static int ApplyAis(const ais_t& ais, double nowSeconds, TargetTracker& tracker);
    // Applies one own-ship fix with a position (mode 2D or better) to own ship and the tracker, or counts it
    // in `batch` as refused when it is impossible.
    static void ApplyFix(const gps_fix_t& fix, double nowSeconds, OwnShip& ownShip, TargetTracker& tracker,
                         Batch* batch);

private:
    // Notes what one sentence as gpsd read it tells: own ship's MMSI, whether a course over ground came.
    void ApplySentence(const std::string& sentence, TargetTracker& tracker, Batch& batch);

    GpsdConnection m_connection;
    std::unique_ptr<gps_data_t> m_data;
    // Whether gpsd hands on sentences at all (a server that sends only JSON gives no way to tell a course's
    // source, and its fixes' courses are taken as they are).
    bool m_sentencesCome = false;
    // Whether the receiver's last RMC or VTG carried a course over ground; and since the last fix, whether one
    // came at all and whether any carried one.
    bool m_courseSent = false;
    bool m_courseSentenceSinceFix = false;
    bool m_courseSinceFix = false;
};
