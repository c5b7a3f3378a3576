// SPDX-License-Identifier: GPL-2.0-or-later
// The radar window as the toolbar tool opens it: layout, defaults, stored settings, fitting, open and close.
#include <algorithm>

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>

#include "plugin/skarvo_pi.h"
#include "scheme_colours.h"
#include "support/radar_window_test.h"
#include "support/test_app.h"
#include "window/canvas.h"
#include "window/radar_frame.h"
#include "window/range_table.h"
#include "window/window_geometry.h"

using testing_support::ParentFrame;
using testing_support::PumpEvents;
using testing_support::RadarWindowTest;
using testing_support::WaitFor;

namespace {

// The pointer is only compared with the entries of the list, never dereferenced, so a test can ask
// about a window that has already been deleted and get false.
bool IsTopLevel(const wxWindow* window) {
    return std::find(wxTopLevelWindows.begin(), wxTopLevelWindows.end(), window) != wxTopLevelWindows.end();
}

// Adds only the lookup of the controls box. The window opener, the plug-in pointer and the
// settings store that the tests use come from the base fixture.
class RadarFrameTest : public RadarWindowTest {
protected:
    // The "Controls" box sizer's static box, the panel's last child window created before the controls.
    static wxStaticBox* ControlsBox(RadarFrame* frame) {
        // The children are searched in creation order and the first static box found is returned,
        // or null when there is none.
        for (wxWindow* child : frame->FindWindow(ID_PANEL)->GetChildren())
            if (auto* box = dynamic_cast<wxStaticBox*>(child))
                return box;
        return nullptr;
    }
};

} // namespace

