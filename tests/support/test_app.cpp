// SPDX-License-Identifier: GPL-2.0-or-later
// The test main: brings up wx before any test runs and turns wx assertions into test failures.
#include "support/test_app.h"

#include <chrono>
#include <thread>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/init.h>
#include <wx/log.h>

#include "support/suite_status.h"

namespace {

// The plug-in decodes its pictures while it is loaded, so the PNG handler must exist before any other static
// initialiser of the binary runs, as the real host registers it before it loads a plug-in.
struct PngHandlerFirst {
    PngHandlerFirst() { wxImage::AddHandler(new wxPNGHandler); }
} pngHandlerFirst __attribute__((init_priority(101)));

class TestApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

wxFrame* parentFrame = nullptr;
ServiceRecorder* recorder = nullptr;

void FailOnAssert(const wxString& file, int line, const wxString& function, const wxString& condition,
                  const wxString& message) {
    ADD_FAILURE_AT(file.utf8_str(), line)
        << "wx assertion in " << function.utf8_str() << ": " << condition.utf8_str() << " " << message.utf8_str();
}

} // namespace

namespace testing_support {

wxFrame* ParentFrame() {
    return parentFrame;
}

ServiceRecorder& Recorder() {
    return *recorder;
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

void FlushRepaints(wxWindow* window) {
    // Update syncs with the display server first, then paints every invalid region of the window's tree; the
    // second round takes what the events of the first asked for.
    for (int round = 0; round < 2; ++round) {
        PumpEvents();
        window->Update();
    }
}

bool WaitFor(const std::function<bool()>& condition, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return condition();
        PumpEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TempConfig::TempConfig() {
    m_path = wxFileName::CreateTempFileName("skarvo-test");
    m_config =
        std::make_unique<wxFileConfig>(wxEmptyString, wxEmptyString, m_path, wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
}

TempConfig::~TempConfig() {
    m_config.reset();
    wxRemoveFile(m_path);
}

void TempConfig::Reload() {
    m_config->Flush();
    m_config =
        std::make_unique<wxFileConfig>(wxEmptyString, wxEmptyString, m_path, wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
}

void HostTest::SetUp() {
    Recorder().Reset();
    Recorder().SetConfig(&m_store.Config());
    Recorder().SetChartWindow(ParentFrame());
}

void HostTest::TearDown() {
    PumpEvents();
    Recorder().Reset();
}

} // namespace testing_support

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // ctest lists the cases before it runs them; the list needs no display.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    // Answers the plug-in from its very first call, as the host does for a plug-in it loads.
    ServiceRecorder services;
    recorder = &services;
    ServiceProvider::Install(&services);
    wxApp::SetInstance(new TestApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        fprintf(stderr, "cannot start wx: is there a display? run the suite under xvfb-run\n");
        return 2;
    }
    wxLog::SetActiveTarget(new wxLogStderr);
    wxSetAssertHandler(FailOnAssert);
    parentFrame = new wxFrame(nullptr, wxID_ANY, "Skarvo tests", wxPoint(0, 0), wxSize(200, 100));
    // The host runs its plug-ins inside its main loop; without an active loop the toolkit's own events (paints,
    // configure notifications) never reach the windows while the tests pump.
    wxGUIEventLoop loop;
    wxEventLoopActivator activeLoop(&loop);
    const int result = testing_support::SuiteStatus(RUN_ALL_TESTS());
    parentFrame->Destroy();
    testing_support::PumpEvents();
    wxTheApp->OnExit();
    wxEntryCleanup();
    ServiceProvider::Install(nullptr);
    return result;
}
