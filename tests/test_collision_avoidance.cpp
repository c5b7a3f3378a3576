// SPDX-License-Identifier: GPL-2.0-or-later
// The selected target, the closest approaches drawn where own ship and the target meet, and the dangerous-target
// list: against hand-worked encounters, on real DCs, in a real window, and in a real store.
#include <cmath>
#include <cstring>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#if defined(__WXGTK__)
#include <gtk/gtk.h>
#endif

#include "plugin/skarvo_pi.h"
#include "scope/scope_text_colours.h"
#include "skarvo/radar_window_ids.h"
#include "support/hand_worked_encounters.h"
#include "support/hidden_radar_frame_test.h"
#include "support/plugin_test.h"
#include "support/radar_window_test.h"
#include "support/sample_fleet.h"
#include "targets/closest_approach.h"
#include "targets/cpa_geometry.h"
#include "targets/danger_order.h"
#include "targets/details_box.h"
#include "targets/target_selection.h"
#include "window/accessible_name.h"
#include "window/canvas.h"
#include "window/danger_list.h"
#include "window/radar_frame.h"

using testing_support::FleetTarget;
using testing_support::HandWorkedEncounter;
using testing_support::RadarWindowTest;
using testing_support::WaitFor;

namespace {

constexpr double kRad = M_PI / 180.0;

// The independent reckoning: each vessel's own place after `minutes`, then onto the canvas by its bearing and
// distance from the centre, as a sailor plots it.
wxRealPoint Plotted(double eastNm, double northNm, const ScopeGeometry& g, double rangeNm, double headingDeg) {
    const double distance = std::hypot(eastNm, northNm) * g.radius / rangeNm;
    const double bearing = std::atan2(eastNm, northNm) / kRad - headingDeg;
    return {g.centre.x + distance * std::sin(bearing * kRad), g.centre.y - distance * std::cos(bearing * kRad)};
}

TargetHitList::Entry Target(int identity, int alert, double rangeNm, double cpaCourse, double tcpaSign = 1.0) {
    TargetHitList::Entry e;
    e.identity = identity;
    e.label = wxString::Format("T%d", identity);
    e.alertState = alert;
    e.rangeNm = rangeNm;
    e.bearingDeg = 0.0;
    // Own ship north at 10 kn; the target on `cpaCourse` at 10 kn, ahead or (negative sign) astern.
    e.approach = ClosestApproach::Of(rangeNm, tcpaSign > 0 ? 0.0 : 180.0, cpaCourse, 10.0, 0.0, 10.0);
    return e;
}

std::vector<int> Identities(const std::vector<const TargetHitList::Entry*>& order) {
    std::vector<int> ids;
    ids.reserve(order.size());
    for (const TargetHitList::Entry* e : order)
        ids.push_back(e->identity);
    return ids;
}

std::size_t PixelsOf(const wxImage& image, const wxColour& colour, const wxRect& within) {
    std::size_t count = 0;
    for (int y = within.GetTop(); y <= within.GetBottom(); ++y)
        for (int x = within.GetLeft(); x <= within.GetRight(); ++x)
            if (image.GetRed(x, y) == colour.Red() && image.GetGreen(x, y) == colour.Green() &&
                image.GetBlue(x, y) == colour.Blue())
                ++count;
    return count;
}

} // namespace

