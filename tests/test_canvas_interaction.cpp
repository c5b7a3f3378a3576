// SPDX-License-Identifier: GPL-2.0-or-later
// The canvas's interactions beside the bearing drag: target details under the pointer, range by wheel and keys,
// bearing line by keys, and the focus; through a real window, with the pointer and keys of the X server where the
// toolkit's simulator reaches them.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/tooltip.h>
#include <wx/uiaction.h>

#include <gtk/gtk.h>

#include "plugin/skarvo_pi.h"
#include "support/radar_window_test.h"
#include "support/sample_fleet.h"
#include "support/test_app.h"
#include "targets/target_details_text.h"
#include "targets/target_hit_list.h"
#include "window/canvas.h"
#include "window/radar_frame.h"
#include "window/range_table.h"

using testing_support::FleetTarget;
using testing_support::FlushRepaints;
using testing_support::PumpEvents;
using testing_support::RadarWindowTest;
using testing_support::WaitFor;

namespace {

// Checks the target details text, the hit list and the canvas of a real radar window. The first
// tests build entries by hand and compare text or order; those on CanvasInteractionTest open a
// window, act on it by X pointer, keyboard or hand-made events, and compare range index, bearing
// angle, tooltip and picture. The fixture's paint counter links the steps: a test changes
// something, waits for the repaint and then asks what it left behind. Pictures are compared byte
// for byte, so two ways to one state must draw exactly the same.
const std::string kDegree = "\xC2\xB0";

// Gives UTF-8 bytes, to match the std::string texts here, in which the degree sign is two bytes.
std::string Utf8(const wxString& text) {
    return text.utf8_string();
}

// The baseline of the text tests: these values read "1.20 NM, bearing 045", "SOG 12.0 kn, COG
// 200". Call sign, rate of turn and alert state keep their defaults until a case sets them.
TargetHitList::Entry Entry(const wxString& label, int identity) {
    TargetHitList::Entry e;
    e.label = label;
    e.identity = identity;
    e.rangeNm = 1.2;
    e.bearingDeg = 45.0;
    e.speedKnots = 12.0;
    e.courseDeg = 200.0;
    return e;
}

} // namespace

// Each case changes a fresh copy of the same entry and compares the whole text, so the order of
// the lines counts as much as their words.
TEST(TargetDetailsText, OneTargetInWords) {
    struct Case {
        const char* what;
        // A plain function pointer: the lambdas in the table cannot capture anything.
        void (*change)(TargetHitList::Entry&);
        std::string text;
    };
    // Before any fix nothing is known of own motion.
    const std::string noCpa = "No CPA (own course unknown)";
    // Kept apart from the CPA line because an alarm turns the two round: the approach then comes
    // before the facts.
    const std::string facts = "MMSI 257100001\n1.20 NM, bearing 045" + kDegree + "\nSOG 12.0 kn, COG 200" + kDegree;
    const std::string common = facts + "\n" + noCpa;
    // The sign of the rate of turn picks the side, and even 127 is just starboard, while -128 adds
    // no line. Alert states 1 and 2 add a last line; 7 adds none.
    const Case cases[] = {
        {"plain", [](TargetHitList::Entry&) {}, "NORDLYS\n" + common},
        {"call sign", [](TargetHitList::Entry& e) { e.callSign = "LJ2345"; },
         "NORDLYS\nMMSI 257100001, call sign LJ2345\n1.20 NM, bearing 045" + kDegree + "\nSOG 12.0 kn, COG 200" +
             kDegree + "\n" + noCpa},
        {"no label", [](TargetHitList::Entry& e) { e.label.clear(); }, common},
        {"starboard", [](TargetHitList::Entry& e) { e.rateOfTurn = 20; },
         "NORDLYS\n" + common + "\nTurning to starboard"},
        {"port", [](TargetHitList::Entry& e) { e.rateOfTurn = -3; }, "NORDLYS\n" + common + "\nTurning to port"},
        {"no turn information", [](TargetHitList::Entry& e) { e.rateOfTurn = -128; }, "NORDLYS\n" + common},
        {"alarm: the approach right under the name", [](TargetHitList::Entry& e) { e.alertState = 1; },
         "NORDLYS\n" + noCpa + "\n" + facts + "\nCollision alarm"},
        {"alarm without a label: the approach first",
         [](TargetHitList::Entry& e) { e.alertState = 1, e.label.clear(); },
         noCpa + "\n" + facts + "\nCollision alarm"},
        {"lost, turning", [](TargetHitList::Entry& e) { e.alertState = 2, e.rateOfTurn = 127; },
         "NORDLYS\n" + common + "\nTurning to starboard\nLost"},
        {"a state the host did not explain", [](TargetHitList::Entry& e) { e.alertState = 7; }, "NORDLYS\n" + common},
        {"short identity, rounding, a full circle",
         [](TargetHitList::Entry& e) {
             // Each value sits at an edge: 0.005 rounds up to 0.01, 359.6 rounds to 360 and must
             // read 000, -0.4 must read 000 without a minus sign, and a seven-digit identity is
             // filled up to nine digits.
             e.identity = 2570001, e.rangeNm = 0.005, e.bearingDeg = 359.6, e.courseDeg = -0.4, e.speedKnots = 0.04;
         },
         "NORDLYS\nMMSI 002570001\n0.01 NM, bearing 000" + kDegree + "\nSOG 0.0 kn, COG 000" + kDegree + "\n" + noCpa},
        {"values that are not numbers", [](TargetHitList::Entry& e) { e.speedKnots = NAN, e.courseDeg = INFINITY; },
         "NORDLYS\nMMSI 257100001\n1.20 NM, bearing 045" + kDegree + "\nSOG -- kn, COG ---\n" + noCpa},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TargetHitList::Entry e = Entry("NORDLYS", 257100001);
        c.change(e);
        EXPECT_EQ(Utf8(TargetDetailsText::ForOne(e)), c.text);
    }
}