// Pointers and counts that later lines depend on are asserted, which ends the test on failure.
// Plain property checks are expectations, so one run reports every mismatch.
TEST_F(RadarFrameTest, OpensWithTheDefaultSettingsAndItsLayout) {
    RadarFrame* const frame = Open();
    ASSERT_NE(frame, nullptr);

    EXPECT_EQ(wxString(frame->GetClassInfo()->GetClassName()), "RadarFrame");
    EXPECT_TRUE(frame->IsKindOf(wxCLASSINFO(wxDialog)));
    EXPECT_FALSE(wxClassInfo::FindClass("RadarFrame")->IsDynamic()) << "recognisable, not creatable by name";
    EXPECT_EQ(frame->GetParent(), ParentFrame());
    EXPECT_EQ(frame->m_hostWindow, ParentFrame());
    EXPECT_EQ(frame->m_plugin, plugin);
    EXPECT_EQ(frame->GetTitle(), "Skarvo");
    EXPECT_FALSE(frame->IsModal());
    EXPECT_TRUE(frame->HasFlag(wxRESIZE_BORDER));
    EXPECT_TRUE(frame->HasFlag(wxCLIP_CHILDREN));
    EXPECT_TRUE(frame->HasFlag(wxMAXIMIZE_BOX));

    EXPECT_EQ(frame->m_geometry.x, 50);
    EXPECT_EQ(frame->m_geometry.y, 170);
    // Size events measure the canvas, which the layout widened to the controls row where that is wider.
    EXPECT_TRUE(WaitFor([frame] { return frame->m_geometry.width == frame->m_canvas->GetSize().GetWidth(); }));
    // The width has only a lower bound because the controls row, whose width depends on fonts and
    // theme, may push it past the default 300. Nothing in the row stretches the canvas vertically,
    // so the height is checked exactly.
    EXPECT_GE(frame->m_geometry.width, 300);
    EXPECT_EQ(frame->m_geometry.height, 300);
    // The window system applies a position asynchronously, so the real position is polled, while
    // the frame's own record above is already set when Open returns.
    EXPECT_TRUE(WaitFor([frame] { return frame->GetPosition() == wxPoint(50, 170); }))
        << frame->GetPosition().x << "," << frame->GetPosition().y;

    // The panel is the dialog's only child; everything else belongs to it.
    ASSERT_EQ(frame->GetChildren().GetCount(), 1u);
    wxWindow* const panel = frame->GetChildren().GetFirst()->GetData();
    EXPECT_EQ(panel->GetId(), ID_PANEL);
    EXPECT_TRUE(panel->IsKindOf(wxCLASSINFO(wxPanel)));

    ASSERT_NE(frame->m_canvas, nullptr);
    EXPECT_EQ(frame->m_canvas->GetParent(), panel);
    // With this style wx leaves the background to the paint handler and does not erase it first.
    EXPECT_EQ(frame->m_canvas->GetBackgroundStyle(), wxBG_STYLE_CUSTOM);
    EXPECT_FALSE(frame->m_canvas->IsDragging());
    EXPECT_EQ(frame->m_canvas->GetSize().GetHeight(), 300);
    EXPECT_GE(frame->m_canvas->GetSize().GetWidth(), 300);

    ASSERT_NE(frame->m_rangeComboBox, nullptr);
    EXPECT_EQ(frame->m_rangeComboBox->GetId(), ID_RANGE);
    // Without the read-only style the user can type text that matches no item, which is why
    // SelectedRangeNm needs a fallback for an empty selection.
    EXPECT_FALSE(frame->m_rangeComboBox->HasFlag(wxCB_READONLY));
    ASSERT_EQ(frame->m_rangeComboBox->GetCount(), static_cast<unsigned>(RangeTable::kCount));
    for (int i = 0; i < RangeTable::kCount; ++i)
        EXPECT_EQ(frame->m_rangeComboBox->GetString(i), RangeTable::kItemTexts[i]);
    // Index and text agree here only by coincidence: item 4 reads "4", but item 6 reads "12". The
    // index, the text and the range in miles are therefore checked separately.
    EXPECT_EQ(frame->m_rangeComboBox->GetSelection(), 4);
    EXPECT_EQ(frame->m_rangeComboBox->GetStringSelection(), "4");
    EXPECT_DOUBLE_EQ(frame->SelectedRangeNm(), 4.0);

    ASSERT_NE(frame->m_northUpCheckBox, nullptr);
    EXPECT_EQ(frame->m_northUpCheckBox->GetId(), ID_NORTH_UP);
    EXPECT_EQ(frame->m_northUpCheckBox->GetLabel(), "North Up");
    EXPECT_FALSE(frame->m_northUpCheckBox->GetValue());
    ASSERT_NE(frame->m_bearingLineCheckBox, nullptr);
    EXPECT_EQ(frame->m_bearingLineCheckBox->GetId(), ID_BEARING_LINE);
    EXPECT_EQ(frame->m_bearingLineCheckBox->GetLabel(), "Bearing line");
    EXPECT_FALSE(frame->m_bearingLineCheckBox->GetValue());
    EXPECT_EQ(frame->m_bearingAngle, 0.0);

    wxStaticBox* const box = ControlsBox(frame);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetLabel(), "Controls");
    // Only wxStaticText children are collected. The box and the check boxes also carry labels but
    // are different classes, and their labels are checked on their own.
    std::vector<wxString> labels;
    for (wxWindow* child : panel->GetChildren())
        if (auto* text = dynamic_cast<wxStaticText*>(child))
            labels.push_back(text->GetLabel());
    EXPECT_EQ(labels, (std::vector<wxString>{"Range", "Miles"}));

    // Creation order is the keyboard order: canvas, box, "Range", combo, "Miles", the two check boxes.
    const wxWindowList& order = panel->GetChildren();
    // The count is asserted before the list is indexed. Positions 1, 2 and 4 are not compared, as
    // the box and the two texts were already found by type above.
    ASSERT_EQ(order.GetCount(), 7u);
    EXPECT_EQ(order[0], frame->m_canvas);
    EXPECT_EQ(order[3], frame->m_rangeComboBox);
    EXPECT_EQ(order[5], frame->m_northUpCheckBox);
    EXPECT_EQ(order[6], frame->m_bearingLineCheckBox);

    // A repeating timer with a period of two seconds. Its events go to the owner under ID_TIMER,
    // so both the owner and the id have to match for the frame's handler to see them.
    ASSERT_NE(frame->m_timer, nullptr);
    EXPECT_TRUE(frame->m_timer->IsRunning());
    EXPECT_EQ(frame->m_timer->GetInterval(), 2000);
    EXPECT_FALSE(frame->m_timer->IsOneShot());
    EXPECT_EQ(frame->m_timer->GetId(), ID_TIMER);
    EXPECT_EQ(frame->m_timer->GetOwner(), frame);

    EXPECT_EQ(frame->m_scopeBackground, SchemeColours::Named(PI_GLOBAL_COLOR_SCHEME_DAY, "DILG1"));
    // Equal colours alone would not show where the value came from. The recorded request shows
    // that the host was asked for it by name.
    EXPECT_NE(std::find(Host().colourRequests.begin(), Host().colourRequests.end(), "DILG1"),
              Host().colourRequests.end());
    EXPECT_NE(std::find(Host().dimedWindows.begin(), Host().dimedWindows.end(), frame), Host().dimedWindows.end());
}