// The host's alarm encounters: own ship's and the target's places at the closest approach fall within a pixel of
// where the hand-worked figures put them, at 800 x 800, north up and course up.
TEST(CpaGeometry, TheMarksLandWhereTheHandWorkedEncountersMeet) {
    const ScopeGeometry g = ScopeGeometry::FromCanvasSize({800, 800});
    constexpr double kRangeNm = 8.0;
    int placed = 0;
    for (const HandWorkedEncounter& c : testing_support::HandWorkedEncounters()) {
        for (const double heading : {0.0, c.own.courseDeg}) {
            SCOPED_TRACE(testing::Message() << c.what << ", up " << heading);
            const ClosestApproach approach = ClosestApproach::Of(
                c.rangeNm, c.bearingDeg, c.target.courseDeg, c.target.speedKnots, c.own.courseDeg, c.own.speedKnots);
            const auto marks = CpaGeometry::Of(approach, g, kRangeNm, heading);
            if (!(c.tcpaMinutes > 0.0) || !std::isfinite(heading)) {
                EXPECT_FALSE(marks) << "nothing for an approach passed or not computed";
                continue;
            }
            if (!marks)
                FAIL() << "no closest approach drawn";
            const double hours = c.tcpaMinutes / 60.0;
            const double ownEast = c.own.speedKnots * std::sin(c.own.courseDeg * kRad) * hours;
            const double ownNorth = c.own.speedKnots * std::cos(c.own.courseDeg * kRad) * hours;
            // A vessel at rest goes nowhere, whatever its course says.
            const double made = c.target.speedKnots == 0.0 ? 0.0 : c.target.speedKnots * hours;
            const double targetEast = c.rangeNm * std::sin(c.bearingDeg * kRad) +
                                      (made == 0.0 ? 0.0 : made * std::sin(c.target.courseDeg * kRad));
            const double targetNorth = c.rangeNm * std::cos(c.bearingDeg * kRad) +
                                       (made == 0.0 ? 0.0 : made * std::cos(c.target.courseDeg * kRad));
            const wxRealPoint own = Plotted(ownEast, ownNorth, g, kRangeNm, heading);
            const wxRealPoint target = Plotted(targetEast, targetNorth, g, kRangeNm, heading);
            EXPECT_LE(std::hypot(marks->own.x - own.x, marks->own.y - own.y), 1.0);
            EXPECT_LE(std::hypot(marks->target.x - target.x, marks->target.y - target.y), 1.0);
            ++placed;
        }
    }
    EXPECT_GE(placed, 8) << "head-on, both crossings, overtaking and the slow ones, each both ways up";
}

// Drawn on a real DC: the marks in their colour where they belong, nothing beyond the outer ring, nothing at all
// without an approach to come.
TEST(CpaGeometry, DrawnAtTheMarksAndClippedAtTheOuterRing) {
    const ScopeGeometry g = ScopeGeometry::FromCanvasSize({800, 800});
    const wxColour colour(160, 0, 160);
    LabelLayoutStore texts;
    auto draw = [&](const std::vector<const TargetHitList::Entry*>& targets, double rangeNm) {
        wxBitmap bitmap(800, 800, 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            CpaGeometry::Draw(dc, texts, g, rangeNm, 0.0, colour, targets);
        }
        return bitmap.ConvertToImage();
    };
    // Crossing from starboard at 45 degrees, 2.83 NM off: both at (0, 2) NM in 12 minutes.
    TargetHitList::Entry crossing;
    crossing.approach = ClosestApproach::Of(2.0 * std::sqrt(2.0), 45.0, 270.0, 10.0, 0.0, 10.0);
    const wxImage near = draw({&crossing}, 4.0);
    const auto marks = CpaGeometry::Of(crossing.approach, g, 4.0, 0.0);
    if (!marks)
        FAIL() << "no closest approach drawn";
    const wxPoint at(static_cast<int>(std::lround(marks->own.x)), static_cast<int>(std::lround(marks->own.y)));
    EXPECT_EQ(at, wxPoint(400, 400 - g.radius / 2)) << "2 NM ahead at 4 NM";
    EXPECT_GT(PixelsOf(near, colour, wxRect(at - wxPoint(4, 4), wxSize(9, 9))), 6u) << "the marks drawn there";
    EXPECT_EQ(CpaGeometry::Caption(crossing.approach), "0.00 NM 12.0 min");

    // Crossing clear: own ship at (0, 3) NM and the target at (3, 0) NM after 18 minutes. At 2.5 NM both lie
    // beyond the ring: the line is cut there and nothing shows outside it.
    TargetHitList::Entry clear;
    clear.approach = ClosestApproach::Of(6.0, 90.0, 270.0, 10.0, 0.0, 10.0);
    const wxImage far = draw({&clear}, 2.5);
    std::size_t inside = 0;
    std::size_t outside = 0;
    for (int y = 0; y < 800; ++y)
        for (int x = 0; x < 800; ++x)
            // Any ink, the line's smoothed edges too.
            if (far.GetRed(x, y) != 255 || far.GetGreen(x, y) != 255 || far.GetBlue(x, y) != 255)
                ++(std::hypot(x - 400.0, y - 400.0) <= g.radius + 1.5 ? inside : outside);
    EXPECT_GT(inside, 0u) << "the line up to the ring";
    EXPECT_EQ(outside, 0u);

    // Passed, no relative motion, own course unknown: nothing at all.
    TargetHitList::Entry passed;
    passed.approach = ClosestApproach::Of(1.0, 180.0, 0.0, 5.0, 0.0, 10.0);
    TargetHitList::Entry parallel;
    parallel.approach = ClosestApproach::Of(1.0, 90.0, 0.0, 10.0, 0.0, 10.0);
    TargetHitList::Entry unknown;
    unknown.approach = ClosestApproach::Of(1.0, 90.0, 0.0, 10.0, std::nan(""), 10.0);
    EXPECT_EQ(PixelsOf(draw({&passed, &parallel, &unknown}, 4.0), colour, wxRect(0, 0, 800, 800)), 0u);
}

