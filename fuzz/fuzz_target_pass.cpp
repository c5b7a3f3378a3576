// SPDX-License-Identifier: GPL-2.0-or-later
// Fuzz target: bytes become the host's AIS display settings, the window's controls, own ship's motion and raw
// target records, drawn by a real radar window onto a memory bitmap and onto its own canvas.
#include <cmath>
#include <memory>
#include <vector>

#include <wx/dcmemory.h>
#include <wx/fileconf.h>
#include <wx/sstream.h>

#include "fuzz_toolkit.h"
#include "plugin/skarvo_pi.h"
#include "window/canvas.h"
#include "window/radar_frame.h"

namespace {

// A list longer than this adds nothing the first records do not already exercise, and slows every run.
constexpr std::size_t kMaxTargets = 64;
// The canvas sizes drawn on: tiny, the default, wide and tall.
const wxSize kCanvasSizes[] = {wxSize(1, 1), wxSize(300, 300), wxSize(640, 200), wxSize(90, 500)};

std::unique_ptr<wxFileConfig> store;
skarvo_pi* plugin = nullptr;
RadarFrame* frame = nullptr;

// The host writes its doubles as text; a raw bit pattern also gives NaN, infinities and huge values.
wxString DoubleText(double value) {
    return wxString::FromCDouble(value);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz_support::StartToolkit(argc, argv);
    wxStringInputStream empty(wxEmptyString);
    store = std::make_unique<wxFileConfig>(empty);
    fuzz_support::Services().SetConfig(store.get());
    plugin = static_cast<skarvo_pi*>(create_pi(nullptr));
    plugin->Init();
    plugin->OnToolbarToolCallback(plugin->m_toolId);
    frame = plugin->m_radarFrame;
    frame->m_timer->Stop();
    fuzz_support::PumpEvents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::ByteReader bytes(data, size);
    const auto flags = bytes.Take<std::uint8_t>();
    const auto rangeChoice = bytes.Take<std::uint8_t>();
    const auto canvasChoice = bytes.Take<std::uint8_t>();
    const auto cogMinutes = bytes.Take<std::int64_t>();
    const auto mooredMaxSpeed = bytes.Take<double>();
    const auto ownCourse = bytes.Take<double>();

    store->SetPath("/Settings/AIS");
    store->Write("bShowMooredTargets", (flags & 1) != 0);
    store->Write("bShowCOGArrows", (flags & 2) != 0);
    // Now and then the raw bytes as the stored text of a key, hand-edited files being what they are.
    store->Write("CogArrowMinutes", wxString::Format("%lld", static_cast<long long>(cogMinutes)));
    store->Write("MooredTargetMaxSpeedKnots", DoubleText(mooredMaxSpeed));
    if (flags & 0x40)
        store->Write("MooredTargetMaxSpeedKnots",
                     wxString::From8BitData(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 12)));
    store->SetPath("/");
    frame->m_northUpCheckBox->SetValue((flags & 4) != 0);
    frame->m_bearingLineCheckBox->SetValue((flags & 8) != 0);
    // 0 to 8 select a range; anything else leaves the selector without a selection, as typed text does.
    frame->m_rangeComboBox->SetSelection(rangeChoice % 10 < 9 ? rangeChoice % 10 : wxNOT_FOUND);
    plugin->m_ownCourse = ownCourse;
    // Own ship's marks, and a fix behind the closest approaches of the details; its speed the moored limit's bits.
    plugin->m_showOwnHeading = (flags & 0x80) != 0;
    plugin->m_fixReceived = true;
    plugin->m_fixValue3 = mooredMaxSpeed;
    frame->m_bearingAngle = (flags & 0x10) != 0 ? ownCourse : 45.0;
    // The range's spare bits: labels kept clear, and the colour scheme (day, dusk, night).
    plugin->m_keepLabelsClear = (rangeChoice / 10) % 2 != 0;
    constexpr PI_ColorScheme kSchemes[] = {PI_GLOBAL_COLOR_SCHEME_DAY, PI_GLOBAL_COLOR_SCHEME_DUSK,
                                           PI_GLOBAL_COLOR_SCHEME_NIGHT};
    const PI_ColorScheme scheme = kSchemes[(rangeChoice / 20) % std::size(kSchemes)];
    if (scheme != frame->m_colorScheme)
        frame->SetColorScheme(scheme);

    std::vector<AisTargetSnapshot>& targets = fuzz_support::Targets();
    targets.clear();
    while (bytes.Remaining() > 0 && targets.size() < kMaxTargets)
        targets.push_back(bytes.Take<AisTargetSnapshot>());

    const wxSize canvasSize = kCanvasSizes[canvasChoice % std::size(kCanvasSizes)];
    wxBitmap bitmap(canvasSize);
    {
        wxMemoryDC dc(bitmap);
        frame->m_canvas->SetSize(canvasSize);
        frame->Render(dc);
    }
    if (flags & 0x20) {
        frame->m_canvas->Refresh();
        frame->m_canvas->Update();
    }
    fuzz_support::PumpEvents();
    return 0;
}
