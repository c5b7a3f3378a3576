// SPDX-License-Identifier: GPL-2.0-or-later
// The repaint (scope, then the target pass) against the naive floor of the same wx calls written straight, for
// 0 to 5000 targets and the Harlingen harbour, at 300 x 300 and 800 x 800; one target symbol split into its steps;
// one tick of the stand-in host's clock with its tracker full.
// With --instructions the scenes run once each for callgrind (see ./x bench --callgrind); --kept-memory prints
// what the painters keep from one repaint to the next at 3000 targets.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <malloc.h>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/init.h>

#include "plugin/images/embedded_images.h"
#include "plugin/skarvo_pi.h"
#include "stand_in_services.h"
#include "support/harlingen_fixture.h"
#include "support/naive_repaint.h"
#include "targets/target_painter.h"
#include "targets/target_symbol.h"
#include "traffic/own_ship.h"
#include "traffic/target_tracker.h"
#include "traffic/traffic_scenario.h"
#include "window/radar_frame.h"
#include "window/range_table.h"

using testing_support::NaiveIcons;
using testing_support::NaiveRepaint;
using testing_support::NaiveScene;

namespace {

// The plug-in decodes its pictures while it is loaded; the PNG handler must be there first, as in the host.
struct PngHandlerFirst {
    PngHandlerFirst() { wxImage::AddHandler(new wxPNGHandler); }
} pngHandlerFirst __attribute__((init_priority(101)));

class BenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

constexpr int kSizes[] = {300, 800};
constexpr int kCounts[] = {0, 10, 100, 1000, 5000};
constexpr int kRangeIndex4Nm = 4;
constexpr int kRangeIndex32Nm = 8;
// The canvas the collision-avoidance scenes are drawn on.
constexpr int kCollisionSize = 800;

// Targets of every kind within 4 NM: class A, B, aids and base stations, the three alert states, turning either
// way, named and unknown. Courses at AIS resolution (a tenth of a degree) so that few share a turned icon.
std::vector<AisTargetSnapshot> Fleet(int count) {
    std::vector<AisTargetSnapshot> fleet;
    for (int i = 0; i < count; ++i) {
        AisTargetSnapshot t{};
        t.identity = 244000000 + i;
        t.targetClass = i % 4;
        t.alertState = i % 3;
        t.rangeNm = 0.1 + (i * 0.0371 - std::floor(i * 0.0371)) * 3.8;
        t.bearingDeg = 0.5 + (i * 137.508 - 359.0 * std::floor(i * 137.508 / 359.0));
        t.courseDeg = ((i * 2731) % 3600) / 10.0;
        t.speedKnots = (i % 5 == 0) ? 0.0 : 1.0 + i % 17;
        t.rateOfTurn = i % 6 == 0 ? 20 : (i % 6 == 1 ? -20 : (i % 6 == 2 ? -128 : 0));
        const std::string name = i % 9 == 0 ? "Unknown" : "VESSEL " + std::to_string(i) + "@@@ ";
        std::strncpy(t.nameText, name.c_str(), sizeof t.nameText - 1);
        fleet.push_back(t);
    }
    return fleet;
}

// The same fleet with every tenth target in alarm and none of the others: 100 alarms in 1000.
std::vector<AisTargetSnapshot> FleetWithTenthInAlarm(int count) {
    std::vector<AisTargetSnapshot> fleet = Fleet(count);
    for (std::size_t i = 0; i < fleet.size(); ++i)
        fleet[i].alertState =
            i % 10 == 0 ? kAlertDanger : (fleet[i].alertState == kAlertLost ? kAlertLost : kAlertNone);
    return fleet;
}

// The Harlingen harbour as the stand-in host reported it. Empty when the file is missing.
std::vector<AisTargetSnapshot> Harlingen() {
    return testing_support::HarlingenTargets(SKARVO_BENCH_DIR "/harlingen-2014-targets.txt");
}

NaiveIcons Icons() {
    return NaiveIcons{{TargetIconTable[0], TargetIconTable[1], TargetIconTable[2]}, BaseStationIcon};
}

// The host the plug-in runs on, and the records it hands out.
StandInServices host;
std::vector<AisTargetSnapshot> hostTargets;

// A real radar window, never shown, with its scope at one size and the host's list holding `targets`.
class Setup {
public:
    // `collisionAvoidance`: the closest approaches of the targets in alarm and the dangerous-target list on, the
    // most dangerous target selected.
    // `displayChoices`: relative vectors of the host's 6 minutes chosen in the window, past positions of 6 minutes
    // (kept, not yet drawn: the repaints follow each other within a second), the safe-distance ring, dangerous
    // targets marked and the stronger day contrast on.
    Setup(int size, std::vector<AisTargetSnapshot> targets, int rangeIndex, bool keepLabelsClear = false,
          bool collisionAvoidance = false, bool displayChoices = false)
        : m_plugin(static_cast<skarvo_pi*>(create_pi(nullptr))), m_bitmap(size, size, 24), m_dc(m_bitmap) {
        hostTargets = targets;
        if (displayChoices) {
            m_plugin->m_display.relativeVectors = true;
            m_plugin->m_display.vectorMinutes = 6;
            m_plugin->m_display.pastPositionMinutes = 6;
            m_plugin->m_display.safeDistanceNm = 0.5;
            m_plugin->m_display.dangerMarks = DisplaySettings::DangerMarks::Marked;
            m_plugin->m_display.strongDayContrast = true;
        }
        m_plugin->m_keepLabelsClear = keepLabelsClear;
        m_plugin->m_showCpaGeometry = collisionAvoidance;
        m_plugin->m_showDangerList = collisionAvoidance;
        m_frame = new RadarFrame();
        m_frame->Create(nullptr, m_plugin, wxID_ANY, "Radar", wxPoint(0, 0), wxSize(size, size));
        m_frame->m_timer->Stop();
        m_frame->m_northUpCheckBox->SetValue(true);
        m_frame->m_bearingLineCheckBox->SetValue(true);
        m_frame->m_bearingAngle = 45.0;
        m_frame->m_rangeComboBox->SetSelection(rangeIndex);
        // Own ship under way, as a host with a fix has it: every target drawn gets its closest approach worked
        // out. North up, so the picture does not depend on the course.
        PlugIn_Position_Fix fix{53.18, 5.43, 30.0, 8.0, 0.0, 0, 8};
        m_plugin->SetPositionFix(fix);
        m_geometry = ScopeGeometry::FromCanvasSize(wxSize(size, size));

        m_scene.canvas = wxSize(size, size);
        m_scene.background = m_frame->m_scopeBackground;
        m_scene.captionColour = m_frame->ScopeText().Caption();
        m_scene.lettersColour = m_frame->ScopeText().Letters();
        m_scene.northUp = true;
        m_scene.bearingLine = true;
        m_scene.bearingAngle = 45.0;
        m_scene.rangeNm = RangeTable::kRangesNm[rangeIndex];
        m_scene.showCog = m_plugin->GetShowCOGArrows();
        m_scene.cogMinutes = m_plugin->GetCogArrowMinutes();
        m_scene.showMoored = m_plugin->GetShowMooredTargets();
        m_scene.mooredMaxSpeed = m_plugin->GetMooredTargetMaxSpeed();
        m_scene.targets = std::move(targets);
        if (collisionAvoidance) {
            Repaint();
            m_frame->StepSelection(1);
        }
    }
    ~Setup() {
        m_dc.SelectObject(wxNullBitmap);
        m_frame->Destroy();
        wxTheApp->ProcessIdle();
        destroy_pi(m_plugin);
    }
    void Repaint() {
        m_frame->RenderScope(m_dc, m_geometry);
        m_frame->RenderTargets(m_dc, m_geometry);
        m_frame->RenderSelection(m_dc, m_geometry);
    }
    void Floor() { NaiveRepaint(m_dc, m_scene, Icons()); }

private:
    skarvo_pi* m_plugin;
    RadarFrame* m_frame = nullptr;
    wxBitmap m_bitmap;
    wxMemoryDC m_dc;
    ScopeGeometry m_geometry;
    NaiveScene m_scene;
};

void BM_Repaint(benchmark::State& state) {
    Setup setup(static_cast<int>(state.range(0)), Fleet(static_cast<int>(state.range(1))), kRangeIndex4Nm);
    for (auto _ : state)
        setup.Repaint();
}

void BM_Floor(benchmark::State& state) {
    Setup setup(static_cast<int>(state.range(0)), Fleet(static_cast<int>(state.range(1))), kRangeIndex4Nm);
    for (auto _ : state)
        setup.Floor();
}

void BM_HarlingenRepaint(benchmark::State& state) {
    const std::vector<AisTargetSnapshot> fleet = Harlingen();
    if (fleet.empty()) {
        state.SkipWithError("bench/harlingen-2014-targets.txt is missing");
        return;
    }
    Setup setup(static_cast<int>(state.range(0)), fleet, kRangeIndex32Nm);
    for (auto _ : state)
        setup.Repaint();
}

// The same with the labels kept clear of the targets: their places worked out before the drawing.
void BM_HarlingenRepaintClearLabels(benchmark::State& state) {
    const std::vector<AisTargetSnapshot> fleet = Harlingen();
    if (fleet.empty()) {
        state.SkipWithError("bench/harlingen-2014-targets.txt is missing");
        return;
    }
    Setup setup(static_cast<int>(state.range(0)), fleet, kRangeIndex32Nm, true);
    for (auto _ : state)
        setup.Repaint();
}

void BM_RepaintClearLabels(benchmark::State& state) {
    Setup setup(static_cast<int>(state.range(0)), Fleet(static_cast<int>(state.range(1))), kRangeIndex4Nm, true);
    for (auto _ : state)
        setup.Repaint();
}

// The closest approaches, the selection and the list on, against the same scene with them off.
void BM_RepaintCollision(benchmark::State& state) {
    Setup setup(static_cast<int>(state.range(0)), FleetWithTenthInAlarm(static_cast<int>(state.range(1))),
                kRangeIndex4Nm, false, state.range(2) != 0);
    for (auto _ : state)
        setup.Repaint();
}

void BM_HarlingenCollision(benchmark::State& state) {
    const std::vector<AisTargetSnapshot> fleet = Harlingen();
    if (fleet.empty()) {
        state.SkipWithError("bench/harlingen-2014-targets.txt is missing");
        return;
    }
    Setup setup(static_cast<int>(state.range(0)), fleet, kRangeIndex32Nm, false, state.range(1) != 0);
    for (auto _ : state)
        setup.Repaint();
}

// The display choices on, against the same scene with them off.
void BM_RepaintDisplay(benchmark::State& state) {
    Setup setup(static_cast<int>(state.range(0)), FleetWithTenthInAlarm(static_cast<int>(state.range(1))),
                kRangeIndex4Nm, false, false, state.range(2) != 0);
    for (auto _ : state)
        setup.Repaint();
}

void BM_HarlingenDisplay(benchmark::State& state) {
    const std::vector<AisTargetSnapshot> fleet = Harlingen();
    if (fleet.empty()) {
        state.SkipWithError("bench/harlingen-2014-targets.txt is missing");
        return;
    }
    Setup setup(static_cast<int>(state.range(0)), fleet, kRangeIndex32Nm, false, false, state.range(1) != 0);
    for (auto _ : state)
        setup.Repaint();
}

void BM_HarlingenFloor(benchmark::State& state) {
    const std::vector<AisTargetSnapshot> fleet = Harlingen();
    if (fleet.empty()) {
        state.SkipWithError("bench/harlingen-2014-targets.txt is missing");
        return;
    }
    Setup setup(static_cast<int>(state.range(0)), fleet, kRangeIndex32Nm);
    for (auto _ : state)
        setup.Floor();
}

void SizesAndCounts(benchmark::internal::Benchmark* b) {
    for (const int size : kSizes)
        for (const int count : kCounts)
            b->Args({size, count});
}

BENCHMARK(BM_Repaint)->Apply(SizesAndCounts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor)->Apply(SizesAndCounts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HarlingenRepaint)->Arg(300)->Arg(800)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HarlingenFloor)->Arg(300)->Arg(800)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HarlingenRepaintClearLabels)->Arg(300)->Arg(800)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintClearLabels)->Args({300, 1000})->Args({800, 1000})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintCollision)->Args({800, 1000, 0})->Args({800, 1000, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HarlingenCollision)->Args({800, 0})->Args({800, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintDisplay)->Args({800, 1000, 0})->Args({800, 1000, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HarlingenDisplay)->Args({800, 0})->Args({800, 1})->Unit(benchmark::kMillisecond);

// One target symbol, a turning class A target with a vector and a name, and the steps its drawing is made of.
struct SymbolSteps {
    wxBitmap bitmap{800, 800, 24};
    wxMemoryDC dc{bitmap};
    const wxPoint pivot{TargetIconTable[0]->GetWidth() / 2, TargetIconTable[0]->GetHeight() / 2};
    const double course = 0.7;
    SymbolSteps() {
        wxFont font = dc.GetFont();
        font.SetPointSize(8);
        dc.SetFont(font);
    }
};

void BM_SymbolDraw(benchmark::State& state) {
    SymbolSteps s;
    TargetSymbol symbol;
    symbol.SetCanvas(wxPoint(400, 400), 400);
    symbol.SetView(4.0, 0.0, true, 6);
    symbol.SetTarget(244000001, "VESSEL 1", 1.5, 60.0, 40.0, 9.0, 0, 1, 20);
    for (auto _ : state)
        symbol.Draw(s.dc);
}
void BM_StepLines(benchmark::State& state) {
    SymbolSteps s;
    for (auto _ : state) {
        s.dc.SetPen(wxPen(wxColour(255, 0, 0), 1, wxPENSTYLE_SOLID));
        s.dc.DrawLine(530, 200, 560, 160);
        s.dc.DrawLine(560, 160, 568, 166);
    }
}
void BM_StepRotate(benchmark::State& state) {
    SymbolSteps s;
    for (auto _ : state)
        benchmark::DoNotOptimize(TargetIconTable[1]->Rotate(-s.course, s.pivot, true));
}
void BM_StepBitmap(benchmark::State& state) {
    SymbolSteps s;
    const wxImage turned = TargetIconTable[1]->Rotate(-s.course, s.pivot, true);
    for (auto _ : state)
        benchmark::DoNotOptimize(wxBitmap(turned, -1));
}
void BM_StepDrawBitmap(benchmark::State& state) {
    SymbolSteps s;
    const wxBitmap icon(TargetIconTable[1]->Rotate(-s.course, s.pivot, true), -1);
    for (auto _ : state)
        s.dc.DrawBitmap(icon, 520, 190, false);
}
void BM_StepLabel(benchmark::State& state) {
    SymbolSteps s;
    const wxString name("VESSEL 1");
    for (auto _ : state) {
        wxFont font = s.dc.GetFont();
        font.SetPointSize(8);
        s.dc.SetFont(font);
        s.dc.DrawText(name, 540, 195);
    }
}
BENCHMARK(BM_SymbolDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepLines)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepRotate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepBitmap)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepDrawBitmap)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepLabel)->Unit(benchmark::kMicrosecond);

