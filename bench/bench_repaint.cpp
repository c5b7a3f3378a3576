// SPDX-License-Identifier: GPL-2.0-or-later
// One complete repaint (scope, then the target pass) into a memory DC, for 10, 100 and 1000 host targets; and one
// tick of the stand-in host's clock with its tracker full.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/init.h>

#include "own_ship.h"
#include "plugin/skarvo_pi.h"
#include "stand_in_services.h"
#include "target_tracker.h"
#include "traffic_scenario.h"
#include "window/radar_frame.h"

namespace {

// The plug-in decodes its pictures while it is loaded; the PNG handler must be there first, as in the host.
struct PngHandlerFirst {
    PngHandlerFirst() { wxImage::AddHandler(new wxPNGHandler); }
} pngHandlerFirst __attribute__((init_priority(101)));

class BenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

// The host the plug-in runs on, and the records it hands out.
StandInServices host;
std::vector<AisTargetSnapshot> hostTargets;

// Targets spread over the scope at 4 NM, under way, every state, some turning.
void FillTargets(int count) {
    hostTargets.clear();
    for (int i = 0; i < count; ++i) {
        AisTargetSnapshot t{};
        t.identity = 257000000 + i;
        t.alertState = i % 3;
        t.targetClass = i % 7 == 0 ? 3 : 0;
        t.rangeNm = 0.2 + (i % 50) * 0.1;
        t.bearingDeg = 1.0 + (i * 37) % 359;
        t.courseDeg = (i * 53) % 360;
        t.speedKnots = 2.0 + i % 15;
        t.rateOfTurn = i % 4 == 0 ? 10 : 0;
        const std::string name = "VESSEL " + std::to_string(i) + "@@@";
        std::strncpy(t.nameText, name.c_str(), sizeof t.nameText - 1);
        hostTargets.push_back(t);
    }
}

void BM_Repaint(benchmark::State& state) {
    FillTargets(static_cast<int>(state.range(0)));
    auto* const plugin = static_cast<skarvo_pi*>(create_pi(nullptr));
    auto* const frame = new RadarFrame();
    if (!frame->Create(nullptr, plugin, wxID_ANY, "Radar", wxPoint(0, 0), wxSize(640, 481))) {
        state.SkipWithError("no window");
        return;
    }
    frame->m_timer->Stop();
    frame->m_northUpCheckBox->SetValue(true);
    frame->m_bearingLineCheckBox->SetValue(true);
    frame->m_bearingAngle = 45.0;
    const ScopeGeometry geometry = ScopeGeometry::FromCanvasSize(wxSize(640, 481));
    wxBitmap bitmap(640, 481, 24);
    wxMemoryDC dc(bitmap);
    for (auto _ : state) {
        frame->RenderScope(dc, geometry);
        frame->RenderTargets(dc, geometry);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    dc.SelectObject(wxNullBitmap);
    frame->Destroy();
    wxTheApp->ProcessIdle();
    destroy_pi(plugin);
}
BENCHMARK(BM_Repaint)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// What the host does every 250 ms of its clock with as many built-in targets as its tracker keeps: move the
// traffic on, compute the records, let the plug-in fetch the whole list once for every sentence it is sent, and
// repaint the radar window once. It must take well under the clock's period for the host to keep up.
void BM_HostTickAtTrackerCap(benchmark::State& state) {
    constexpr double kTickSeconds = 0.25;
    OwnShip own;
    TargetTracker tracker;
    TrafficScenario scenario(static_cast<int>(kMaxTrackedTargets));
    double now = 0.0;
    scenario.Start(now, own, tracker);
    // A minute on, the staggered first reports are over and the sentences come at their steady rate.
    constexpr double kSettleSeconds = 60.0;
    while (now < kSettleSeconds) {
        now += kTickSeconds;
        scenario.Advance(now, own, tracker);
    }
    auto* const plugin = static_cast<skarvo_pi*>(create_pi(nullptr));
    auto* const frame = new RadarFrame();
    if (!frame->Create(nullptr, plugin, wxID_ANY, "Radar", wxPoint(0, 0), wxSize(640, 481))) {
        state.SkipWithError("no window");
        return;
    }
    frame->m_timer->Stop();
    const ScopeGeometry geometry = ScopeGeometry::FromCanvasSize(wxSize(640, 481));
    wxBitmap bitmap(640, 481, 24);
    wxMemoryDC dc(bitmap);
    std::size_t sentences = 0;
    for (auto _ : state) {
        now += kTickSeconds;
        const std::vector<int> reported = scenario.Advance(now, own, tracker);
        hostTargets = tracker.Snapshots(now);
        for (std::size_t i = 0; i < reported.size(); ++i)
            benchmark::DoNotOptimize(plugin->RefreshTargetArray());
        sentences += reported.size();
        frame->RenderScope(dc, geometry);
        frame->RenderTargets(dc, geometry);
    }
    state.counters["targets"] = static_cast<double>(tracker.Targets().size());
    state.counters["sentences_per_tick"] = static_cast<double>(sentences) / static_cast<double>(state.iterations());
    dc.SelectObject(wxNullBitmap);
    frame->Destroy();
    wxTheApp->ProcessIdle();
    destroy_pi(plugin);
}
BENCHMARK(BM_HostTickAtTrackerCap)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    wxApp::SetInstance(new BenchApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "cannot start wx: is there a display? run under xvfb-run\n");
        return 2;
    }
    host.SetTargetSource([] { return &hostTargets; });
    ServiceProvider::Install(&host);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxTheApp->OnExit();
    wxEntryCleanup();
    ServiceProvider::Install(nullptr);
    return 0;
}