TEST(DangerOrder, AlarmsBySoonestApproachThenTheRest) {
    // Alarms: 1 at 6 min, 2 at 3 min, 3 passed; others: 4 approaching far, 5 approaching near, 6 passed, and
    // five more approaching to see the list stop at five of them.
    std::vector<TargetHitList::Entry> targets = {
        Target(1, kAlertDanger, 2.0, 180.0),     Target(2, kAlertDanger, 1.0, 180.0),
        Target(3, kAlertDanger, 0.5, 0.0, -1.0), Target(4, kAlertNone, 3.0, 180.0),
        Target(5, kAlertNone, 4.0, 180.0),       Target(6, kAlertNone, 0.2, 0.0, -1.0)};
    // The CPA of a head-on target is 0: give the others theirs by bearing them off the bow.
    targets[3].approach = ClosestApproach::Of(3.0, 10.0, 180.0, 10.0, 0.0, 10.0);
    targets[4].approach = ClosestApproach::Of(4.0, 2.0, 180.0, 10.0, 0.0, 10.0);
    EXPECT_EQ(Identities(DangerOrder::Stepping(targets)), (std::vector<int>{2, 1, 3, 6, 4, 5}));
    EXPECT_EQ(Identities(DangerOrder::Listed(targets)), (std::vector<int>{2, 1, 3, 5, 4}))
        << "approaching by CPA; the one passed left out";
    for (int i = 0; i < 5; ++i) {
        targets.push_back(Target(20 + i, kAlertNone, 5.0 + i, 180.0));
        targets.back().approach = ClosestApproach::Of(5.0, 20.0 + i, 180.0, 10.0, 0.0, 10.0);
    }
    const std::vector<int> listed = Identities(DangerOrder::Listed(targets));
    EXPECT_EQ(listed.size(), 3u + DangerOrder::kMoreApproaching);
    EXPECT_EQ(std::vector<int>(listed.begin(), listed.begin() + 5), (std::vector<int>{2, 1, 3, 5, 4}));
}

TEST(TargetSelection, HeldByMmsiThroughAbsenceAndSteppedRound) {
    std::vector<TargetHitList::Entry> targets = {Target(11, kAlertNone, 1.0, 180.0), Target(12, kAlertNone, 2.0, 180.0),
                                                 Target(13, kAlertDanger, 3.0, 180.0)};
    TargetSelection selection;
    EXPECT_EQ(selection.Follow(targets), nullptr);
    const auto order = DangerOrder::Stepping(targets); // 13, 11, 12
    selection.Step(order, 1);
    EXPECT_EQ(selection.Identity(), 13) << "forward from none: the most dangerous";
    selection.Step(order, -1);
    EXPECT_EQ(selection.Identity(), 12) << "back round to the last";
    selection.Step(order, 1);
    EXPECT_EQ(selection.Identity(), 13);
    TargetSelection fromNone;
    fromNone.Step(order, -1);
    EXPECT_EQ(fromNone.Identity(), 12) << "back from none: the last";

    // The host's list changes order and drops the target: the selection stays with its MMSI.
    std::vector<TargetHitList::Entry> later = {targets[2], targets[0]};
    later[0].rangeNm = 2.5;
    EXPECT_EQ(selection.Follow(later)->rangeNm, 2.5);
    const std::vector<TargetHitList::Entry> dropped = {targets[0]};
    EXPECT_EQ(selection.Follow(dropped), nullptr);
    EXPECT_TRUE(selection.Active());
    EXPECT_FALSE(selection.InSight());
    EXPECT_EQ(DetailsBox::Lines(selection), (std::vector<wxString>{"T13", "Out of sight"}));
    ASSERT_NE(selection.Follow(later), nullptr) << "back with the same MMSI";
    EXPECT_TRUE(selection.InSight());
    selection.Clear();
    EXPECT_EQ(selection.Follow(later), nullptr);
    EXPECT_TRUE(DetailsBox::Lines(selection).empty());
}

