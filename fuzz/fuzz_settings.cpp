// SPDX-License-Identifier: GPL-2.0-or-later
// Fuzz target: bytes as the host's settings file; the host reads it, the plug-in starts on it, opens its window
// from the toolbar, repaints, closes (saving) and shuts down, the host saves it; what the plug-in loaded and saved
// must make a usable window, and what the host saved must read back without a complaint.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <unistd.h>

#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/ffile.h>
#include <wx/fileconf.h>

#include "fuzz_toolkit.h"
#include "plugin/skarvo_pi.h"
#include "settings/host_settings.h"
#include "window/canvas.h"
#include "window/radar_frame.h"
#include "window/range_table.h"

namespace {

wxSize largestDisplay;
// The file the host reads and saves, in a folder of this process's own.
std::string settingsFile;

void Require(bool condition, const char* what) {
    if (condition)
        return;
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

// A few targets so that the repaint runs the pass with the loaded AIS settings.
void AddTargets() {
    AisTargetSnapshot moving{};
    moving.identity = 244000001;
    moving.speedKnots = 12.0;
    moving.courseDeg = 80.0;
    moving.rateOfTurn = 5;
    moving.rangeNm = 1.5;
    moving.bearingDeg = 30.0;
    AisTargetSnapshot moored = moving;
    moored.identity = 244000002;
    moored.speedKnots = 0.0;
    moored.bearingDeg = 200.0;
    fuzz_support::Targets() = {moving, moored};
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz_support::StartToolkit(argc, argv);
    char folder[] = "/tmp/skarvo-fuzz-settings-XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        std::perror("mkdtemp");
        std::exit(2);
    }
    settingsFile = std::string(folder) + "/skarvo-host.ini";
    largestDisplay = wxSize(0, 0);
    for (unsigned i = 0; i < wxDisplay::GetCount(); ++i)
        largestDisplay.IncTo(wxDisplay(i).GetGeometry().GetSize());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        wxFFile file(settingsFile, "wb");
        Require(file.IsOpened() && file.Write(data, size) == size && file.Close(), "settings file written");
    }
    // Whatever the toolkit would complain of must have been found by the host's own screening first, in its
    // own words: the toolkit's would be a log box or an assertion.
    auto settings = std::make_unique<HostSettings>(settingsFile);
    Require(settings->Refusal().empty() || size > HostSettings::kLargestFileBytes, "refused");
    Require(settings->Problem() != _("it is not a settings file of NAME=VALUE lines"), "host's screening");
    fuzz_support::ResetServices();
    fuzz_support::Services().SetConfig(&settings->Config());
    AddTargets();

    auto* const plugin = static_cast<skarvo_pi*>(create_pi(nullptr));
    plugin->Init();
    Require(plugin->m_frameWidth >= 1 && plugin->m_frameWidth <= largestDisplay.GetWidth(), "loaded width");
    Require(plugin->m_frameHeight >= 1 && plugin->m_frameHeight <= largestDisplay.GetHeight(), "loaded height");
    Require(RangeTable::Contains(plugin->m_rangeIndex), "loaded range index");
    const int minutes = plugin->GetCogArrowMinutes();
    Require(minutes >= 0 && minutes <= 24 * 60, "course vector minutes");
    const double mooredMax = plugin->GetMooredTargetMaxSpeed();
    Require(std::isfinite(mooredMax) && mooredMax >= 0, "moored speed limit");

    // The toolbar tool exists only when the settings show it; the host then calls the callback anyway.
    plugin->OnToolbarToolCallback(plugin->m_toolId);
    RadarFrame* const frame = plugin->m_radarFrame;
    Require(frame != nullptr, "window opened");
    frame->m_timer->Stop();
    {
        const wxSize canvasSize = frame->m_canvas->GetSize();
        wxBitmap bitmap(wxSize(std::max(canvasSize.GetWidth(), 1), std::max(canvasSize.GetHeight(), 1)));
        wxMemoryDC dc(bitmap);
        frame->Render(dc);
    }
    frame->m_canvas->Refresh();
    frame->m_canvas->Update();
    plugin->OnToolbarToolCallback(plugin->m_toolId);
    fuzz_support::PumpEvents();
    Require(plugin->m_radarFrame == nullptr, "window closed");

    // What the close saved loads back unchanged: the store heals rather than keeping a bad value.
    const int savedWidth = plugin->m_frameWidth;
    const int savedRange = plugin->m_rangeIndex;
    plugin->LoadConfig();
    Require(plugin->m_frameWidth == savedWidth || savedWidth < 1, "saved width reloads");
    Require(plugin->m_rangeIndex == savedRange, "saved range reloads");

    plugin->DeInit();
    destroy_pi(plugin);
    fuzz_support::PumpEvents();
    fuzz_support::ResetServices();

    // The host saves what the plug-in left, and the next start reads it as cleanly.
    wxString error;
    Require(settings->Save(&error), "host's save");
    const bool written = settings->Writable();
    settings.reset();
    if (written) {
        const HostSettings again(settingsFile);
        Require(again.Problem().empty() && again.Refusal().empty(), "saved settings read back");
    }
    return 0;
}
