// SPDX-License-Identifier: GPL-2.0-or-later
// Fuzz target: bytes become a sequence of presses, drags and releases on the scope, window and canvas sizes from
// 0 x 0 to huge, range selections (valid, none, typed text), orientation and bearing line switches and repaints,
// on a radar window opened from the toolbar and closed again for every input.
#include <cmath>
#include <memory>

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/fileconf.h>
#include <wx/sstream.h>

#include "fuzz_toolkit.h"
#include "plugin/skarvo_pi.h"
#include "window/canvas.h"
#include "window/radar_frame.h"

namespace {

// Sizes that have broken windows before, besides the small ones taken from the bytes directly.
const int kSpecialSides[] = {0, 1, 2, 3, 21, 65535, 32767, 32768, 100000, 1 << 24, 0x7fffffff, -1, -100000};
// Far pointer positions, besides those near the canvas.
const int kSpecialCoordinates[] = {0, -1, 0x7fffffff, -0x7fffffff - 1, 1 << 30, -(1 << 30), 65535};
constexpr std::size_t kMaxSteps = 48;

std::unique_ptr<wxFileConfig> store;
skarvo_pi* plugin = nullptr;

enum Step : std::uint8_t {
    kPress,
    kDrag,
    kRelease,
    kBearingLine,
    kNorthUp,
    kRangeItem,
    kRangeText,
    kFrameSize,
    kCanvasSize,
    kRepaint,
    kOwnCourse,
    kMove,
    kStepCount
};

// A side or coordinate from the table of special values when the flag is set, else from the raw bytes.
int Side(bool special, std::int16_t raw) {
    if (special)
        return kSpecialSides[static_cast<std::uint16_t>(raw) % std::size(kSpecialSides)];
    return raw & 0x0fff;
}

int Coordinate(bool special, std::int16_t raw) {
    if (special)
        return kSpecialCoordinates[static_cast<std::uint16_t>(raw) % std::size(kSpecialCoordinates)];
    return raw;
}

void SendMouse(Canvas* canvas, wxEventType type, const wxPoint& point, bool leftDown) {
    wxMouseEvent event(type);
    event.SetEventObject(canvas);
    event.SetId(canvas->GetId());
    event.SetPosition(point);
    event.SetLeftDown(leftDown);
    canvas->GetEventHandler()->ProcessEvent(event);
}

void SendCommand(wxWindow* control, wxEventType type, int selection) {
    wxCommandEvent event(type, control->GetId());
    event.SetEventObject(control);
    event.SetInt(selection);
    control->GetEventHandler()->ProcessEvent(event);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz_support::StartToolkit(argc, argv);
    wxStringInputStream empty(wxEmptyString);
    store = std::make_unique<wxFileConfig>(empty);
    fuzz_support::Services().SetConfig(store.get());
    AisTargetSnapshot target{};
    target.identity = 244000003;
    target.speedKnots = 9.0;
    target.courseDeg = 300.0;
    target.rangeNm = 0.9;
    target.bearingDeg = 120.0;
    // One copy, not a list of one: GCC 14 under the sanitizers takes a list's copy for a read past its end.
    fuzz_support::Targets().assign(1, target);
    plugin = static_cast<skarvo_pi*>(create_pi(nullptr));
    plugin->Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    plugin->m_frameX = 50;
    plugin->m_frameY = 170;
    plugin->m_frameWidth = 300;
    plugin->m_frameHeight = 300;
    plugin->m_northUp = false;
    plugin->m_ownCourse = 0.0;
    plugin->OnToolbarToolCallback(plugin->m_toolId);
    RadarFrame* const frame = plugin->m_radarFrame;
    frame->m_timer->Stop();
    Canvas* const canvas = frame->m_canvas;

    fuzz_support::ByteReader bytes(data, size);
    bool leftDown = false;
    for (std::size_t step = 0; step < kMaxSteps && !bytes.Empty(); ++step) {
        const auto kind = bytes.Take<std::uint8_t>();
        const auto choice = bytes.Take<std::uint8_t>();
        const auto a = bytes.Take<std::int16_t>();
        const auto b = bytes.Take<std::int16_t>();
        switch (kind % kStepCount) {
        case kPress:
            leftDown = true;
            SendMouse(canvas, wxEVT_LEFT_DOWN, wxPoint(Coordinate(choice & 0x40, a), Coordinate(choice & 0x80, b)),
                      true);
            break;
        case kDrag:
            SendMouse(canvas, wxEVT_MOTION, wxPoint(Coordinate(choice & 0x40, a), Coordinate(choice & 0x80, b)),
                      leftDown || (choice & 1));
            break;
        case kRelease:
            leftDown = false;
            SendMouse(canvas, wxEVT_LEFT_UP, wxPoint(Coordinate(choice & 0x40, a), Coordinate(choice & 0x80, b)),
                      false);
            break;
        case kBearingLine:
            frame->m_bearingLineCheckBox->SetValue(!frame->m_bearingLineCheckBox->GetValue());
            SendCommand(frame->m_bearingLineCheckBox, wxEVT_CHECKBOX, frame->m_bearingLineCheckBox->GetValue());
            break;
        case kNorthUp:
            frame->m_northUpCheckBox->SetValue(!frame->m_northUpCheckBox->GetValue());
            SendCommand(frame->m_northUpCheckBox, wxEVT_CHECKBOX, frame->m_northUpCheckBox->GetValue());
            break;
        case kRangeItem: {
            // -1 and 9 and beyond: no selection, or one the table does not hold.
            const int item = static_cast<int>(choice % 12) - 1;
            frame->m_rangeComboBox->SetSelection(item >= 0 && item < 9 ? item : wxNOT_FOUND);
            SendCommand(frame->m_rangeComboBox, wxEVT_COMBOBOX, item);
            break;
        }
        case kRangeText:
            frame->m_rangeComboBox->SetValue(wxString::Format("%d", static_cast<int>(a)));
            SendCommand(frame->m_rangeComboBox, wxEVT_TEXT, wxNOT_FOUND);
            break;
        case kFrameSize:
            frame->SetSize(Side(choice & 0x40, a), Side(choice & 0x80, b));
            break;
        case kCanvasSize:
            canvas->SetSize(Side(choice & 0x40, a), Side(choice & 0x80, b));
            break;
        case kRepaint: {
            canvas->Refresh();
            canvas->Update();
            const wxSize drawn(std::clamp(canvas->GetSize().GetWidth(), 1, 2000),
                               std::clamp(canvas->GetSize().GetHeight(), 1, 2000));
            wxBitmap bitmap(drawn);
            wxMemoryDC dc(bitmap);
            frame->Render(dc);
            break;
        }
        case kOwnCourse:
            plugin->m_ownCourse = (choice & 1) ? a / 10.0 : std::ldexp(static_cast<double>(a), b % 1100);
            break;
        case kMove:
            frame->Move(Coordinate(choice & 0x40, a), Coordinate(choice & 0x80, b));
            break;
        default: // none: the remainder is always one of the steps
            break;
        }
        if (choice & 0x20)
            fuzz_support::PumpEvents();
    }
    fuzz_support::PumpEvents();
    plugin->OnToolbarToolCallback(plugin->m_toolId);
    fuzz_support::PumpEvents();
    return 0;
}
