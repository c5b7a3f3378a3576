// SPDX-License-Identifier: GPL-2.0-or-later
// Starts wxWidgets once for a fuzz target and turns its assertions and the plug-in's log messages into aborts.
#include "fuzz_toolkit.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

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
}

} // namespace fuzz_support