TEST_F(RadarFrameTest, StoredRangeIndexSelectsItsItem) {
    struct Case {
        long stored;
        const char* text;
        double rangeNm;
    };
    // Covers both ends of the table and one item in the middle: 0 is the first index and 8 the
    // last, since 9 already selects nothing.
    const Case cases[] = {{0, "0.25", 0.25}, {1, "0.5", 0.5}, {6, "12", 12.0}, {8, "32", 32.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        m_store.Config().Write("/Settings/RADARRange", c.stored);
        RadarFrame* const frame = Open();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->m_rangeComboBox->GetSelection(), c.stored);
        EXPECT_EQ(frame->m_rangeComboBox->GetStringSelection(), c.text);
        EXPECT_DOUBLE_EQ(frame->SelectedRangeNm(), c.rangeNm);
        // The same tool callback that opens the window closes it when it is open, so this call
        // ends the pass.
        plugin->OnToolbarToolCallback(plugin->m_toolId);
        ASSERT_EQ(plugin->m_radarFrame, nullptr);
        // The closed window is destroyed only once pending events are handled. Pumping them here
        // keeps the old window out of the next pass.
        PumpEvents();
        Host().ForgetTools();
    }
}

TEST_F(RadarFrameTest, TextTypedIntoTheSelectorFallsBackToTheStoredIndex) {
    m_store.Config().Write("/Settings/RADARRange", 2L);
    RadarFrame* const frame = Open();
    ASSERT_NE(frame, nullptr);
    // ChangeValue sends no text event, so no handler runs and the plug-in's index stays 2. "7.5"
    // matches no item, which leaves the selector without a selection, and index 2 then gives 1.0
    // mile.
    frame->m_rangeComboBox->ChangeValue("7.5");
    ASSERT_EQ(frame->m_rangeComboBox->GetSelection(), wxNOT_FOUND);
    EXPECT_DOUBLE_EQ(frame->SelectedRangeNm(), 1.0);
    // Changing the index while the window is open shows that the fallback reads the plug-in's
    // current value, not one copied at opening: 7 now gives 16 miles.
    plugin->m_rangeIndex = 7;
    EXPECT_DOUBLE_EQ(frame->SelectedRangeNm(), 16.0);
    // An index that names no entry never reaches the table.
    plugin->m_rangeIndex = 42;
    EXPECT_DOUBLE_EQ(frame->SelectedRangeNm(), 4.0);
    // The lower side of the bounds check. Both 42 and -1 end at 4 miles, the range of the default
    // item 4.
    plugin->m_rangeIndex = -1;
    EXPECT_DOUBLE_EQ(frame->SelectedRangeNm(), 4.0);
}

TEST_F(RadarFrameTest, AnIndexPastTheTableSelectsNothingAndDrawsAtTheDefaultRange) {
    plugin->Init();
    // Set after Init, so that nothing done there can replace the value. 9 is the smallest index
    // past the end, because 8 still selects "32".
    plugin->m_rangeIndex = 9;
    plugin->OnToolbarToolCallback(plugin->m_toolId);
    RadarFrame* const frame = plugin->m_radarFrame;
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->m_rangeComboBox->GetSelection(), wxNOT_FOUND);
    EXPECT_DOUBLE_EQ(frame->SelectedRangeNm(), 4.0);
}