// Covers only the joining and the limit. The wording of a single block is taken from ForOne, which
// the test above pins down.
TEST(TargetDetailsText, FiveTargetsAtMostThenACount) {
    constexpr int kEntries = 8;
    std::vector<TargetHitList::Entry> entries;
    entries.reserve(kEntries);
    for (int i = 0; i < kEntries; ++i)
        entries.push_back(Entry(wxString::Format("SHIP %d", i), 257000000 + i));
    std::vector<const TargetHitList::Entry*> targets;
    EXPECT_EQ(TargetDetailsText::For(targets), wxString()) << "no target, no text";
    // The tail counts what is left beyond five blocks: eight targets give 8 - 5 = 3 more. Exactly
    // five give no tail.
    const struct {
        int count;
        int blocks;
        std::string tail;
    } cases[] = {{1, 1, ""}, {5, 5, ""}, {6, 5, "\n\nand 1 more"}, {8, 5, "\n\nand 3 more"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        targets.clear();
        for (int i = 0; i < c.count; ++i)
            targets.push_back(&entries[i]);
        std::string expected;
        // Blocks are separated by a blank line, with none before the first.
        for (int i = 0; i < c.blocks; ++i)
            expected += (i > 0 ? "\n\n" : "") + Utf8(TargetDetailsText::ForOne(entries[i]));
        EXPECT_EQ(Utf8(TargetDetailsText::For(targets)), expected + c.tail);
    }
}

TEST(TargetHitList, NearestIconCentreFirstAndTheTopmostOfEqualOnes) {
    TargetHitList list;
    // The centres are (108, 116), (110, 120), (108, 116) and (308, 316): 0 and 2 coincide and 1
    // overlaps both.
    const wxRect icons[] = {{100, 100, 17, 33}, {102, 104, 17, 33}, {100, 100, 17, 33}, {300, 300, 17, 33}};
    for (int i = 0; i < 4; ++i) {
        // The identity is the order of adding, so the expected lists below show directly which
        // entry was added later.
        TargetHitList::Entry e = Entry("", i);
        e.icon = icons[i];
        list.Add(e);
    }
    auto identities = [&list](const wxPoint& p) {
        std::vector<int> ids;
        for (const TargetHitList::Entry* e : list.At(p))
            ids.push_back(e->identity);
        return ids;
    };
    // The point is the centre of 1; 0 and 2 are both 2 across and 4 down from it, and of those the
    // later one comes first.
    EXPECT_EQ(identities({110, 120}), (std::vector<int>{1, 2, 0})) << "1 is nearest; 2 lies on top of 0";
    // Icons 0 and 2 begin at 100, so 97 is just within their margin. Icon 1 begins at (102, 104)
    // and is out of reach.
    EXPECT_EQ(identities({97, 97}), (std::vector<int>{2, 0})) << "three pixels around the icon count";
    // Four pixels from the edge, one too many.
    EXPECT_EQ(identities({96, 97}), std::vector<int>{});
    EXPECT_EQ(identities({308, 316}), std::vector<int>{3});
    list.Clear();
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_TRUE(list.At({308, 316}).empty());
}

namespace {

constexpr int kCanvasSize = 480;
constexpr int kRange4 = 4; // index of 4 NM

// A real radar window, north up at 4 NM on a 480-pixel canvas (centre (240, 240), 60 pixels a mile), with
// targets laid out for the pointer.
class CanvasInteractionTest : public RadarWindowTest {
protected:
    // Only the settings are written here. The window comes with Open, which each test calls with
    // its own targets once these are in place.
    void SetUp() override {
        RadarWindowTest::SetUp();
        wxConfigBase& config = m_store.Config();
        config.Write("/Settings/RADARDialogPosX", 20);
        config.Write("/Settings/RADARDialogPosY", 20);
        config.Write("/Settings/RADARDialogSizeX", kCanvasSize);
        config.Write("/Settings/RADARDialogSizeY", kCanvasSize);
        config.Write("/Settings/NorthUp", true);
        config.Write("/Settings/RADARRange", kRange4);
        // With moored targets off and this limit, a target at 0.0 knots is left out while one at
        // 1.0 knots is drawn.
        config.Write("/Settings/AIS/bShowMooredTargets", false);
        config.Write("/Settings/AIS/MooredTargetMaxSpeedKnots", 0.2);
    }

    // Gives the host its targets before the window opens and returns with the first counted paint
    // done and the counter at zero. An ASSERT that fails in here leaves only this method, not the
    // test.
    void Open(std::vector<AisTargetSnapshot> targets) {
        Host().hasTargets = true;
        Host().targets = std::move(targets);
        frame = RadarWindowTest::Open();
        ASSERT_NE(frame, nullptr);
        canvas = frame->m_canvas;
        // The pixel positions in the tests hold only for a canvas of this size, so nothing goes on
        // before it is reached.
        ASSERT_TRUE(WaitFor([this] { return canvas->GetSize() == wxSize(kCanvasSize, kCanvasSize); }));
        CountPaints();
        // Counting has only just begun, so a paint is asked for that is sure to be counted.
        canvas->Refresh();
        ASSERT_TRUE(WaitFor([this] { return counter.paints > 0; }));
        counter.paints = 0;
    }

    // The real pointer moved over a canvas pixel; true once the canvas's tooltip reads `expected`.
    bool HoverShows(const wxPoint& at, const wxString& expected) {
        wxUIActionSimulator pointer;
        // From outside any symbol first, so that the canvas sees a motion even when the pointer was there.
        pointer.MouseMove(canvas->ClientToScreen(at + wxPoint(1, 1)));
        pointer.MouseMove(canvas->ClientToScreen(at));
        // The text alone could be left over from before the move, so the pointer must have arrived
        // as well.
        return WaitFor([this, at, expected] {
            return wxGetMousePosition() == canvas->ClientToScreen(at) && canvas->GetToolTipText() == expected;
        });
    }

    // Builds the expected text from the host's targets as they are now, so a test that changes a
    // target gets the new values. The blocks follow the order of `identities`, which is how the
    // tests state the order of the hits. An identity the host does not have adds nothing.
    wxString DetailsOf(std::initializer_list<int> identities) {
        std::vector<TargetHitList::Entry> entries;
        for (const int id : identities)
            for (const AisTargetSnapshot& t : Host().targets)
                if (t.identity == id) {
                    TargetHitList::Entry e;
                    // The length is bounded by the array, because the text may fill it without a
                    // closing zero.
                    e.label = wxString::From8BitData(t.nameText, strnlen(t.nameText, sizeof t.nameText));
                    RadarFrame::StripTrailingFill(e.label);
                    // Such a target goes by its number: 257100003 takes the place of "Unknown".
                    if (e.label.StartsWith("Unknown"))
                        e.label = wxString::Format("%07d", t.identity);
                    e.identity = t.identity;
                    e.callSign = wxString::From8BitData(t.callSignText, strnlen(t.callSignText, sizeof t.callSignText));
                    RadarFrame::StripTrailingFill(e.callSign);
                    e.rangeNm = t.rangeNm;
                    e.bearingDeg = t.bearingDeg;
                    e.speedKnots = t.speedKnots;
                    e.courseDeg = t.courseDeg;
                    e.rateOfTurn = t.rateOfTurn;
                    e.alertState = t.alertState;
                    entries.push_back(e);
                }
        // The pointers are taken only when `entries` is complete, since growing it would move the
        // elements.
        std::vector<const TargetHitList::Entry*> order;
        order.reserve(entries.size());
        for (const TargetHitList::Entry& e : entries)
            order.push_back(&e);
        return TargetDetailsText::For(order);
    }

    // What a repaint of the current state draws.
    wxImage Picture() {
        // Rendered into a bitmap rather than read from the screen, so neither the tooltip window
        // nor anything lying over the canvas gets into the comparison.
        wxBitmap bitmap(kCanvasSize, kCanvasSize, 24);
        {
            // The inner scope ends the DC first: the bitmap must no longer be selected into it
            // when it is converted.
            wxMemoryDC dc(bitmap);
            frame->Render(dc);
        }
        return bitmap.ConvertToImage();
    }

    // The sizes are compared first so that one length, three bytes a pixel, fits both buffers. A
    // single differing byte makes them unequal.
    static bool Same(const wxImage& a, const wxImage& b) {
        return a.GetSize() == b.GetSize() &&
               std::memcmp(a.GetData(), b.GetData(), static_cast<std::size_t>(a.GetWidth()) * a.GetHeight() * 3) == 0;
    }

    // Waits for a paint and uses up the count, so that the next call answers only for what happens
    // after this one.
    bool Repainted() {
        const bool painted = WaitFor([this] { return counter.paints > 0; });
        counter.paints = 0;
        return painted;
    }

    // Whatever repaint was asked for is painted before the count is read, so no quiet time is waited out.
    bool NotRepainted() {
        FlushRepaints(canvas);
        return counter.paints == 0;
    }

    // Handled before the call returns, without the X pointer. At the default delta, 120 is one
    // full notch and 60 is half of one.
    void Wheel(int rotation, int delta = 120) {
        wxMouseEvent event(wxEVT_MOUSEWHEEL);
        event.SetEventObject(canvas);
        event.SetId(canvas->GetId());
        event.SetPosition(wxPoint(240, 100));
        event.m_wheelRotation = rotation;
        event.m_wheelDelta = delta;
        event.m_wheelAxis = wxMOUSE_WHEEL_VERTICAL;
        canvas->ProcessWindowEvent(event);
    }

    void Mouse(wxEventType type, const wxPoint& at) {
        wxMouseEvent event(type);
        event.SetEventObject(canvas);
        event.SetId(canvas->GetId());
        event.SetPosition(at);
        // A motion carries a pressed button only while the canvas is dragging, so after the
        // release the same call is a plain hover.
        event.SetLeftDown(type == wxEVT_LEFT_DOWN || (type == wxEVT_MOTION && canvas->IsDragging()));
        canvas->ProcessWindowEvent(event);
    }

    // A key pressed and released at the real keyboard, with the canvas focused.
    void Key(int code, int modifiers = wxMOD_NONE) {
        // The keystroke goes to whatever has the focus, so the wait makes sure that this is the
        // canvas. A failed ASSERT leaves only Key, not the test.
        ASSERT_TRUE(WaitFor([this] { return canvas->HasFocus(); }));
        wxUIActionSimulator keyboard;
        keyboard.Char(code, modifiers);
        PumpEvents();
    }

    // The range selector's item chosen as the user chooses it: the selection, then its command event.
    void Choose(int index) {
        // Setting the selection from code sends no event, so the one a user's choice would cause
        // is made by hand.
        frame->m_rangeComboBox->SetSelection(index);
        wxCommandEvent event(wxEVT_COMBOBOX, frame->m_rangeComboBox->GetId());
        event.SetEventObject(frame->m_rangeComboBox);
        event.SetInt(index);
        event.SetString(frame->m_rangeComboBox->GetValue());
        frame->m_rangeComboBox->HandleWindowEvent(event);
        PumpEvents();
    }

    // Both are null until Open has run.
    RadarFrame* frame = nullptr;
    Canvas* canvas = nullptr;
};

// East at 2 NM lies at (360, 239); south at 2, 2.05 and 2.1 NM at (240, 360), (240, 363) and (240, 366); west at
// 2.00 to 2.06 NM seven targets from (120, 240) to (116, 240).
std::vector<AisTargetSnapshot> HoverFleet() {
    // A mile is 60 pixels, so 2 NM is 120 pixels from the centre and 2.05 and 2.1 NM are 123 and
    // 126. The order matters: of hits at equal distance the later one is listed first.
    std::vector<AisTargetSnapshot> fleet = {
        FleetTarget(257100001, "NORDLYS@@@@", 0, 1, 2.0, 90, 0, 12.0, 20),
        FleetTarget(257100002, "SKAGEN", 1, 0, 2.0, 180, 0, 6.0),
        FleetTarget(257100003, "Unknown", 0, 0, 2.05, 180, 0, 7.0),
        FleetTarget(257100004, "TUG 7", 0, 2, 2.1, 180, 0, 3.0, -20),
        FleetTarget(257100005, "MOORED", 0, 0, 2.0, 45, 0, 0.0),   // hidden: moored targets are off
        FleetTarget(257100006, "DUE NORTH", 0, 0, 2.0, 0, 0, 5.0), // at (240, 120)
    };
    // Copies seven characters and no closing zero; the '@' is fill that must not show up in the
    // call sign.
    std::memcpy(fleet[0].callSignText, "LJ2345@", 7);
    // A hundredth of a mile is 0.6 pixels, so all seven lie within four pixels of each other, two
    // more than a tooltip describes.
    for (int i = 0; i < 7; ++i)
        fleet.push_back(FleetTarget(257200000 + i, "RAFT " + std::to_string(i), 0, 0, 2.0 + 0.01 * i, 270, 0, 1.0));
    return fleet;
}

} // namespace

TEST_F(CanvasInteractionTest, TheTooltipDescribesTheTargetsUnderThePointer) {
    Open(HoverFleet());
    // The fleet has 6 + 7 = 13 targets, and the moored one is not drawn.
    EXPECT_EQ(frame->TargetHits().Count(), 12u) << "every target the pass drew, nothing else";
    // Taken before the pointer comes near a target, for the comparison at the end.
    const wxImage untouched = Picture();

    EXPECT_TRUE(HoverShows({360, 239}, DetailsOf({257100001}))) << Utf8(canvas->GetToolTipText());
    // In alarm: its approach right under the name, none before the first fix.
    EXPECT_NE(canvas->GetToolTipText().Find(
                  "NORDLYS\nNo CPA (own course unknown)\nMMSI 257100001, call sign LJ2345\n2.00 NM, bearing 090"),
              wxNOT_FOUND);
    EXPECT_TRUE(HoverShows({365, 245}, DetailsOf({257100001}))) << "anywhere on the icon";

    // (240, 364): 1 pixel from the second, 2 from the third and 4 from the first centre.
    EXPECT_TRUE(HoverShows({240, 364}, DetailsOf({257100003, 257100004, 257100002}))) << Utf8(canvas->GetToolTipText());
    // DetailsOf puts the number in place of "Unknown" by itself; the literal text checks that the
    // canvas does so too.
    EXPECT_NE(canvas->GetToolTipText().Find("257100003\nMMSI 257100003"), wxNOT_FOUND)
        << "the label as the scope shows it";

    // In whole pixels the seven lie at x 120, 119, 118, 118, 117, 117 and 116. Of equal ones the
    // later comes first, so 3 stands before 2 and 5 before 4; 4 and 6 are the two more.
    EXPECT_TRUE(
        HoverShows({120, 240}, DetailsOf({257200000, 257200001, 257200003, 257200002, 257200005}) + "\n\nand 2 more"))
        << Utf8(canvas->GetToolTipText());

    EXPECT_TRUE(HoverShows({240, 60}, wxString())) << "empty water";
    // The tooltip itself must be gone, not just its text.
    EXPECT_EQ(canvas->GetToolTip(), nullptr);
    EXPECT_TRUE(HoverShows({324, 155}, wxString())) << "a moored target the pass leaves out";
    EXPECT_TRUE(HoverShows({240, 120}, DetailsOf({257100006}))) << "a target due north";
    EXPECT_TRUE(HoverShows({360, 239}, DetailsOf({257100001}))) << "back on a target";
    EXPECT_TRUE(Same(untouched, Picture())) << "the pointer changes nothing that is drawn";
}

TEST_F(CanvasInteractionTest, TheTooltipFollowsTheLastRepaint) {
    Open(HoverFleet());
    EXPECT_TRUE(HoverShows({360, 239}, DetailsOf({257100001})));

    // At 8 NM the eastern target lies at (300, 239).
    Choose(kRange4 + 1);
    // The hits are those of the last repaint, so the pointer is tried only once the new range has
    // been painted.
    ASSERT_TRUE(Repainted());
    EXPECT_TRUE(HoverShows({360, 239}, wxString()));
    EXPECT_TRUE(HoverShows({300, 239}, DetailsOf({257100001})));

    // The host's list empties: the next repaint draws nothing and the pointer finds nothing.
    Host().targets.clear();
    canvas->Refresh();
    ASSERT_TRUE(Repainted());
    EXPECT_EQ(frame->TargetHits().Count(), 0u);
    EXPECT_TRUE(HoverShows({300, 240}, wxString()));

    // And with no list at all.
    Host().targets = HoverFleet();
    canvas->Refresh();
    ASSERT_TRUE(Repainted());
    // The full count is back first, so that the zero below can only come from the flag.
    EXPECT_EQ(frame->TargetHits().Count(), 12u);
    // The targets stay in the vector; only the flag says that the host has no list.
    Host().hasTargets = false;
    canvas->Refresh();
    ASSERT_TRUE(Repainted());
    EXPECT_EQ(frame->TargetHits().Count(), 0u);
}

namespace {

// The toolkit's own tooltip window while it is mapped: where it is on the screen; empty while none shows.
wxRect ShownTooltip() {
    wxRect shown;
    // The list is the caller's to free, the widgets in it are not.
    GList* const windows = gtk_window_list_toplevels();
    for (GList* each = windows; each != nullptr; each = each->next) {
        GtkWidget* const widget = GTK_WIDGET(each->data);
        // Other windows, unmapped tooltips and widgets without a GDK window are passed over; the
        // origin below needs that window.
        if (gtk_window_get_type_hint(GTK_WINDOW(widget)) != GDK_WINDOW_TYPE_HINT_TOOLTIP ||
            !gtk_widget_get_mapped(widget) || gtk_widget_get_window(widget) == nullptr)
            continue;
        int x = 0;
        int y = 0;
        // The origin is in screen coordinates, as are the points from ClientToScreen it is
        // compared with.
        gdk_window_get_origin(gtk_widget_get_window(widget), &x, &y);
        shown = wxRect(x, y, gtk_widget_get_allocated_width(widget), gtk_widget_get_allocated_height(widget));
    }
    g_list_free(windows);
    return shown;
}

// Serves only to tell which of two points is nearer, so no root is taken. Widening the first
// factor keeps the product from overflowing an int.
std::int64_t SquaredDistance(const wxPoint& a, const wxPoint& b) {
    return static_cast<std::int64_t>(a.x - b.x) * (a.x - b.x) + static_cast<std::int64_t>(a.y - b.y) * (a.y - b.y);
}

// Points into `targets`, so that a test can change the host's target in place. Adding or erasing
// elements ends its use.
AisTargetSnapshot* TargetOf(std::vector<AisTargetSnapshot>& targets, int identity) {
    for (AisTargetSnapshot& t : targets)
        if (t.identity == identity)
            return &t;
    return nullptr;
}

} // namespace

// The pointer rests while the host's list moves on: every repaint brings the tooltip up to date.
TEST_F(CanvasInteractionTest, TheTooltipOnShowFollowsWhatItDescribes) {
    Open(HoverFleet());
    ASSERT_TRUE(HoverShows({360, 239}, DetailsOf({257100001})));

    // NORDLYS moves on a little and slows: still under the pointer, with other values.
    AisTargetSnapshot* const nordlys = TargetOf(Host().targets, 257100001);
    ASSERT_NE(nordlys, nullptr);
    // 2.01 NM is 120.6 pixels, so the icon still covers the resting pointer.
    nordlys->rangeNm = 2.01;
    nordlys->speedKnots = 11.0;
    canvas->Refresh();
    ASSERT_TRUE(Repainted());
    // The tooltip may be set after the paint was counted, so its text is waited for.
    EXPECT_TRUE(WaitFor([this] { return canvas->GetToolTipText() == DetailsOf({257100001}); }))
        << Utf8(canvas->GetToolTipText());
    // DetailsOf reads the same changed target; the literal shows that the new range really is in
    // the text.
    EXPECT_NE(canvas->GetToolTipText().Find("2.01 NM"), wxNOT_FOUND);

    // It moves away and another comes to lie under the pointer: the tooltip describes that one.
    nordlys->rangeNm = 3.0;
    AisTargetSnapshot* const north = TargetOf(Host().targets, 257100006);
    ASSERT_NE(north, nullptr);
    // Turned from north to east at the same 2 NM, it takes the place NORDLYS has left for 3 NM, 60
    // pixels further out.
    north->bearingDeg = 90.0;
    canvas->Refresh();
    ASSERT_TRUE(Repainted());
    EXPECT_TRUE(WaitFor([this] { return canvas->GetToolTipText() == DetailsOf({257100006}); }))
        << Utf8(canvas->GetToolTipText());

    // The host drops it: the tooltip closes.
    Host().targets.erase(Host().targets.begin() + (north - Host().targets.data()));
    // The erase has ended the use of `north`; the list is replaced altogether further down.
    canvas->Refresh();
    ASSERT_TRUE(Repainted());
    EXPECT_TRUE(WaitFor([this] { return canvas->GetToolTip() == nullptr; })) << Utf8(canvas->GetToolTipText());
    // And a target that comes under a pointer with no tooltip opens none: only the pointer opens one.
    Host().targets = HoverFleet();
    canvas->Refresh();
    ASSERT_TRUE(Repainted());
    EXPECT_EQ(canvas->GetToolTip(), nullptr);
}

// Straight from one symbol onto another: the tooltip opens again at the target it now describes.
TEST_F(CanvasInteractionTest, TheTooltipOpensAtTheTargetItDescribes) {
    Open(HoverFleet());
    const wxPoint first = canvas->ClientToScreen({360, 239});
    const wxPoint second = canvas->ClientToScreen({240, 364});
    ASSERT_TRUE(HoverShows({360, 239}, DetailsOf({257100001})));
    // Tells which of two targets the tooltip stands at. Its top edge is measured because the
    // height changes with the number of lines; with no tooltip on show the answer is false.
    const auto nearer = [](const wxPoint& to, const wxPoint& than) {
        const wxRect tooltip = ShownTooltip();
        const wxPoint top(tooltip.x + tooltip.width / 2, tooltip.y);
        return !tooltip.IsEmpty() && SquaredDistance(top, to) < SquaredDistance(top, than);
    };
    // The toolkit opens its window some time after the text is set. Without a tooltip standing at
    // the first target, the move below would prove nothing.
    ASSERT_TRUE(WaitFor([&] { return nearer(first, second); }))
        << "the toolkit shows no tooltip at the first target: " << ShownTooltip().x << ", " << ShownTooltip().y;

    wxUIActionSimulator pointer;
    // A single jump, without the step beside the target that HoverShows makes, so the pointer goes
    // from symbol to symbol.
    pointer.MouseMove(second);
    const wxString details = DetailsOf({257100003, 257100004, 257100002});
    // Text and place must be right at the same moment: new text on a window left at the first
    // target does not pass.
    EXPECT_TRUE(WaitFor([&] { return canvas->GetToolTipText() == details && nearer(second, first); }))
        << "the tooltip stands at " << ShownTooltip().x << ", " << ShownTooltip().y << "; the pointer at " << second.x
        << ", " << second.y << ", it came from " << first.x << ", " << first.y;
}

TEST_F(CanvasInteractionTest, ADragOfTheBearingLineShowsNoTooltip) {
    Open(HoverFleet());
    // With the line switched on, a left press on the canvas starts a drag.
    frame->m_bearingLineCheckBox->SetValue(true);
    EXPECT_TRUE(HoverShows({360, 239}, DetailsOf({257100001})));
    // The press and the motions are events made by hand; the real pointer stays where HoverShows
    // left it.
    Mouse(wxEVT_LEFT_DOWN, {360, 239});
    EXPECT_TRUE(canvas->GetToolTipText().empty()) << "the press starts a drag";
    // Three targets lie here, so only the drag keeps the tooltip away.
    Mouse(wxEVT_MOTION, {240, 364});
    EXPECT_TRUE(canvas->GetToolTipText().empty());
    EXPECT_NEAR(frame->m_bearingAngle, 180.0, 1e-6) << "the drag itself goes on";
    Mouse(wxEVT_LEFT_UP, {240, 364});
    // The first motion after the release hovers again. At y 363 the centre of 257100003 is hit,
    // and the other two, at 360 and 366, are each three pixels off.
    Mouse(wxEVT_MOTION, {240, 363});
    EXPECT_EQ(canvas->GetToolTipText(), DetailsOf({257100003, 257100004, 257100002}))
        << "of equal distance, the one on top first";
}

TEST_F(CanvasInteractionTest, TheWheelStepsTheRangeAsTheSelectorDoes) {
    Open(testing_support::SampleFleet());
    // The steps build on each other. Parts of a notch add up: 60 and 60 make one step, -30 and -90
    // one back. Several notches at once step several entries, and both ends hold: 960 goes from 0
    // to 8, and a further 120 stays there.
    const struct {
        int rotation;
        int index; // after the step
        bool repaint;
    } steps[] = {
        {120, 5, true},   {120, 6, true},  {-120, 5, true}, {-240, 3, true}, {-360, 0, true},
        {-120, 0, false}, {60, 0, false},  {60, 1, true},   {-30, 1, false}, {-90, 0, true},
        {960, 8, true},   {120, 8, false}, {-120, 7, true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << s.rotation << " to " << s.index);
        Wheel(s.rotation);
        EXPECT_EQ(frame->m_rangeComboBox->GetSelection(), s.index);
        EXPECT_EQ(frame->m_rangeComboBox->GetValue(), RangeTable::kItemTexts[s.index]);
        EXPECT_EQ(plugin->m_rangeIndex, s.index);
        // A turn that changes no range must not ask for a repaint either.
        EXPECT_EQ(s.repaint ? Repainted() : NotRepainted(), true);
    }
    // A sideways wheel is not a range step.
    wxMouseEvent sideways(wxEVT_MOUSEWHEEL);
    // A full notch, so only the axis can be the reason that the range stays.
    sideways.m_wheelRotation = 120;
    sideways.m_wheelDelta = 120;
    sideways.m_wheelAxis = wxMOUSE_WHEEL_HORIZONTAL;
    canvas->ProcessWindowEvent(sideways);
    EXPECT_EQ(plugin->m_rangeIndex, 7);

    // The picture after the wheel is the picture after choosing the same entry.
    const wxImage byWheel = Picture();
    // Another entry is chosen first, so that choosing 7 is a real change and not the range already
    // in use.
    Choose(0);
    Choose(7);
    EXPECT_TRUE(Same(byWheel, Picture()));
    Wheel(-120);
    const wxImage wheeled = Picture();
    Choose(8);
    Choose(6);
    EXPECT_TRUE(Same(wheeled, Picture()));
}

TEST_F(CanvasInteractionTest, TypedTextInTheSelectorStepsFromTheStoredRange) {
    Open(testing_support::SampleFleet());
    // A text that is no entry leaves the box without a selection, so the step has to start from
    // the plugin's index: 4 becomes 5.
    frame->m_rangeComboBox->SetValue("7");
    ASSERT_EQ(frame->m_rangeComboBox->GetSelection(), wxNOT_FOUND);
    Wheel(120);
    EXPECT_EQ(frame->m_rangeComboBox->GetSelection(), kRange4 + 1);
    EXPECT_EQ(plugin->m_rangeIndex, kRange4 + 1);
}

TEST_F(CanvasInteractionTest, TabReachesTheCanvasAndItsKeysStepRangeAndBearingLine) {
    Open(testing_support::SampleFleet());
    frame->m_bearingLineCheckBox->SetFocus();
    ASSERT_TRUE(WaitFor([this] { return frame->m_bearingLineCheckBox->HasFocus(); }));
    wxUIActionSimulator keyboard;
    // A real key press, so that the toolkit's own tab order decides where the focus goes.
    keyboard.Char(WXK_TAB);
    ASSERT_TRUE(WaitFor([this] { return canvas->HasFocus(); })) << "Tab from the last control reaches the canvas";
    // And a click on it, from another control.
    frame->m_rangeComboBox->SetFocus();
    ASSERT_TRUE(WaitFor([this] { return !canvas->HasFocus(); }));
    wxUIActionSimulator pointer;
    pointer.MouseMove(canvas->ClientToScreen(wxPoint(100, 400)));
    pointer.MouseClick();
    ASSERT_TRUE(WaitFor([this] { return canvas->HasFocus(); })) << "a click gives the canvas the focus";
    // The bearing line is off, so the click only takes the focus.
    ASSERT_FALSE(canvas->IsDragging());

    // Goes up from 4 to the last entry, presses twice more against that end, then goes down to the
    // first, with each of the keys used on the way. The plus sign is typed with Shift.
    const struct {
        int code;
        int modifiers;
    } rangeKeys[] = {
        {'+', wxMOD_SHIFT},
        {WXK_PAGEUP, 0},
        {WXK_NUMPAD_ADD, 0},
        {WXK_NUMPAD_ADD, 0},
        {WXK_NUMPAD_ADD, 0},
        {WXK_NUMPAD_ADD, 0},
        {'-', 0},
        {WXK_PAGEDOWN, 0},
        {WXK_NUMPAD_SUBTRACT, 0},
        {WXK_NUMPAD_SUBTRACT, 0},
        {WXK_PAGEDOWN, 0},
        {WXK_NUMPAD_SUBTRACT, 0},
        {WXK_PAGEDOWN, 0},
        {'-', 0},
    };
    // The index after each key above, in the same order; the two lists must stay equally long.
    const int expected[] = {5, 6, 7, 8, 8, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    int i = 0;
    for (const auto& k : rangeKeys) {
        SCOPED_TRACE(testing::Message() << "key " << k.code << ", step " << i);
        Key(k.code, k.modifiers);
        EXPECT_EQ(frame->m_rangeComboBox->GetSelection(), expected[i]);
        EXPECT_EQ(plugin->m_rangeIndex, expected[i]);
        ++i;
    }
    EXPECT_TRUE(canvas->HasFocus()) << "the keys do not move the focus";
    // The picture after the keys is the picture after choosing the same entry.
    Key(WXK_PAGEUP);
    const wxImage byKeys = Picture();
    // The detour over 4 makes the choice of 1 a change of its own.
    Choose(4);
    Choose(1);
    EXPECT_TRUE(Same(byKeys, Picture()));
    // Key waits for the focus on the canvas, so it is given back after the choices made in the
    // selector.
    canvas->SetFocus();

    // With the bearing line off, Left and Right do nothing.
    frame->m_bearingAngle = 90.0;
    Key(WXK_RIGHT);
    EXPECT_EQ(frame->m_bearingAngle, 90.0);

    frame->m_bearingLineCheckBox->SetValue(true);
    // A press and release due east of the centre sets the line to 90, the starting point of the
    // turns below.
    Mouse(wxEVT_LEFT_DOWN, {400, 240});
    Mouse(wxEVT_LEFT_UP, {400, 240});
    ASSERT_EQ(frame->m_bearingAngle, 90.0) << "a drag due east";
    // One degree a key, ten with Shift. Each angle builds on the one before, from 90.
    const struct {
        int code;
        int modifiers;
        double angle;
    } turns[] = {
        {WXK_RIGHT, 0, 91},           {WXK_LEFT, 0, 90},         {WXK_LEFT, wxMOD_SHIFT, 80},
        {WXK_RIGHT, wxMOD_SHIFT, 90}, {WXK_NUMPAD_RIGHT, 0, 91}, {WXK_NUMPAD_LEFT, 0, 90},
    };
    for (const auto& t : turns) {
        SCOPED_TRACE(testing::Message() << "key " << t.code << " to " << t.angle);
        // Earlier paints are dropped, so the repaint found below belongs to this key.
        counter.paints = 0;
        Key(t.code, t.modifiers);
        EXPECT_NEAR(frame->m_bearingAngle, t.angle, 1e-9);
        EXPECT_TRUE(Repainted());
    }
    EXPECT_TRUE(canvas->HasFocus());
}

TEST_F(CanvasInteractionTest, TheBearingLineTurnedByKeysIsDrawnAsADragDrawsIt) {
    Open(testing_support::SampleFleet());
    frame->m_bearingLineCheckBox->SetValue(true);
    canvas->SetFocus();
    // Due east, turned nine big steps clockwise: due south, as a drag straight down sets it.
    Mouse(wxEVT_LEFT_DOWN, {400, 240});
    Mouse(wxEVT_LEFT_UP, {400, 240});
    // Nine times ten degrees on top of 90 makes 180.
    for (int i = 0; i < 9; ++i)
        Key(WXK_RIGHT, wxMOD_SHIFT);
    EXPECT_NEAR(frame->m_bearingAngle, 180.0, 1e-9);
    const wxImage byKeys = Picture();
    Mouse(wxEVT_LEFT_DOWN, {240, 400});
    Mouse(wxEVT_LEFT_UP, {240, 400});
    EXPECT_TRUE(Same(byKeys, Picture()));

    // Through north: a drag leaves the angle between 0 and 360, and so do the keys.
    frame->m_bearingAngle = 0.5;
    // 0.5 - 1 is -0.5, which has to come out as 359.5; ten degrees on from there, 369.5 has to
    // come out as 9.5.
    Key(WXK_LEFT);
    EXPECT_NEAR(frame->m_bearingAngle, 359.5, 1e-9);
    Key(WXK_RIGHT, wxMOD_SHIFT);
    EXPECT_NEAR(frame->m_bearingAngle, 9.5, 1e-9);

    // Course up, the label shows the true bearing as after a drag.
    frame->m_northUpCheckBox->SetValue(false);
    // With a course of 30 the line dragged due west still has the angle 270: it is counted from
    // the top of the picture, not from north.
    plugin->m_ownCourse = 30.0;
    Mouse(wxEVT_LEFT_DOWN, {80, 240});
    Mouse(wxEVT_LEFT_UP, {80, 240});
    const wxImage dragged = Picture();
    // One degree there and back ends at the dragged angle, but the last change came from a key, so
    // the label must match too.
    Key(WXK_RIGHT);
    Key(WXK_LEFT);
    EXPECT_NEAR(frame->m_bearingAngle, 270.0, 1e-9);
    EXPECT_TRUE(Same(dragged, Picture()));
}

TEST_F(CanvasInteractionTest, KeysThatAreNotTheCanvasOnesArePassedOn) {
    Open(testing_support::SampleFleet());
    frame->m_bearingLineCheckBox->SetValue(true);
    frame->m_bearingAngle = 40.0;
    const wxImage before = Picture();
    const int others[] = {'a', '=', WXK_UP, WXK_DOWN, WXK_HOME};
    for (const int code : others) {
        SCOPED_TRACE(code);
        // Set anew for each key, because a key that is passed on, such as an arrow, may move the
        // focus.
        canvas->SetFocus();
        Key(code);
        EXPECT_EQ(frame->m_bearingAngle, 40.0);
        EXPECT_EQ(plugin->m_rangeIndex, kRange4);
    }
    // Ctrl with a range key is someone else's shortcut.
    wxKeyEvent ctrlPlus(wxEVT_CHAR);
    // Made by hand, so that the test can read from the event afterwards whether it was passed on.
    ctrlPlus.m_keyCode = '+';
    ctrlPlus.m_uniChar = '+';
    ctrlPlus.m_controlDown = true;
    ctrlPlus.SetEventObject(canvas);
    canvas->ProcessWindowEvent(ctrlPlus);
    // Skipped means that the canvas left the event for other handlers.
    EXPECT_TRUE(ctrlPlus.GetSkipped());
    EXPECT_EQ(plugin->m_rangeIndex, kRange4);
    EXPECT_TRUE(Same(before, Picture()));
}

// Typed at the real keyboard into the range selector, taken with Enter or when the focus leaves the box.
TEST_F(CanvasInteractionTest, ARangeTypedIntoTheSelectorIsChosenOrGivesWay) {
    struct Case {
        const char* typed;
        bool byEnter; // false: Tab to the next control
        int index;    // the entry in use afterwards
    };
    // The order matters, as each case starts from the range the last one left. A decimal comma,
    // spaces around the number and trailing zeros are accepted; 3, 50, "abc", "nan" and an empty
    // box fall back to the entry in use, here 8.
    const Case cases[] = {
        {"8", true, 5},     {"0.5", true, 1}, {"0,25", false, 0}, {" 12 ", true, 6},
        {"32.0", false, 8}, {"3", true, 8},   {"50", false, 8},   {"abc", true, 8},
        {"nan", true, 8},   {"", false, 8},   {"2", false, 3},    {"4.00", true, kRange4},
    };
    Open(testing_support::SampleFleet());
    wxComboBox* const box = frame->m_rangeComboBox;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.typed << '"' << (c.byEnter ? " Enter" : " Tab"));
        box->SetFocus();
        ASSERT_TRUE(WaitFor([box] { return box->HasFocus(); }));
        // Selects the old text, so that typing replaces it.
        box->SelectAll();
        wxUIActionSimulator keyboard;
        // Typing nothing would leave the old text standing, so the empty case deletes it.
        if (*c.typed == '\0')
            keyboard.Char(WXK_DELETE);
        else
            keyboard.Text(c.typed);
        PumpEvents();
        // Checks that the keystrokes have arrived before Enter or Tab takes the text over.
        ASSERT_EQ(box->GetValue(), wxString(c.typed)) << "typed into the box";
        keyboard.Char(c.byEnter ? WXK_RETURN : WXK_TAB);
        // The range may be taken over only after the focus has left the box, so the selection is
        // waited for.
        EXPECT_TRUE(WaitFor([&] { return box->GetSelection() == c.index; })) << box->GetSelection();
        EXPECT_EQ(box->GetValue(), RangeTable::kItemTexts[c.index]) << "the entry's own text";
        EXPECT_EQ(plugin->m_rangeIndex, c.index);
        // The picture is the one of choosing that entry from the list.
        const wxImage typed = Picture();
        Choose(c.index);
        EXPECT_TRUE(Same(typed, Picture()));
    }
}