// Keeps the mean time per run of every benchmark, for the ratios printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> milliseconds;
    void ReportRuns(const std::vector<Run>& runs) override {
        // With repetitions the median stands for the benchmark.
        for (const Run& run : runs)
            if (!Failed(run, 0) && run.iterations > 0 &&
                (run.run_type == Run::RT_Iteration || run.aggregate_name == "median"))
                milliseconds[run.run_name.str()] = run.GetAdjustedRealTime() * ToMilliseconds(run.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }

private:
    // Google Benchmark 1.7 (Debian 12) says error_occurred, later ones skipped: the first that the run has.
    template <typename R> static auto Failed(const R& run, int) -> decltype(bool(run.error_occurred)) {
        return run.error_occurred;
    }
    template <typename R> static bool Failed(const R& run, long) { return run.skipped != 0; }
    static double ToMilliseconds(benchmark::TimeUnit unit) {
        switch (unit) {
        case benchmark::kNanosecond:
            return 1e-6;
        case benchmark::kMicrosecond:
            return 1e-3;
        case benchmark::kSecond:
            return 1e3;
        default:
            return 1.0;
        }
    }
};

// The summary both modes print: repaint/floor per count, cost per target and how the cost grows with the count.
void PrintRatios(const std::map<std::string, double>& cost, const char* unit) {
    const auto find = [&](const std::string& name) {
        const auto it = cost.find(name);
        return it != cost.end() ? it->second : NAN;
    };
    std::printf("\n%-10s %6s %14s %14s %8s\n", "canvas", "N", "repaint", "floor", "ratio");
    for (const int size : kSizes) {
        for (const int count : kCounts) {
            const std::string args = "/" + std::to_string(size) + "/" + std::to_string(count);
            const double repaint = find("BM_Repaint" + args), floor = find("BM_Floor" + args);
            std::printf("%4dx%-5d %6d %14.4g %14.4g %8.3f\n", size, size, count, repaint, floor, repaint / floor);
        }
        const std::string args = "/" + std::to_string(size) + "/";
        const double repaint = find("BM_HarlingenRepaint/" + std::to_string(size));
        const double floor = find("BM_HarlingenFloor/" + std::to_string(size));
        std::printf("%4dx%-5d %6s %14.4g %14.4g %8.3f\n", size, size, "harbr", repaint, floor, repaint / floor);
        const double clear = find("BM_HarlingenRepaintClearLabels/" + std::to_string(size));
        std::printf("%4dx%-5d %6s %14.4g %14.4g %8.3f  labels kept clear\n", size, size, "harbr", clear, floor,
                    clear / floor);
        const double repaint4 = find("BM_Harlingen4NmRepaint/" + std::to_string(size));
        const double floor4 = find("BM_Harlingen4NmFloor/" + std::to_string(size));
        if (!std::isnan(repaint4))
            std::printf("%4dx%-5d %6s %14.4g %14.4g %8.3f\n", size, size, "harb4", repaint4, floor4, repaint4 / floor4);
        const double r100 = find("BM_Repaint" + args + "100"), r1000 = find("BM_Repaint" + args + "1000");
        const double c1000 = find("BM_RepaintClearLabels" + args + "1000");
        std::printf("%4dx%-5d %6d %14.4g %14.4g %8.3f  labels kept clear\n", size, size, 1000, c1000,
                    find("BM_Floor" + args + "1000"), c1000 / find("BM_Floor" + args + "1000"));
        const double avoidOff = find("BM_RepaintCollision" + args + "1000/0");
        const double avoidOn = find("BM_RepaintCollision" + args + "1000/1");
        if (!std::isnan(avoidOn))
            std::printf("%4dx%-5d %6d %14.4g %14.4g %8.3f  closest approaches and list on / off (100 in alarm)\n", size,
                        size, 1000, avoidOn, avoidOff, avoidOn / avoidOff);
        const double harbourOff = find("BM_HarlingenCollision/" + std::to_string(size) + "/0");
        const double harbourOn = find("BM_HarlingenCollision/" + std::to_string(size) + "/1");
        if (!std::isnan(harbourOn))
            std::printf("%4dx%-5d %6s %14.4g %14.4g %8.3f  closest approaches and list on / off\n", size, size, "harbr",
                        harbourOn, harbourOff, harbourOn / harbourOff);
        const double displayOff = find("BM_RepaintDisplay" + args + "1000/0");
        const double displayOn = find("BM_RepaintDisplay" + args + "1000/1");
        if (!std::isnan(displayOn))
            std::printf("%4dx%-5d %6d %14.4g %14.4g %8.3f  display choices on / off (100 in alarm)\n", size, size, 1000,
                        displayOn, displayOff, displayOn / displayOff);
        const double harbourDisplayOff = find("BM_HarlingenDisplay/" + std::to_string(size) + "/0");
        const double harbourDisplayOn = find("BM_HarlingenDisplay/" + std::to_string(size) + "/1");
        if (!std::isnan(harbourDisplayOn))
            std::printf("%4dx%-5d %6s %14.4g %14.4g %8.3f  display choices on / off\n", size, size, "harbr",
                        harbourDisplayOn, harbourDisplayOff, harbourDisplayOn / harbourDisplayOff);
        const double f100 = find("BM_Floor" + args + "100"), f1000 = find("BM_Floor" + args + "1000");
        std::printf("%4dx%-5d cost per target (100..1000): repaint %.4g %s, floor %.4g %s; "
                    "cost(1000)/cost(100): repaint %.2f, floor %.2f\n",
                    size, size, (r1000 - r100) / 900.0, unit, (f1000 - f100) / 900.0, unit, r1000 / r100, f1000 / f100);
    }
}

} // namespace

