// SPDX-License-Identifier: GPL-2.0-or-later
// Starting, advancing and reconnecting the host's traffic, and what the plug-in is told of it.
#include "traffic_feed.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <wx/intl.h>

#include "traffic/ais_sentence.h"
#include "traffic/gpsd_connection.h"
#include "traffic/gpsd_source.h"
#include "traffic/gpsfake_replay.h"
#include "traffic/traffic_scenario.h"

namespace {

constexpr double kReconnectSeconds = 5.0;
// A connection that lasted this long was no longer the one that kept dropping.
constexpr double kSteadySeconds = 60.0;
// How many AIS reports one tick hands on at least when the machine is slow (kMostReportsPerTick at most). Each report
// makes the plug-in fetch the whole target list, so a tick's time grows with reports times targets: the number is cut
// while ticks take longer than the budget, so that the next fix is read soon on a slow machine too.
constexpr int kFewestReportsPerTick = 10;
constexpr double kTickBudgetSeconds = 0.15;
// The built-in traffic moves on in steps of exactly this: the same number of steps gives the same traffic, to the
// bit, however the ticks fall, so that its pictures can be made again pixel for pixel.
constexpr double kBuiltInStepSeconds = 1.0;
// Behind by more than this (a stalled process), the traffic jumps to the present rather than replay every step.
constexpr double kBuiltInMostBehindSeconds = 60.0;
// While a replay's gpsd starts up, connection failures are expected.
constexpr double kReplayStartupSeconds = 8.0;
constexpr double kReplayRetrySeconds = 0.25;

// Said once per run: a receiver that sends one impossible fix usually sends many.
wxString RefusedFixText(OwnShip::FixVerdict verdict) {
    switch (verdict) {
    case OwnShip::FixVerdict::kBadSpeed:
        return _("gpsd sent an own-ship fix with an impossible speed; such fixes are ignored.");
    case OwnShip::FixVerdict::kBadCourse:
        return _("gpsd sent an own-ship fix with an impossible course; such fixes are ignored.");
    default:
        return _("gpsd sent an own-ship fix with a position off the globe; such fixes are ignored.");
    }
}

} // namespace

TrafficFeed::TrafficFeed(Notices notices) : m_notices(std::move(notices)) {}

TrafficFeed::~TrafficFeed() {
    Stop();
}

double TrafficFeed::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
}

void TrafficFeed::StartBuiltIn(int targetCount) {
    m_scenario = std::make_unique<TrafficScenario>(targetCount);
    m_builtInSeconds = std::floor(Now());
    m_scenario->Start(m_builtInSeconds, m_ownShip, m_tracker);
    m_snapshotsDirty = true;
}

void TrafficFeed::StartGpsd(const wxString& address) {
    m_gpsd = std::make_unique<GpsdSource>();
    if (!GpsdSource::ParseAddress(std::string(address.utf8_str()), &m_gpsdHost, &m_gpsdPort)) {
        if (m_notices.warn)
            m_notices.warn(wxString::Format(
                _("Not a gpsd address: \"%s\" (expected HOST:PORT). Running without traffic."), address));
        m_gpsd.reset();
        return;
    }
    ConnectGpsd();
    m_snapshotsDirty = true;
}

void TrafficFeed::StartReplay(const wxString& file, double paceSeconds) {
    const int port = GpsfakeReplay::FreeLoopbackPort();
    m_replay = std::make_unique<GpsfakeReplay>();
    std::string error;
    if (port == 0 || !m_replay->Start(std::string(file.fn_str()), port, false, paceSeconds, &error)) {
        if (m_notices.warn)
            m_notices.warn(wxString::Format(_("Cannot replay %s: %s. Running without traffic."), file,
                                            port == 0 ? _("no free loopback port") : wxString(error)));
        m_replay.reset();
        return;
    }
    m_replayFile = file;
    m_gpsdHost = "127.0.0.1";
    m_gpsdPort = std::to_string(port);
    m_gpsd = std::make_unique<GpsdSource>();
    m_quietConnectUntil = Now() + kReplayStartupSeconds;
    ConnectGpsd();
    m_snapshotsDirty = true;
}

void TrafficFeed::Stop() {
    if (m_gpsd)
        m_gpsd->Disconnect();
    if (m_replay)
        m_replay->Stop();
}

wxString TrafficFeed::GpsdAddress() const {
    return wxString::FromUTF8(m_gpsdHost + ":" + m_gpsdPort);
}

bool TrafficFeed::GpsdConnected() const {
    return m_gpsd != nullptr && m_gpsd->Connected();
}

void TrafficFeed::SetStatus(const wxString& status) const {
    if (m_notices.status)
        m_notices.status(status);
}

void TrafficFeed::ConnectGpsd() {
    m_gpsd->Connect(m_gpsdHost, m_gpsdPort, Now());
    // TRANSLATORS: the status bar while the host waits for gpsd to take its connection; %s is HOST:PORT.
    SetStatus(wxString::Format(_("Connecting to gpsd at %s..."), GpsdAddress()));
}