// A stored side far below any usable one (a height of 1 gave a canvas one pixel high) opens at the smallest
// side, and that is what the close stores.
TEST_F(RadarFrameTest, AStoredSideBelowTheSmallestOpensAtTheSmallestAndIsStoredSo) {
    m_store.Config().Write("/Settings/RADARDialogSizeX", 320);
    // Only the height is too small. The width of 320 is usable and must not be lowered along with
    // it.
    m_store.Config().Write("/Settings/RADARDialogSizeY", 1);
    RadarFrame* const frame = Open();
    ASSERT_NE(frame, nullptr);
    const int smallest = WindowGeometry::kSmallestSide;
    EXPECT_TRUE(WaitFor([&] { return frame->m_canvas->GetSize().GetHeight() == smallest; }))
        << frame->m_canvas->GetSize().GetHeight();
    plugin->OnToolbarToolCallback(plugin->m_toolId);
    PumpEvents();
    // The read falls back to 0, so a missing key fails the check just as a stored 1 would. The
    // width below may exceed 320 if the controls row widened the canvas.
    EXPECT_EQ(m_store.Config().ReadLong("/Settings/RADARDialogSizeY", 0), smallest);
    EXPECT_GE(m_store.Config().ReadLong("/Settings/RADARDialogSizeX", 0), 320);
}

