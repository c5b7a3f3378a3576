// SPDX-License-Identifier: GPL-2.0-or-later
// Replays a recorded NMEA/AIS log into a private gpsd on a loopback port, by running gpsfake as a child.
#pragma once

#include <memory>
#include <string>
#include <vector>

class GpsfakeProcess;

class GpsfakeReplay {
public:
    // How long a stopped replay may take before it is killed outright.
    static constexpr int kGraceMilliseconds = 2000;
    // gpsfake's delay between sentences by default, about a real receiver's pace for a busy log.
    static constexpr double kDefaultPaceSeconds = 0.05;
    // The shortest delay at which gpsfake, in the pipe mode used here, was seen to deliver every report.
    static constexpr double kFastestPaceSeconds = 0.01;
    static constexpr double kSlowestPaceSeconds = 10.0;

    GpsfakeReplay();
    GpsfakeReplay(const GpsfakeReplay&) = delete;
    GpsfakeReplay& operator=(const GpsfakeReplay&) = delete;
    ~GpsfakeReplay();

    // The gpsd that gpsfake would start, found as gpsfake finds it: in the folders of `gpsdHome` (GPSD_HOME) and
    // their gpsd/, then in those of `path` (PATH), then in `lastFolder`; empty when there is none.
    static std::string FindGpsd(const std::string& gpsdHome, const std::string& path,
                                const std::string& lastFolder = "/usr/sbin");

    // A loopback port nobody listens on right now; 0 when none could be found.
    static int FreeLoopbackPort();
    // True when the file holds at least one NMEA or AIS sentence whose checksum is right: what gpsd can read.
    static bool HoldsSentence(const std::string& file);

    // Starts gpsfake in pipe mode on `port`, looping the log unless `once`, `paceSeconds` between sentences; false
    // with `error` set when the file is missing, or gpsfake or the gpsd it starts cannot be run. gpsd needs a moment
    // after this before it accepts clients. gpsfake runs in a temporary folder of its own (its TMPDIR, where it has
    // its gpsd put the control socket), removed when the replay ends. gpsfake leads a process group of its own,
    // with its gpsd. Should the host itself be killed, the kernel ends gpsfake, and a watcher that sees the host's
    // end kills the group and removes the folder (gpsd, started as root, drops the kernel's parent-death signal
    // with its privileges).
    bool Start(const std::string& file, int port, bool once, double paceSeconds, std::string* error);
    // Asks the replay and its gpsd to stop, and kills them after the grace period. Safe to call repeatedly.
    void Stop();

    // How a replay ended that was not stopped.
    struct Ending {
        int exitStatus = -1; // or -1 when a signal ended it
        int signal = 0;
        std::string lastWords; // gpsfake's last message, without gpsd's own; may be empty
    };
    // Looks, without waiting, whether gpsfake has exited of its own accord (an empty or unusable recording, a
    // crash), and collects what it says meanwhile. True once it has, with `ending` filled in; its gpsd is gone
    // too then. A gpsfake that could not reach its own gpsd at its start is started again, a few times, unsaid.
    // The toolkit learns of the exit in its event loop.
    bool Ended(Ending* ending);

    // How many times a replay whose gpsfake could not reach its gpsd is begun before its end is said.
    static constexpr int kStartAttempts = 5;

private:
    // Runs gpsfake with m_command, in a temporary folder of its own; false, with `error` set, when it cannot.
    bool Launch(std::string* error);
    void RemoveFolder();
    void Collect();
    // Ends `process` (its group), waiting for the toolkit to see it; true when it did within the grace period.
    static void End(std::unique_ptr<GpsfakeProcess>& process, long pid);

    std::unique_ptr<GpsfakeProcess> m_process;
    long m_pid = 0;
    // Waits for the end of its input, which the host holds: once the host is gone, it kills gpsfake's group.
    std::unique_ptr<GpsfakeProcess> m_watcher;
    long m_watcherPid = 0;
    std::string m_said;
    // gpsfake and its arguments, as each run of the replay starts it.
    std::vector<std::string> m_command;
    int m_starts = 0;
    std::string m_folder;
};