// The box never covers own ship and gives way to the target it describes.
TEST(DetailsBox, LowerLeftUnlessTheTargetIsThereAndNeverOverOwnShip) {
    for (const wxSize canvas : {wxSize(300, 300), wxSize(800, 800), wxSize(1200, 310)}) {
        SCOPED_TRACE(testing::Message() << canvas.x << " x " << canvas.y);
        const ScopeGeometry g = ScopeGeometry::FromCanvasSize(canvas);
        wxBitmap bitmap(g.canvasSize.x, g.canvasSize.y, 24);
        wxMemoryDC dc(bitmap);
        LabelLayoutStore texts;
        DetailsBox details;
        const std::vector<wxString> lines(12, "SOG 12.0 kn, COG 200\u00B0 and more");
        const wxRect box = details.Draw(dc, texts, g, lines, wxRect(), *wxWHITE, *wxBLACK, *wxBLACK);
        ASSERT_FALSE(box.IsEmpty());
        EXPECT_EQ(box.GetLeft(), DetailsBox::kMargin);
        EXPECT_EQ(box.GetBottom(), g.canvasSize.y - DetailsBox::kMargin - 1);
        const wxRect ownShip(g.centre - wxPoint(ScopeGeometry::kOwnShipRadius, ScopeGeometry::kOwnShipRadius),
                             wxSize(2 * ScopeGeometry::kOwnShipRadius + 1, 2 * ScopeGeometry::kOwnShipRadius + 1));
        EXPECT_FALSE(box.Intersects(ownShip)) << "lines that would reach own ship are left out";
        const wxRect target(box.GetLeft() + 2, box.GetTop() + 2, 20, 20);
        const wxRect moved = details.Draw(dc, texts, g, lines, target, *wxWHITE, *wxBLACK, *wxBLACK);
        EXPECT_EQ(moved.GetRight(), g.canvasSize.x - DetailsBox::kMargin - 1) << "to the lower right";
        EXPECT_FALSE(moved.Intersects(target));
    }
}

namespace {

class CollisionSettingsTest : public testing_support::PluginTest {
protected:
    void SetUp() override {
        PluginTest::SetUp();
        Host().SetConfig(&m_store.Config());
        plugin->Init();
        plugin->m_config = &m_store.Config();
    }
    // The keys under /Settings after a save and a round trip through the file.
    std::set<std::string> StoredKeys() {
        EXPECT_TRUE(plugin->SaveConfig());
        m_store.Reload();
        plugin->m_config = &m_store.Config();
        wxConfigBase& store = m_store.Config();
        store.SetPath("/Settings");
        std::set<std::string> keys;
        wxString key;
        long cookie = 0;
        for (bool more = store.GetFirstEntry(key, cookie); more; more = store.GetNextEntry(key, cookie))
            keys.insert(key.utf8_string());
        return keys;
    }
};

} // namespace

// Off by default and absent from the store until switched on; odd texts read as off, a width no display holds as
// the list's least.
TEST_F(CollisionSettingsTest, StoredOnceOnAndOddValuesGiveTheDefaults) {
    EXPECT_FALSE(plugin->m_showCpaGeometry);
    EXPECT_FALSE(plugin->m_showDangerList);
    const std::set<std::string> before = StoredKeys();
    EXPECT_EQ(before.size(), 8u);
    plugin->m_showCpaGeometry = true;
    plugin->m_showDangerList = true;
    plugin->m_dangerListWidth = 420;
    std::set<std::string> expected = before;
    expected.insert({"ShowCpaGeometry", "ShowDangerList", "DangerListWidth"});
    EXPECT_EQ(StoredKeys(), expected);
    plugin->m_showCpaGeometry = false;
    plugin->m_showDangerList = false;
    plugin->m_dangerListWidth = 0;
    plugin->LoadConfig();
    EXPECT_TRUE(plugin->m_showCpaGeometry);
    EXPECT_TRUE(plugin->m_showDangerList);
    EXPECT_EQ(plugin->m_dangerListWidth, 420);
    plugin->m_showCpaGeometry = false;
    EXPECT_EQ(StoredKeys(), expected) << "switched off again, stored as off";

    for (const char* text : {"yes", "2", ""}) {
        SCOPED_TRACE(text);
        m_store.Config().Write("/Settings/ShowCpaGeometry", wxString(text));
        m_store.Config().Write("/Settings/ShowDangerList", wxString(text));
        m_store.Config().Write("/Settings/DangerListWidth", wxString("99999999"));
        plugin->LoadConfig();
        EXPECT_FALSE(plugin->m_showCpaGeometry);
        EXPECT_FALSE(plugin->m_showDangerList);
        EXPECT_EQ(plugin->m_dangerListWidth, 0);
    }
}