// The stored size is that of the canvas, and the window is fitted around it. For 320 by 410, the
// box starts at y = 5 + 410 + 5 + 5 = 425. The panel is 330 wide unless the controls row is wider
// than 320.
TEST_F(RadarFrameTest, FitsTheLayoutAroundTheStoredCanvasSize) {
    struct Case {
        int width, height;
    };
    // A canvas taller than wide, one wider than the controls row, and one narrower than the controls row.
    const Case cases[] = {{320, 410}, {700, 250}, {120, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        m_store.Config().Write("/Settings/RADARDialogSizeX", c.width);
        m_store.Config().Write("/Settings/RADARDialogSizeY", c.height);
        RadarFrame* const frame = Open();
        ASSERT_NE(frame, nullptr);
        Canvas* const canvas = frame->m_canvas;
        wxWindow* const panel = frame->FindWindow(ID_PANEL);
        wxStaticBox* const box = ControlsBox(frame);
        ASSERT_NE(box, nullptr);

        // The exact positions below hold only after the layout has settled, so the panel and then
        // the canvas height are awaited first.
        EXPECT_TRUE(WaitFor([&] { return panel->GetSize() == frame->GetClientSize(); }));
        EXPECT_TRUE(WaitFor([&] { return canvas->GetSize().GetHeight() == c.height; }))
            << frame->GetClientSize().x << "x" << frame->GetClientSize().y;

        EXPECT_EQ(canvas->GetPosition(), wxPoint(5, 5));
        EXPECT_EQ(canvas->GetSize().GetWidth(), std::max(c.width, box->GetSize().GetWidth()));
        EXPECT_EQ(box->GetPosition(), wxPoint(5, 5 + c.height + 5 + 5));
        EXPECT_EQ(panel->GetSize().GetWidth(), 5 + canvas->GetSize().GetWidth() + 5);
        // GetBottom returns the last row inside the rectangle, so 1 is added to reach the edge
        // before the border of 5.
        EXPECT_EQ(panel->GetSize().GetHeight(), box->GetRect().GetBottom() + 1 + 5);
        // The controls stand at the top of the row, whatever the row's height.
        EXPECT_LE(frame->m_rangeComboBox->GetPosition().y, frame->m_northUpCheckBox->GetPosition().y + 1);

        plugin->OnToolbarToolCallback(plugin->m_toolId);
        PumpEvents();
        Host().ForgetTools();
    }
}

// Whatever size it opened with, the window comes back down to the default canvas, and no further: the controls
// row stays whole.
TEST_F(RadarFrameTest, TheCanvasGrowsWithTheWindowAndShrinksDownToTheDefaultCanvas) {
    m_store.Config().Write("/Settings/RADARDialogSizeX", 520);
    m_store.Config().Write("/Settings/RADARDialogSizeY", 480);
    RadarFrame* const frame = Open();
    ASSERT_NE(frame, nullptr);
    Canvas* const canvas = frame->m_canvas;
    // Asserted because every later size is worked out from this one. It also needs a controls row
    // no wider than 520, or the canvas would have been widened.
    ASSERT_TRUE(WaitFor([&] { return canvas->GetSize() == wxSize(520, 480); }));
    const wxSize opening = canvas->GetSize();
    const wxSize client = frame->GetClientSize();
    // Everything in the client height that is not canvas: the box and the margins around it. This
    // must stay constant while the canvas takes up each change in height.
    const int controlsHeight = client.GetHeight() - opening.GetHeight();

    frame->SetClientSize(client + wxSize(120, 80));
    EXPECT_TRUE(WaitFor([&] { return canvas->GetSize() == opening + wxSize(120, 80); }))
        << canvas->GetSize().x << "x" << canvas->GetSize().y;
    EXPECT_EQ(frame->GetClientSize().GetHeight() - canvas->GetSize().GetHeight(), controlsHeight)
        << "the controls row keeps its height";

    // Counted from the opening client size, not from the enlarged one, so the canvas must reach
    // 420 by 380. That shows the opening size is not itself the lower limit.
    frame->SetClientSize(client - wxSize(100, 100));
    EXPECT_TRUE(WaitFor([&] { return canvas->GetSize() == opening - wxSize(100, 100); }))
        << "below the opening size: " << canvas->GetSize().x << "x" << canvas->GetSize().y;
    // Far below any possible layout, so the result shows the minimum size at work and not the
    // requested one.
    frame->SetClientSize(wxSize(10, 10));
    EXPECT_TRUE(WaitFor([&] { return canvas->GetSize().GetHeight() == 300; }))
        << "down to the default canvas: " << canvas->GetSize().x << "x" << canvas->GetSize().y;
    EXPECT_EQ(frame->GetClientSize(), frame->GetMinClientSize()) << "and no smaller";
    EXPECT_EQ(frame->GetClientSize().GetHeight() - canvas->GetSize().GetHeight(), controlsHeight);
    // As narrow as the controls row, which stays whole, or the default canvas, whichever is wider.
    const int rowWidth = ControlsBox(frame)->GetSize().GetWidth();
    EXPECT_EQ(canvas->GetSize().GetWidth(), std::max(300, rowWidth));
    EXPECT_LE(frame->m_bearingLineCheckBox->GetRect().GetRight(), ControlsBox(frame)->GetRect().GetRight())
        << "the last control inside the box";
}

TEST_F(RadarFrameTest, TheToolOpensClosesAndReopensWithTheSavedSettings) {
    RadarFrame* const first = Open();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(IsTopLevel(first));

    // What the move and size handlers and the controls would have recorded while the user worked.
    first->m_geometry = WindowGeometry{140, 210, 360, 330};
    // Setting a control's value from code sends no command event, so the handlers do not run. The
    // plug-in's own fields are therefore set by hand next to each control.
    first->m_rangeComboBox->SetSelection(6);
    plugin->m_rangeIndex = 6;
    first->m_northUpCheckBox->SetValue(true);
    plugin->m_northUp = true;
    // No plug-in field is set for the bearing line, and neither it nor its angle is expected to
    // survive the restart: the second window must show it off and at 0.
    first->m_bearingLineCheckBox->SetValue(true);
    first->m_bearingAngle = 45.0;
    // Emptied so that the single refresh expected below can only come from the close.
    Host().refreshRequests.clear();

    plugin->OnToolbarToolCallback(plugin->m_toolId);
    EXPECT_EQ(plugin->m_radarFrame, nullptr);
    // Closing clears the plug-in's pointer at once but defers the deletion, so the frame can still
    // be read here. This must stay ahead of the wait below, which handles events and lets the
    // deletion happen.
    EXPECT_FALSE(first->m_timer->IsRunning());
    EXPECT_EQ(Host().refreshRequests, std::vector<wxWindow*>{ParentFrame()});
    EXPECT_TRUE(WaitFor([first] { return !IsTopLevel(first); })) << "destroyed";

    // Saved on close: a restart reads the same values.
    m_store.Reload();
    // Fetched after the reload, so that the reads go through the store as the reload left it. Each
    // fallback differs from the expected value, so a key that was not written fails its check.
    wxConfigBase& config = m_store.Config();
    EXPECT_EQ(config.ReadLong("/Settings/RADARDialogPosX", 0), 140);
    EXPECT_EQ(config.ReadLong("/Settings/RADARDialogPosY", 0), 210);
    EXPECT_EQ(config.ReadLong("/Settings/RADARDialogSizeX", 0), 360);
    EXPECT_EQ(config.ReadLong("/Settings/RADARDialogSizeY", 0), 330);
    EXPECT_EQ(config.ReadLong("/Settings/RADARRange", 0), 6);
    EXPECT_TRUE(config.ReadBool("/Settings/NorthUp", false));

    // Stands in for a restart. A new plug-in has none of the old one's fields, and after its reset
    // the host must be given the settings and the chart window again before the window can open.
    destroy_pi(plugin);
    plugin = static_cast<skarvo_pi*>(create_pi(nullptr));
    Host().Reset();
    Host().SetConfig(&m_store.Config());
    Host().SetChartWindow(ParentFrame());
    RadarFrame* const second = Open();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->m_geometry.x, 140);
    EXPECT_EQ(second->m_geometry.y, 210);
    EXPECT_TRUE(WaitFor([second] { return second->GetPosition() == wxPoint(140, 210); }));
    // The canvas comes back at the stored 360 unless the controls row is wider, as on any other
    // opening.
    const int controlsWidth = ControlsBox(second)->GetSize().GetWidth();
    EXPECT_TRUE(WaitFor([&] { return second->m_canvas->GetSize() == wxSize(std::max(360, controlsWidth), 330); }))
        << second->m_canvas->GetSize().x << "x" << second->m_canvas->GetSize().y;
    EXPECT_EQ(second->m_rangeComboBox->GetStringSelection(), "12");
    EXPECT_TRUE(second->m_northUpCheckBox->GetValue());
    EXPECT_FALSE(second->m_bearingLineCheckBox->GetValue());
    EXPECT_EQ(second->m_bearingAngle, 0.0);
}

