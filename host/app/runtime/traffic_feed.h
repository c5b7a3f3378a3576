// SPDX-License-Identifier: GPL-2.0-or-later
// The host's AIS traffic: built-in, from a gpsd server or from a recording replayed through one, kept up to
// date and passed on to the plug-in.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/string.h>

#include "host/ais_target_snapshot.h"
#include "host/orvenna_plugin.h"
#include "traffic/own_ship.h"
#include "traffic/target_tracker.h"

class GpsdSource;
class GpsfakeReplay;
class TrafficScenario;

class TrafficFeed {
public:
    // What the feed tells its owner. Every member may be empty.
    struct Notices {
        std::function<void(const wxString&)> warn;   // a problem the user should see
        std::function<void()> recovered;             // the problem last warned about is over
        std::function<void(const wxString&)> status; // what the source of the traffic is doing now
    };

    explicit TrafficFeed(Notices notices);
    TrafficFeed(const TrafficFeed&) = delete;
    TrafficFeed& operator=(const TrafficFeed&) = delete;
    ~TrafficFeed();

    // One of these, once, before the first Tick. A source that cannot start is warned about; the feed then
    // stays empty.
    void StartBuiltIn(int targetCount);
    void StartGpsd(const wxString& address);
    void StartReplay(const wxString& file, double paceSeconds);
    // Disconnects from gpsd and ends a replay; the picture stays as it is.
    void Stop();

    // Moves the traffic on to now (reconnecting to gpsd when that is due) and tells `plugin`, when there is
    // one, what is new: own ship's fix and the sentences of the targets that reported.
    void Tick(orvenna_plugin* plugin);
    // Hands `plugin` own ship's fix, unless it has had this one already.
    void SendPositionFix(orvenna_plugin* plugin);

    void SetAlarmLimits(double cpaNm, double tcpaMinutes, double minRelativeSpeedKnots);
    // Own ship's MMSI as the settings give it: never listed as a target.
    void SetOwnIdentity(int mmsi);
    // Own ship's MMSI from the settings, and as its own AIS reports in the feed gave it; 0 for none.
    int OwnIdentityFromSettings() const { return m_settingsIdentity; }
    int OwnIdentityHeard() const { return m_heardIdentity; }

    // Seconds since the feed was made, on a clock that only runs forward.
    double Now() const;
    const OwnShip& Own() const { return m_ownShip; }
    std::size_t TargetCount() const { return m_tracker.Targets().size(); }
    // Own-ship fixes and target reports taken in since the start.
    std::size_t ReportCount() const { return m_reportCount; }
    // Targets dropped from the full tracker to make room for new ones.
    std::size_t TargetsDroppedForRoom() const { return m_tracker.DroppedForRoom(); }
    bool BuiltIn() const { return m_scenario != nullptr; }
    // The records plug-ins get, computed afresh when the picture changed.
    const std::vector<AisTargetSnapshot>& Snapshots();
    // The records last computed; they stay at this address for the feed's life.
    const std::vector<AisTargetSnapshot>& LastSnapshots() const { return m_snapshots; }

    // The gpsd the traffic comes from; false when it comes from none.
    bool ReadsGpsd() const { return m_gpsd != nullptr; }
    const std::string& GpsdHost() const { return m_gpsdHost; }
    const std::string& GpsdPort() const { return m_gpsdPort; }
    bool GpsdConnected() const;
    // The replay's gpsfake has exited of its own accord.
    bool ReplayEnded() const { return m_replayEnded; }

private:
    static constexpr int kMostReportsPerTick = 500;

    void ConnectGpsd();
    void ConnectFailed(double now);
    void CheckReplay();
    void ShowSilence(double now, bool justConnected);
    void SetStatus(const wxString& status) const;
    void SendReports(orvenna_plugin* plugin, const std::vector<int>& mmsis) const;
    wxString GpsdAddress() const;

    const Notices m_notices;
    const std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();

    OwnShip m_ownShip;
    TargetTracker m_tracker;
    std::vector<AisTargetSnapshot> m_snapshots;
    bool m_snapshotsDirty = true;
    PlugIn_Position_Fix m_lastFix{};
    bool m_fixSent = false;
    std::size_t m_reportCount = 0;
    int m_settingsIdentity = 0;
    int m_heardIdentity = 0;
    // The AIS reports the next tick hands on at most, lowered while ticks take too long.
    int m_reportsPerTick = kMostReportsPerTick;

    std::unique_ptr<TrafficScenario> m_scenario;
    // The built-in traffic's own clock, in whole seconds of Now().
    double m_builtInSeconds = 0.0;
    std::unique_ptr<GpsdSource> m_gpsd;
    std::unique_ptr<GpsfakeReplay> m_replay;
    wxString m_replayFile;
    bool m_replayEnded = false;
    std::string m_gpsdHost;
    std::string m_gpsdPort;
    double m_nextConnectSeconds = 0.0;
    double m_quietConnectUntil = 0.0;
    bool m_gpsdWarned = false;
    bool m_fixRefusalWarned = false;
    bool m_identityRefusalWarned = false;
    bool m_skipWarned = false;
    bool m_lossWarned = false;
    bool m_silenceWarned = false;
    // The whole seconds of silence the status bar shows; 0 while it shows none.
    int m_silenceShown = 0;
    double m_connectedSeconds = 0.0;
};