namespace {

constexpr int kCanvasSize = 480;
constexpr int kRange4 = 4;

// A real window, north up at 4 NM, own ship on 000 at 10 kn, the sample fleet.
class CollisionAvoidanceTest : public RadarWindowTest {
protected:
    void SetUp() override {
        RadarWindowTest::SetUp();
        wxConfigBase& config = m_store.Config();
        config.Write("/Settings/RADARDialogPosX", 20);
        config.Write("/Settings/RADARDialogPosY", 20);
        config.Write("/Settings/RADARDialogSizeX", kCanvasSize);
        config.Write("/Settings/RADARDialogSizeY", kCanvasSize);
        config.Write("/Settings/NorthUp", true);
        config.Write("/Settings/RADARRange", kRange4);
    }

    void Open(bool cpa, bool list) {
        if (cpa)
            m_store.Config().Write("/Settings/ShowCpaGeometry", true);
        if (list)
            m_store.Config().Write("/Settings/ShowDangerList", true);
        Host().hasTargets = true;
        Host().targets = testing_support::SampleFleet();
        frame = RadarWindowTest::Open();
        ASSERT_NE(frame, nullptr);
        PlugIn_Position_Fix fix{0.0, 0.0, 0.0, 10.0, 0.0, 0, 8};
        plugin->SetPositionFix(fix);
        canvas = frame->m_canvas;
        ASSERT_TRUE(WaitFor([this] { return canvas->GetSize() == wxSize(kCanvasSize, kCanvasSize); }));
        Picture();
    }

    wxImage Picture() {
        wxBitmap bitmap(kCanvasSize, kCanvasSize, 24);
        {
            wxMemoryDC dc(bitmap);
            frame->Render(dc);
        }
        return bitmap.ConvertToImage();
    }

    static bool Same(const wxImage& a, const wxImage& b) {
        return a.GetSize() == b.GetSize() &&
               std::memcmp(a.GetData(), b.GetData(), static_cast<std::size_t>(a.GetWidth()) * a.GetHeight() * 3) == 0;
    }

    wxPoint IconCentreOf(int identity) const {
        for (const TargetHitList::Entry& e : frame->TargetHits().Entries())
            if (e.identity == identity)
                return e.icon.GetPosition() + e.icon.GetSize() / 2;
        return {-1, -1};
    }

    void RightClick(const wxPoint& at) {
        wxMouseEvent press(wxEVT_RIGHT_DOWN);
        press.SetPosition(at);
        press.SetEventObject(canvas);
        canvas->ProcessWindowEvent(press);
    }

    bool Key(int code) {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = code;
        key.SetEventObject(canvas);
        canvas->ProcessWindowEvent(key);
        return !key.GetSkipped();
    }

    bool Escape() {
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = WXK_ESCAPE;
        key.SetEventObject(canvas);
        frame->ProcessWindowEvent(key);
        return !key.GetSkipped();
    }

    RadarFrame* frame = nullptr;
    wxWindow* canvas = nullptr;
};

} // namespace

// With both switches off the right button, the arrows and Escape do what they did, and nothing new is drawn,
// made or stored.
TEST_F(CollisionAvoidanceTest, BothOffChangesNothing) {
    Open(false, false);
    const wxImage before = Picture();
    RightClick(IconCentreOf(257100003));
    EXPECT_FALSE(frame->Selection().Active());
    EXPECT_FALSE(Key(WXK_DOWN)) << "passed on";
    EXPECT_FALSE(Escape()) << "passed on, to close the window as before";
    EXPECT_TRUE(Same(before, Picture()));
    EXPECT_EQ(frame->FindWindow(ID_DANGER_LIST), nullptr);
    CloseWindow(CloseWay::CloseBox);
    m_store.Reload();
    m_store.Config().SetPath("/Settings");
    for (const char* key : {"ShowCpaGeometry", "ShowDangerList", "DangerListWidth"})
        EXPECT_FALSE(m_store.Config().HasEntry(key)) << key;
}