TEST_F(RadarFrameTest, EveryCloseTakesTheSamePath) {
    for (const CloseWay how : kCloseWays) {
        SCOPED_TRACE(static_cast<int>(how));
        RadarFrame* const frame = Open();
        ASSERT_NE(frame, nullptr);
        // Four different numbers, so that two swapped fields would show up. They are set directly
        // in the frame, and the close must carry them to the plug-in and the store.
        frame->m_geometry = WindowGeometry{61, 72, 303, 304};
        Host().refreshRequests.clear();
        CloseWindow(how);
        EXPECT_EQ(plugin->m_radarFrame, nullptr);
        EXPECT_EQ(plugin->m_frameX, 61);
        EXPECT_EQ(plugin->m_frameY, 72);
        EXPECT_EQ(plugin->m_frameWidth, 303);
        EXPECT_EQ(plugin->m_frameHeight, 304);
        // Exactly one refresh: a way of closing that ran the close steps twice would be caught
        // here.
        EXPECT_EQ(Host().refreshRequests.size(), 1u);
        EXPECT_EQ(m_store.Config().ReadLong("/Settings/RADARDialogSizeY", 0), 304);
        EXPECT_TRUE(WaitFor([frame] { return !IsTopLevel(frame); }));
        // Without this, the 304 stored by one pass would still be there for the next, and a way of
        // closing that saved nothing would pass unnoticed.
        m_store.Config().DeleteGroup("/Settings");
        Host().ForgetTools();
    }
}
