// SPDX-License-Identifier: GPL-2.0-or-later
// Starts wxWidgets once for a fuzz target and turns its assertions and the plug-in's log messages into aborts.
#include "fuzz_toolkit.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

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
// past the int range): the process's stderr stream is replaced by one that passes every byte on to the same file
// at once and notes such a line, which Check() then makes a finding of the input that printed it. Written
// synchronously, nothing is lost when the fuzzer ends the process.
class StderrWatch {
public:
    void Start() {
        cookie_io_functions_t functions = {};
        functions.write = &StderrWatch::Write;
        FILE* const watched = fopencookie(this, "w", functions);
        if (watched == nullptr)
            return;
        setvbuf(watched, nullptr, _IONBF, 0);
        std::fflush(stderr);
        stderr = watched;
    }

    void Check() const {
        if (m_finding.empty())
            return;
        const std::string text = "toolkit library error on stderr: " + m_finding + "\n";
        (void)!write(STDERR_FILENO, text.data(), text.size());
        std::abort();
    }

private:
    static constexpr const char* kLibraryBug = "*** BUG ***";

    static ssize_t Write(void* cookie, const char* data, std::size_t size) {
        auto* const watch = static_cast<StderrWatch*>(cookie);
        (void)!write(STDERR_FILENO, data, size);
        watch->m_tail.append(data, size);
        const std::size_t found = watch->m_tail.find(kLibraryBug);
        if (found != std::string::npos && watch->m_finding.empty())
            watch->m_finding = watch->m_tail.substr(found);
        const std::size_t keep = std::strlen(kLibraryBug);
        if (watch->m_tail.size() > keep)
            watch->m_tail.erase(0, watch->m_tail.size() - keep);
        return static_cast<ssize_t>(size);
    }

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