TEST_F(CollisionAvoidanceTest, ARightClickOrTheArrowsSelectAndTheBoxAndBracketsShow) {
    Open(true, false);
    const wxColour mark = frame->Palette().Marks();
    const wxImage none = Picture();
    // HAVGULL and TUG 7 are in alarm: their approaches show without a selection.
    EXPECT_GT(PixelsOf(none, mark, wxRect(0, 0, kCanvasSize, kCanvasSize)), 0u);

    const wxPoint ferja = IconCentreOf(257100010);
    RightClick(ferja);
    ASSERT_TRUE(frame->Selection().Active());
    EXPECT_EQ(frame->Selection().Identity(), 257100010);
    const wxImage selected = Picture();
    EXPECT_GT(PixelsOf(selected, mark, wxRect(ferja - wxPoint(20, 24), wxSize(41, 49))),
              PixelsOf(none, mark, wxRect(ferja - wxPoint(20, 24), wxSize(41, 49))))
        << "brackets round the symbol";
    EXPECT_GT(PixelsOf(selected, mark, wxRect(0, kCanvasSize - 40, 60, 40)), 0u) << "the box's frame, lower left";

    RightClick({5, 5});
    EXPECT_FALSE(frame->Selection().Active()) << "open water clears";
    EXPECT_TRUE(Same(none, Picture()));

    // Down from none: the most dangerous; the order is the danger order of what was drawn.
    const auto order = DangerOrder::Stepping(frame->TargetHits().Entries());
    ASSERT_GE(order.size(), 3u);
    EXPECT_TRUE(Key(WXK_DOWN));
    EXPECT_EQ(frame->Selection().Identity(), order[0]->identity);
    EXPECT_EQ(order[0]->alertState, kAlertDanger);
    EXPECT_TRUE(Key(WXK_DOWN));
    EXPECT_EQ(frame->Selection().Identity(), order[1]->identity);
    EXPECT_TRUE(Key(WXK_UP));
    EXPECT_EQ(frame->Selection().Identity(), order[0]->identity);

    // Dropped by the host: still selected, the box says so; back with the same MMSI, followed again.
    const int picked = frame->Selection().Identity();
    std::vector<AisTargetSnapshot> without;
    for (const AisTargetSnapshot& t : Host().targets)
        if (t.identity != picked)
            without.push_back(t);
    const std::vector<AisTargetSnapshot> all = Host().targets;
    Host().targets = without;
    Picture();
    EXPECT_TRUE(frame->Selection().Active());
    EXPECT_FALSE(frame->Selection().InSight());
    EXPECT_EQ(DetailsBox::Lines(frame->Selection()).back(), "Out of sight");
    Host().targets = all;
    Picture();
    EXPECT_TRUE(frame->Selection().InSight());

    EXPECT_TRUE(Escape()) << "Escape clears the selection first";
    EXPECT_FALSE(frame->Selection().Active());
    EXPECT_FALSE(Escape()) << "and only then closes the window";
}

// The list beside the canvas: its rows, a chosen row selects, and switching it off gives back the window it
// had; the stored canvas size never includes it.
TEST_F(CollisionAvoidanceTest, TheListSelectsAndLeavesTheCanvasAsItWas) {
    Open(false, true);
    auto* const list = dynamic_cast<DangerList*>(frame->FindWindow(ID_DANGER_LIST));
    ASSERT_NE(list, nullptr);
    Picture();
    const std::vector<int> expected = Identities(DangerOrder::Listed(frame->TargetHits().Entries()));
    ASSERT_GE(expected.size(), 2u);
    EXPECT_EQ(list->Identities(), expected);
    EXPECT_EQ(list->GetItemCount(), static_cast<int>(expected.size()));
    EXPECT_EQ(list->GetTextValue(0, 1), DangerList::CellsOf(*DangerOrder::Listed(frame->TargetHits().Entries())[0])[1]);
    EXPECT_GE(list->GetSize().x, DangerList::kLeastWidth);

    // A real click on the second row.
    const wxRect row = list->GetItemRect(list->RowToItem(1));
    ASSERT_FALSE(row.IsEmpty());
    wxUIActionSimulator pointer;
    pointer.MouseMove(list->ClientToScreen(row.GetPosition() + wxPoint(10, row.height / 2)));
    pointer.MouseClick();
    ASSERT_TRUE(WaitFor([this] { return frame->Selection().Active(); }));
    EXPECT_EQ(frame->Selection().Identity(), expected[1]);
    Picture();
    EXPECT_TRUE(list->IsRowSelected(1));
    EXPECT_FALSE(list->IsRowSelected(0));

    const wxSize withList = frame->GetSize();
    plugin->m_showDangerList = false;
    frame->ApplyDangerList();
    EXPECT_EQ(frame->FindWindow(ID_DANGER_LIST), nullptr);
    EXPECT_TRUE(WaitFor([this] { return canvas->GetSize() == wxSize(kCanvasSize, kCanvasSize); }))
        << canvas->GetSize().x;
    EXPECT_LT(frame->GetSize().x, withList.x);
    CloseWindow(CloseWay::CloseBox);
    m_store.Reload();
    m_store.Config().SetPath("/Settings");
    EXPECT_EQ(m_store.Config().ReadLong("RADARDialogSizeX", 0), kCanvasSize);
    EXPECT_EQ(m_store.Config().ReadLong("DangerListWidth", 0), DangerList::kLeastWidth);
    EXPECT_FALSE(m_store.Config().ReadBool("ShowDangerList", true));
}