void TrafficFeed::ConnectFailed(double now) {
    const bool quietly = now < m_quietConnectUntil;
    m_nextConnectSeconds = now + (quietly ? kReplayRetrySeconds : kReconnectSeconds);
    // A replay's gpsd that is still starting up is no news.
    if (quietly)
        return;
    SetStatus(
        wxString::Format(_("No connection to gpsd at %s; retrying every %g s"), GpsdAddress(), kReconnectSeconds));
    if (m_gpsdWarned)
        return;
    const GpsdConnection& connection = m_gpsd->Connection();
    const wxString why = connection.TimedOut()
                             ? wxString::Format(_("no answer within %g s"), GpsdConnection::kConnectTimeoutSeconds)
                             : wxString::FromUTF8(connection.Error());
    if (m_notices.warn)
        m_notices.warn(
            wxString::Format(_("Cannot connect to gpsd at %s: %s. Running without traffic; retrying every %g s."),
                             GpsdAddress(), why, kReconnectSeconds));
    m_gpsdWarned = true;
}

void TrafficFeed::CheckReplay() {
    GpsfakeReplay::Ending ending;
    if (!m_replay || m_replayEnded || !m_replay->Ended(&ending))
        return;
    m_replayEnded = true;
    m_gpsd->Disconnect();
    wxString why = wxString::FromUTF8(ending.lastWords);
    if (why.empty())
        why = ending.signal != 0 ? wxString::Format(_("gpsfake was ended by signal %d"), ending.signal)
                                 : wxString::Format(_("gpsfake exited with status %d"), ending.exitStatus);
    if (m_notices.warn)
        m_notices.warn(
            wxString::Format(_("The replay of %s has ended (%s). Running without traffic."), m_replayFile, why));
    m_gpsdWarned = true;
    SetStatus(_("The replay has ended"));
}

void TrafficFeed::SetOwnIdentity(int mmsi) {
    m_settingsIdentity = mmsi;
    m_tracker.AddOwnIdentity(mmsi);
    m_snapshotsDirty = true;
}

void TrafficFeed::SetAlarmLimits(double cpaNm, double tcpaMinutes, double minRelativeSpeedKnots) {
    m_tracker.limits.cpaNm = cpaNm;
    m_tracker.limits.tcpaMinutes = tcpaMinutes;
    m_tracker.limits.minRelativeSpeedKnots = minRelativeSpeedKnots;
    m_snapshotsDirty = true;
}

const std::vector<AisTargetSnapshot>& TrafficFeed::Snapshots() {
    if (m_snapshotsDirty) {
        m_snapshots = m_tracker.Snapshots(Now());
        m_snapshotsDirty = false;
    }
    return m_snapshots;
}