// callgrind collects only inside this function and dumps after each call (see ./x bench --callgrind), so each
// dump holds exactly one scene's instructions.
extern "C" __attribute__((noinline)) void skarvo_bench_measured(void (*run)(void*), void* what) {
    run(what);
}

namespace {

// Each scene once inside the measured function, in the order the names are printed; small scenes first run once
// unmeasured, so that what a first drawing sets up (fonts, the DC's context) is not counted. 5000 targets take
// too long under callgrind and are left to the timed run.
int RunForInstructions() {
    constexpr int kMaxCounted = 1000;
    constexpr int kMaxWarmed = 100;
    std::vector<std::string> names;
    const auto measure = [&](const std::string& name, Setup& setup, bool repaint, int count) {
        // A repaint follows another that showed the same, as the window's timer has it: what the one before
        // kept counts, its making does not. Twice: the first leaves the DC's text colour for the second, and the
        // window paints on a fresh DC each time.
        if (repaint) {
            setup.Repaint();
            setup.Repaint();
        } else if (count <= kMaxWarmed)
            setup.Floor();
        skarvo_bench_measured(
            repaint ? +[](void* s) { static_cast<Setup*>(s)->Repaint(); }
                    : +[](void* s) { static_cast<Setup*>(s)->Floor(); },
            &setup);
        names.push_back(name);
    };
    const std::vector<AisTargetSnapshot> harbour = Harlingen();
    for (const int size : kSizes) {
        for (const int count : kCounts) {
            if (count > kMaxCounted)
                continue;
            const std::string args = "/" + std::to_string(size) + "/" + std::to_string(count);
            Setup setup(size, Fleet(count), kRangeIndex4Nm);
            measure("BM_Repaint" + args, setup, true, count);
            measure("BM_Floor" + args, setup, false, count);
            if (count == kMaxCounted) {
                Setup clear(size, Fleet(count), kRangeIndex4Nm, true);
                measure("BM_RepaintClearLabels" + args, clear, true, count);
            }
            if (count == kMaxCounted && size == kCollisionSize) {
                Setup off(size, FleetWithTenthInAlarm(count), kRangeIndex4Nm, false, false);
                measure("BM_RepaintCollision" + args + "/0", off, true, count);
                Setup on(size, FleetWithTenthInAlarm(count), kRangeIndex4Nm, false, true);
                measure("BM_RepaintCollision" + args + "/1", on, true, count);
                Setup plain(size, FleetWithTenthInAlarm(count), kRangeIndex4Nm, false, false, false);
                measure("BM_RepaintDisplay" + args + "/0", plain, true, count);
                Setup chosen(size, FleetWithTenthInAlarm(count), kRangeIndex4Nm, false, false, true);
                measure("BM_RepaintDisplay" + args + "/1", chosen, true, count);
            }
        }
        if (!harbour.empty()) {
            const int count = static_cast<int>(harbour.size());
            Setup setup(size, harbour, kRangeIndex32Nm);
            measure("BM_HarlingenRepaint/" + std::to_string(size), setup, true, count);
            measure("BM_HarlingenFloor/" + std::to_string(size), setup, false, count);
            Setup clear(size, harbour, kRangeIndex32Nm, true);
            measure("BM_HarlingenRepaintClearLabels/" + std::to_string(size), clear, true, count);
            if (size == kCollisionSize) {
                Setup off(size, harbour, kRangeIndex32Nm, false, false);
                measure("BM_HarlingenCollision/" + std::to_string(size) + "/0", off, true, count);
                Setup on(size, harbour, kRangeIndex32Nm, false, true);
                measure("BM_HarlingenCollision/" + std::to_string(size) + "/1", on, true, count);
                Setup plain(size, harbour, kRangeIndex32Nm, false, false, false);
                measure("BM_HarlingenDisplay/" + std::to_string(size) + "/0", plain, true, count);
                Setup chosen(size, harbour, kRangeIndex32Nm, false, false, true);
                measure("BM_HarlingenDisplay/" + std::to_string(size) + "/1", chosen, true, count);
            }
            Setup atDefault(size, harbour, kRangeIndex4Nm);
            measure("BM_Harlingen4NmRepaint/" + std::to_string(size), atDefault, true, count);
            measure("BM_Harlingen4NmFloor/" + std::to_string(size), atDefault, false, count);
        }
    }
    for (const std::string& name : names)
        std::printf("scene %s\n", name.c_str());
    return 0;
}

// What the target painter keeps after two passes over 3000 targets (as many as the host tracks) at 800 x 800, and
// the heap it holds for them, and what the scope keeps.
int PrintKeptMemory() {
    constexpr int kTracked = 3000;
    constexpr int kSide = 800;
    std::vector<AisTargetSnapshot> fleet = Fleet(kTracked);
    AisTargetArray array;
    for (AisTargetSnapshot& target : fleet)
        array.Add(&target);
    TargetView view;
    view.geometry = ScopeGeometry::FromCanvasSize(wxSize(kSide, kSide));
    view.rangeNm = RangeTable::kRangesNm[kRangeIndex4Nm];
    wxBitmap bitmap(kSide, kSide, 24);
    wxMemoryDC dc(bitmap);
    // Once unmeasured, so that the fonts and the DC's context are not counted.
    TargetPainter().Draw(dc, view, array);
    const std::size_t before = mallinfo2().uordblks;
    TargetPainter painter;
    painter.Draw(dc, view, array);
    painter.Draw(dc, view, array);
    const std::size_t after = mallinfo2().uordblks;
    std::printf("kept after two passes over %d targets at %d x %d: %zu turned pictures (%zu bytes of pixels), %zu "
                "label layouts; heap held: %.2f MB; the scope's picture: %.2f MB\n",
                kTracked, kSide, kSide, painter.Icons().Count(), painter.Icons().PixelBytes(), painter.Labels().Count(),
                static_cast<double>(after - before) / 1e6, 4.0 * kSide * kSide / 1e6);
    return 0;
}

// What the host does every 250 ms of its clock (the live traffic's period; the built-in traffic's is longer) with
// as many built-in targets as its tracker keeps: move the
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
    int status = 0;
    if (argc > 1 && std::strcmp(argv[1], "--instructions") == 0) {
        status = RunForInstructions();
    } else if (argc > 1 && std::strcmp(argv[1], "--kept-memory") == 0) {
        status = PrintKeptMemory();
    } else if (argc > 1 && std::strcmp(argv[1], "--ratios") == 0) {
        // Instruction counts per scene, one "name count" a line on standard input, from the callgrind dumps.
        std::map<std::string, double> counts;
        char name[256];
        double count = 0;
        while (std::scanf("%255s %lf", name, &count) == 2)
            counts[name] = count / 1e6;
        PrintRatios(counts, "M instructions");
    } else {
        benchmark::Initialize(&argc, argv);
        RatioReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        PrintRatios(reporter.milliseconds, "ms");
        benchmark::Shutdown();
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    ServiceProvider::Install(nullptr);
    return status;
}