// The approaches' colour is its own and stands out by day, at dusk and at night.
TEST_F(CollisionAvoidanceTest, TheColourStandsOutInEverySchemeAndIsItsOwn) {
    Open(true, false);
    for (const PI_ColorScheme scheme :
         {PI_GLOBAL_COLOR_SCHEME_DAY, PI_GLOBAL_COLOR_SCHEME_DUSK, PI_GLOBAL_COLOR_SCHEME_NIGHT}) {
        SCOPED_TRACE(scheme);
        Host().SetScheme(scheme);
        frame->SetColorScheme(scheme);
        const wxColour colour = frame->Palette().Marks();
        EXPECT_GE(ScopeTextColours::ContrastRatio(colour, frame->ScopeBackground()), 3.0);
        std::vector<wxColour> others;
        others.reserve(kAlertStateCount + 1);
        for (int state = 0; state < kAlertStateCount; ++state)
            others.push_back(frame->Palette().TargetVector(state));
        others.push_back(frame->Palette().OwnShip());
        for (const wxColour& other : others)
            EXPECT_GE(std::sqrt(std::pow(colour.Red() - other.Red(), 2) + std::pow(colour.Green() - other.Green(), 2) +
                                std::pow(colour.Blue() - other.Blue(), 2)),
                      100.0)
                << other.GetAsString().utf8_string();
        EXPECT_GT(PixelsOf(Picture(), colour, wxRect(0, 0, kCanvasSize, kCanvasSize)), 0u);
    }
}

namespace {

// Own ship on 045 at 8 kn, as in the crafted crossing recording, with WADDENZEE crossing from starboard and two more
// in alarm: one meeting on the port bow, one overtaking from astern; three others clear or approaching.
std::vector<AisTargetSnapshot> BusyCrossing() {
    std::vector<AisTargetSnapshot> targets = {
        FleetTarget(244123456, "WADDENZEE", 0, kAlertDanger, 2.0, 100, 330, 10.0),
        FleetTarget(244654321, "NOORDERHAAKS", 0, kAlertNone, 3.0, 320, 180, 6.0),
        FleetTarget(244333444, "VLIESTROOM", 0, kAlertDanger, 3.6, 60, 250, 8.0),
        FleetTarget(244555666, "BLAUWE SLENK", 1, kAlertDanger, 0.9, 170, 30, 15.0),
        FleetTarget(244777888, "TEXELSTROOM", 0, kAlertNone, 2.6, 20, 210, 9.0),
        FleetTarget(244999000, "MARSDIEP", 0, kAlertNone, 1.8, 190, 60, 14.0),
    };
    for (AisTargetSnapshot& t : targets)
        t.lastReportAgeSeconds = 3.0;
    return targets;
}

} // namespace

// The README's picture: course up at 4 NM, the closest approaches of the three in alarm, WADDENZEE selected with
// its details, and the list beside the scope; written to the path in SKARVO_COLLISION_PICTURE when that is set.
TEST_F(CollisionAvoidanceTest, TheWindowWithEverythingOnAsTheReadmeShowsIt) {
    m_store.Config().Write("/Settings/RADARDialogPosX", 40);
    m_store.Config().Write("/Settings/RADARDialogPosY", 40);
    m_store.Config().Write("/Settings/RADARDialogSizeX", 400);
    m_store.Config().Write("/Settings/RADARDialogSizeY", 400);
    m_store.Config().Write("/Settings/NorthUp", false);
    m_store.Config().Write("/Settings/ShowCpaGeometry", true);
    m_store.Config().Write("/Settings/ShowDangerList", true);
    Host().hasTargets = true;
    Host().targets = BusyCrossing();
    frame = RadarWindowTest::Open();
    ASSERT_NE(frame, nullptr);
    PlugIn_Position_Fix fix{53.5, 5.0, 45.0, 8.0, 0.0, 0, 8};
    plugin->SetPositionFix(fix);
    canvas = frame->m_canvas;
    ASSERT_TRUE(WaitFor([this] { return canvas->GetSize() == wxSize(400, 400); }));
    Picture();
    RightClick(IconCentreOf(244123456));
    ASSERT_EQ(frame->Selection().Identity(), 244123456);
    auto* const list = dynamic_cast<DangerList*>(frame->FindWindow(ID_DANGER_LIST));
    ASSERT_NE(list, nullptr);
    frame->Refresh();
    frame->Update();
    testing_support::PumpEvents();
    EXPECT_EQ(list->Identities(), (std::vector<int>{244555666, 244123456, 244333444, 244777888, 244999000, 244654321}))
        << "the three in alarm by TCPA, then those approaching by CPA";

    wxString path;
    if (!wxGetEnv("SKARVO_COLLISION_PICTURE", &path) || path.empty())
        return;
    // For the picture, the list view's own drawing of its rows and selection runs to its end first.
    constexpr int kListSettleMs = 600;
    WaitFor([] { return false; }, kListSettleMs);
    frame->Refresh();
    frame->Update();
    testing_support::PumpEvents();
    const wxRect area(frame->ClientToScreen(wxPoint(0, 0)), frame->GetClientSize());
    wxBitmap shot(area.width, area.height, 24);
    {
        wxScreenDC screen;
        wxMemoryDC target(shot);
        target.Blit(0, 0, area.width, area.height, &screen, area.x, area.y);
    }
    EXPECT_TRUE(shot.ConvertToImage().SaveFile(path, wxBITMAP_TYPE_PNG)) << path.utf8_string();
}