void TrafficFeed::Tick(orvenna_plugin* plugin) {
    const double now = Now();
    std::vector<int> reported;
    bool ownShipChanged = false;
    if (m_scenario) {
        // One step a tick, a second one only when a whole step behind: a tick that comes a little late shows the
        // next step, never skips one, so a run of ticks goes through the same steps on every run.
        if (now - m_builtInSeconds > kBuiltInMostBehindSeconds)
            m_builtInSeconds = std::floor(now) - kBuiltInStepSeconds;
        for (int steps = 0; now >= m_builtInSeconds + kBuiltInStepSeconds &&
                            (steps == 0 || now >= m_builtInSeconds + 2 * kBuiltInStepSeconds);
             ++steps) {
            m_builtInSeconds += kBuiltInStepSeconds;
            const std::vector<int> due = m_scenario->Advance(m_builtInSeconds, m_ownShip, m_tracker);
            reported.insert(reported.end(), due.begin(), due.end());
            ownShipChanged = true;
        }
    } else if (m_gpsd) {
        CheckReplay();
        if (!m_replayEnded && !m_gpsd->Connected() && !m_gpsd->Connecting() && now >= m_nextConnectSeconds)
            ConnectGpsd();
        const GpsdSource::Batch batch = m_gpsd->Poll(now, m_ownShip, m_tracker, m_reportsPerTick);
        reported = batch.reported;
        ownShipChanged = batch.ownShipChanged;
        if (batch.ownIdentity != 0) {
            m_heardIdentity = batch.ownIdentity;
            m_snapshotsDirty = true;
        }
        if (batch.connected) {
            m_connectedSeconds = now;
            if (m_gpsdWarned && m_notices.recovered)
                m_notices.recovered();
            m_gpsdWarned = false;
            SetStatus(wxString::Format(_("Connected to gpsd at %s"), GpsdAddress()));
        }
        if (batch.failed)
            ConnectFailed(now);
        ShowSilence(now, batch.connected);
        if (batch.lost && m_replay) {
            // Its gpsd goes first when gpsfake ends: whether that is what happened shows within moments.
            m_quietConnectUntil = now + kReplayStartupSeconds;
            m_nextConnectSeconds = now + kReplayRetrySeconds;
        } else if (batch.lost && m_gpsd->Connection().WentSilent()) {
            // A gpsd that stays silent on every new connection too is said once, until it sends again.
            if (m_notices.warn && !m_silenceWarned)
                m_notices.warn(wxString::Format(_("gpsd at %s sent nothing for %g s; connecting again every %g s."),
                                                GpsdAddress(), GpsdConnection::kSilenceLostSeconds, kReconnectSeconds));
            m_silenceWarned = true;
            m_gpsdWarned = true;
            m_nextConnectSeconds = now + kReconnectSeconds;
        } else if (batch.lost) {
            // A gpsd that drops every connection again is said once; a loss after a steady while is news again.
            if (m_notices.warn && (!m_lossWarned || now - m_connectedSeconds >= kSteadySeconds))
                m_notices.warn(wxString::Format(_("The connection to gpsd at %s was lost; retrying every %g s."),
                                                GpsdAddress(), kReconnectSeconds));
            m_lossWarned = true;
            m_gpsdWarned = true;
            m_nextConnectSeconds = now + kReconnectSeconds;
        }
        if (batch.lost) {
            SetStatus(wxString::Format(_("No connection to gpsd at %s; retrying every %g s"), GpsdAddress(),
                                       kReconnectSeconds));
            CheckReplay();
        }
        if (batch.skippedReports > 0 && !m_skipWarned) {
            if (m_notices.warn)
                m_notices.warn(_("gpsd sends more AIS reports than the host can take; the oldest of each moment are "
                                 "skipped, so that own ship and the window stay current."));
            m_skipWarned = true;
        }
        if (batch.refusedIdentities > 0 && !m_identityRefusalWarned) {
            if (m_notices.warn)
                m_notices.warn(_("gpsd sent AIS reports with an identity (MMSI) that is not a whole number from 0 to "
                                 "999999999; such reports are ignored."));
            m_identityRefusalWarned = true;
        }
        if (batch.refusedFixes > 0 && !m_fixRefusalWarned) {
            if (m_notices.warn)
                m_notices.warn(RefusedFixText(batch.lastRefused));
            m_fixRefusalWarned = true;
        }
        m_ownShip.Age(now);
        if (m_ownShip.hasFix)
            m_tracker.SetOwnShip(m_ownShip.position, m_ownShip.KnownMotion());
        m_tracker.Expire(now);
    }
    m_reportCount += reported.size() + (ownShipChanged ? 1 : 0);
    // Ages change every tick, so the records are always recomputed before anyone reads them.
    m_snapshotsDirty = true;
    // From gpsd a course or speed can also age into unknown between fixes; that is news as well.
    if (ownShipChanged || m_gpsd != nullptr)
        SendPositionFix(plugin);
    SendReports(plugin, reported);
    if (m_gpsd) {
        const double took = Now() - now;
        if (took > kTickBudgetSeconds)
            m_reportsPerTick = std::max(kFewestReportsPerTick, m_reportsPerTick / 2);
        else if (took < kTickBudgetSeconds / 2)
            m_reportsPerTick = std::min(kMostReportsPerTick, m_reportsPerTick + m_reportsPerTick / 4 + 1);
    }
}

// The status bar counts the seconds of a silence in whole ones, and says "connected" again once bytes come.
void TrafficFeed::ShowSilence(double now, bool justConnected) {
    if (!m_gpsd->Connected() || justConnected) {
        m_silenceShown = 0;
        return;
    }
    const double silent = m_gpsd->Connection().SilentSeconds(now);
    if (silent < GpsdConnection::kSilenceShownSeconds) {
        if (m_silenceShown > 0)
            SetStatus(wxString::Format(_("Connected to gpsd at %s"), GpsdAddress()));
        m_silenceShown = 0;
        m_silenceWarned = false;
        return;
    }
    const int seconds = static_cast<int>(silent);
    if (seconds == m_silenceShown)
        return;
    m_silenceShown = seconds;
    // TRANSLATORS: the status bar while a connected gpsd sends nothing; %s is HOST:PORT, %d whole seconds.
    SetStatus(wxString::Format(_("Connected to gpsd at %s; nothing has come for %d s"), GpsdAddress(), seconds));
}

void TrafficFeed::SendPositionFix(orvenna_plugin* plugin) {
    if (plugin == nullptr || !m_ownShip.hasFix)
        return;
    PlugIn_Position_Fix fix = m_ownShip.Fix();
    // Only new fixes are news.
    if (m_fixSent && OwnShip::SameFix(fix, m_lastFix))
        return;
    m_lastFix = fix;
    m_fixSent = true;
    plugin->SetPositionFix(fix);
}

void TrafficFeed::SendReports(orvenna_plugin* plugin, const std::vector<int>& mmsis) const {
    if (plugin == nullptr)
        return;
    for (const int mmsi : mmsis) {
        const TrackedTarget* target = m_tracker.Find(mmsi);
        if (target == nullptr)
            continue;
        wxString sentence = wxString::FromUTF8(AisSentence::Encode(*target));
        plugin->SetAISSentence(sentence);
    }
}
