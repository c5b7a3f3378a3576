// SPDX-License-Identifier: GPL-2.0-or-later
// Starts wxWidgets once for a fuzz target and turns its assertions and the plug-in's log messages into aborts.
#include "fuzz_toolkit.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/init.h>
#include <wx/log.h>

namespace {

// The plug-in decodes its pictures while it is loaded, before any fuzz entry point runs.
struct PngHandlerFirst {
    PngHandlerFirst() { wxImage::AddHandler(new wxPNGHandler); }
} pngHandlerFirst __attribute__((init_priority(101)));

class FuzzApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

wxFrame* parentFrame = nullptr;
std::unique_ptr<StandInServices> services;
std::vector<AisTargetSnapshot> targets;

// A toolkit assertion opens a blocking dialog in a host built with assertions on: a finding.
void AbortOnAssert(const wxString& file, int line, const wxString& function, const wxString& condition,
                   const wxString& message) {
    std::fprintf(stderr, "wx assertion at %s:%d in %s: %s %s\n", static_cast<const char*>(file.utf8_str()), line,
                 static_cast<const char*>(function.utf8_str()), static_cast<const char*>(condition.utf8_str()),
                 static_cast<const char*>(message.utf8_str()));
    std::abort();
}

// A log message from the plug-in shows as a modal box in the host: a finding too.
class AbortingLog : public wxLog {
protected:
    void DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo&) override {
        if (level > wxLOG_Info)
            return;
        std::fprintf(stderr, "toolkit log message: %s\n", static_cast<const char*>(message.utf8_str()));
        std::abort();
    }
};

// The toolkit's libraries print their own errors on stderr and go on ("*** BUG ***" from pixman for a rectangle
// past the int range): stderr is read through a pipe and passed on, and such a line is a finding of the input that
// printed it. The thread keeps the pipe from filling; Check() reads what is left under the same lock, so that a
// line written before it is always seen by it.
class StderrWatch {
public:
    void Start() {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0)
            return;
        m_out = dup(STDERR_FILENO);
        dup2(ends[1], STDERR_FILENO);
        close(ends[1]);
        m_in = ends[0];
        std::thread([this] {
            for (;;) {
                pollfd entry{m_in, POLLIN, 0};
                if (poll(&entry, 1, -1) < 0)
                    continue;
                const std::lock_guard<std::mutex> lock(m_mutex);
                ReadWaiting();
            }
        }).detach();
    }

    void Check() {
        if (m_in < 0)
            return;
        std::fflush(stderr);
        const std::lock_guard<std::mutex> lock(m_mutex);
        ReadWaiting();
        if (m_finding.empty())
            return;
        const std::string text = "toolkit library error on stderr: " + m_finding + "\n";
        (void)!write(m_out, text.data(), text.size());
        std::abort();
    }

private:
    static constexpr const char* kLibraryBug = "*** BUG ***";

    // Everything in the pipe now, passed on to the real stderr and searched, a line's start kept across reads.
    void ReadWaiting() {
        int waiting = 0;
        while (ioctl(m_in, FIONREAD, &waiting) == 0 && waiting > 0) {
            char buffer[4096];
            const ssize_t got = read(m_in, buffer, sizeof buffer);
            if (got <= 0)
                return;
            (void)!write(m_out, buffer, static_cast<std::size_t>(got));
            m_tail.append(buffer, static_cast<std::size_t>(got));
            const std::size_t found = m_tail.find(kLibraryBug);
            if (found != std::string::npos && m_finding.empty())
                m_finding = m_tail.substr(found, m_tail.find('\n', found + 12) - found);
            const std::size_t keep = std::string(kLibraryBug).size();
            if (m_tail.size() > keep)
                m_tail.erase(0, m_tail.size() - keep);
        }
    }

    int m_in = -1;
    int m_out = STDERR_FILENO;
    std::mutex m_mutex;
    std::string m_tail;
    std::string m_finding;
};

StderrWatch stderrWatch;

} // namespace

namespace fuzz_support {

void StartToolkit(int* argc, char*** argv) {
    setenv("GDK_BACKEND", "x11", 0);
    setenv("NO_AT_BRIDGE", "1", 0);
    ResetServices();
    wxApp::SetInstance(new FuzzApp);
    if (!wxEntryStart(*argc, *argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "cannot start wx: is there a display? run under xvfb-run\n");
        std::exit(2);
    }
    stderrWatch.Start();
    wxLog::SetActiveTarget(new AbortingLog);
    wxSetAssertHandler(AbortOnAssert);
    parentFrame = new wxFrame(nullptr, wxID_ANY, "Skarvo fuzzing", wxPoint(0, 0), wxSize(200, 100));
    services->SetChartWindow(parentFrame);
    // Without an active loop the toolkit's own events never reach the windows while events are pumped. The
    // process ends inside the fuzzer, so the loop lives as long as the process.
    static wxGUIEventLoop loop;
    static wxEventLoopActivator activeLoop(&loop);
}

wxFrame* ParentFrame() {
    return parentFrame;
}

StandInServices& Services() {
    return *services;
}

void ResetServices() {
    auto fresh = std::make_unique<StandInServices>();
    fresh->SetChartWindow(parentFrame);
    fresh->SetTargetSource([] { return &targets; });
    ServiceProvider::Install(fresh.get());
    services = std::move(fresh);
    targets.clear();
}

std::vector<AisTargetSnapshot>& Targets() {
    return targets;
}

void PumpEvents() {
    for (int round = 0; round < 50; ++round) {
        wxTheApp->ProcessPendingEvents();
        const bool more = wxTheApp->Pending() || wxTheApp->HasPendingEvents();
        while (wxTheApp->Pending())
            wxTheApp->Dispatch();
        if (!wxTheApp->ProcessIdle() && !more)
            break;
    }
    stderrWatch.Check();
}

} // namespace fuzz_support