namespace {

#if defined(__WXGTK__)
// The texts of every accessible that `accessible` is labelled by, as a screen reader would read them first.
std::vector<std::string> LabelledBy(AtkObject* accessible) {
    std::vector<std::string> labels;
    AtkRelationSet* const relations = atk_object_ref_relation_set(accessible);
    AtkRelation* const relation =
        relations != nullptr ? atk_relation_set_get_relation_by_type(relations, ATK_RELATION_LABELLED_BY) : nullptr;
    GPtrArray* const targets = relation != nullptr ? atk_relation_get_target(relation) : nullptr;
    for (guint i = 0; targets != nullptr && i < targets->len; ++i) {
        const char* const name = atk_object_get_name(ATK_OBJECT(g_ptr_array_index(targets, i)));
        labels.emplace_back(name != nullptr ? name : "");
    }
    if (relations != nullptr)
        g_object_unref(relations);
    return labels;
}
#endif

} // namespace

// Without a mouse: each part read by its own name, and the list read row by row as the toolkit's own table.
TEST_F(CollisionAvoidanceTest, AScreenReaderReadsEachPartByItsOwnNameAndTheListByRows) {
#if !defined(__WXGTK__)
    GTEST_SKIP() << "accessible names are given on GTK only";
#else
    Open(false, true);
    auto* const list = dynamic_cast<DangerList*>(frame->FindWindow(ID_DANGER_LIST));
    ASSERT_NE(list, nullptr);
    Picture();
    const struct {
        wxWindow* window;
        const char* name;
    } parts[] = {
        {canvas, "Radar scope"},
        {frame->m_rangeComboBox, "Range"},
        {frame->m_northUpCheckBox, "North Up"},
        {frame->m_bearingLineCheckBox, "Bearing line"},
        {list, "Dangerous-target list"},
    };
    for (const auto& part : parts) {
        SCOPED_TRACE(part.name);
        EXPECT_EQ(AccessibleName::Of(part.window), part.name);
        // Labelled by nothing, or by its own text, never by a neighbour's ("Miles" beside the range selector).
        for (const std::string& label : LabelledBy(gtk_widget_get_accessible(GTK_WIDGET(part.window->GetHandle()))))
            EXPECT_EQ(label, part.name);
    }
    GtkWidget* const view = gtk_bin_get_child(GTK_BIN(list->GetHandle()));
    ASSERT_TRUE(GTK_IS_TREE_VIEW(view)) << "the toolkit's own list view";
    AtkObject* const table = gtk_widget_get_accessible(view);
    EXPECT_STREQ(atk_object_get_name(table), "Dangerous-target list");
    ASSERT_TRUE(ATK_IS_TABLE(table));
    EXPECT_EQ(atk_table_get_n_rows(ATK_TABLE(table)), list->GetItemCount());
    EXPECT_EQ(atk_table_get_n_columns(ATK_TABLE(table)), 5);
    AtkObject* const first = atk_table_ref_at(ATK_TABLE(table), 0, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(wxString::FromUTF8(atk_object_get_name(first)), list->GetTextValue(0, 0)) << "read cell by cell";
    g_object_unref(first);
#endif
}
