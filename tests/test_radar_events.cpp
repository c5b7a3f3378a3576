// SPDX-License-Identifier: GPL-2.0-or-later
// The radar window's events sent through the real window: controls, moves, sizes, closes, the colour scheme,
// the refresh timer and the host's repaint requests.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/fileconf.h>
#include <wx/filename.h>

#include "plugin/skarvo_pi.h"
#include "scheme_colours.h"
#include "support/radar_window_test.h"
#include "support/sample_fleet.h"
#include "support/svg_recording.h"
#include "support/test_app.h"
#include "window/canvas.h"
#include "window/fix_watch.h"
#include "window/radar_frame.h"

using testing_support::FlushRepaints;
using testing_support::ParentFrame;
using testing_support::PumpEvents;
using testing_support::RadarWindowTest;
using testing_support::RecordedText;
using testing_support::RecordSvg;
using testing_support::SvgRecording;
using testing_support::WaitFor;

namespace {

const std::string kDegree = "\xC2\xB0";
// Long enough for a queued repaint to arrive, short against the 2000 ms timer.
constexpr int kQuietMs = 300;

// A real configuration file that notes each write, so that a test sees when the settings are saved.
class ObservedConfig : public wxFileConfig {
public:
    explicit ObservedConfig(const wxString& path)
        : wxFileConfig(wxEmptyString, wxEmptyString, path, wxEmptyString, wxCONFIG_USE_LOCAL_FILE) {}
    std::function<void()> onWrite;

protected:
    bool DoWriteString(const wxString& key, const wxString& value) override {
        if (onWrite)
            onWrite();
        return wxFileConfig::DoWriteString(key, value);
    }
    bool DoWriteLong(const wxString& key, long value) override {
        if (onWrite)
            onWrite();
        return wxFileConfig::DoWriteLong(key, value);
    }
};

class RadarEventsTest : public RadarWindowTest {
protected:
    // Opens the window as the fixture does and keeps it for the test's checks.
    RadarFrame* Open() {
        frame = RadarWindowTest::Open();
        return frame;
    }

    bool Repainted() {
        const bool painted = WaitFor([this] { return counter.paints > 0; });
        counter.paints = 0;
        return painted;
    }

    // A click on a check box as the toolkit reports it: the new value, then its command event.
    static void Click(wxCheckBox* box, bool value) {
        box->SetValue(value);
        wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
        event.SetEventObject(box);
        event.SetInt(value ? 1 : 0);
        box->HandleWindowEvent(event);
    }

    // An item chosen from the range selector: the selection, then its command event.
    static void Choose(wxComboBox* combo, int index) {
        if (index != wxNOT_FOUND)
            combo->SetSelection(index);
        wxCommandEvent event(wxEVT_COMBOBOX, combo->GetId());
        event.SetEventObject(combo);
        event.SetInt(index);
        event.SetString(combo->GetValue());
        combo->HandleWindowEvent(event);
    }

    // What the next repaint draws, recorded from the same routine the paint handler runs.
    SvgRecording NextRepaint() {
        const wxSize size = frame->m_canvas->GetSize();
        return RecordSvg([this](wxDC& dc) { frame->Render(dc); }, std::max(size.x, 300), std::max(size.y, 300));
    }

    // The bearing label: the text with a degree sign below the top row.
    static const RecordedText* BearingLabel(const SvgRecording& r) {
        for (const RecordedText& t : r.texts)
            if (t.y > 0 && t.text.size() >= kDegree.size() &&
                t.text.compare(t.text.size() - kDegree.size(), kDegree.size(), kDegree) == 0)
                return &t;
        return nullptr;
    }

    RadarFrame* frame = nullptr;
};

} // namespace

TEST_F(RadarEventsTest, NorthUpTurnsTheBearingLineToKeepItsTrueBearing) {
    struct Case {
        const char* what;
        bool fix; // false: no position fix yet, the course stays unknown
        double course;
        double angle;
        bool bearingLine;
        bool northUpAfter;
        double angleAfter;
        std::string label; // with the bearing line on
    };
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        // First, while no fix has come in.
        {"no fix, to north up", false, kNaN, 33.0, true, true, 33.0, " 33" + kDegree},
        {"no fix, to course up", false, kNaN, 33.0, true, false, 33.0, " 33" + kDegree},
        {"course up to north up", true, 350.0, 20.0, true, true, 370.0, " 10" + kDegree},
        {"north up to course up", true, 10.0, 5.0, true, false, -5.0, "  5" + kDegree},
        {"turned while the line is hidden", true, 90.0, 45.0, false, true, 135.0, ""},
    };
    ASSERT_NE(Open(), nullptr);
    CountPaints();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.fix)
            plugin->m_ownCourse = c.course;
        ASSERT_EQ(std::isnan(plugin->m_ownCourse), std::isnan(c.course));
        if (c.fix) {
            ASSERT_EQ(plugin->m_ownCourse, c.course);
        }
        frame->m_northUpCheckBox->SetValue(!c.northUpAfter);
        plugin->m_northUp = !c.northUpAfter;
        frame->m_bearingLineCheckBox->SetValue(c.bearingLine);
        frame->m_bearingAngle = c.angle;
        PumpEvents();
        counter.paints = 0;

        Click(frame->m_northUpCheckBox, c.northUpAfter);
        EXPECT_EQ(plugin->m_northUp, c.northUpAfter);
        EXPECT_DOUBLE_EQ(frame->m_bearingAngle, c.angleAfter);
        EXPECT_TRUE(Repainted());
        const SvgRecording r = NextRepaint();
        const RecordedText* const label = BearingLabel(r);
        ASSERT_EQ(label != nullptr, !c.label.empty());
        if (label != nullptr) {
            EXPECT_EQ(label->text, c.label);
        }
    }
}

// A course that is not a number leaves course up nothing to turn by: the window draws what north up draws, and
// turns back to course up with the first known course, the box and the stored setting as the user left them.
TEST_F(RadarEventsTest, CourseUpWithoutACourseDrawsWhatNorthUpDraws) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInfinite = std::numeric_limits<double>::infinity();
    ASSERT_NE(Open(), nullptr);
    Host().hasTargets = true;
    Host().targets = testing_support::SampleFleet();
    frame->m_bearingLineCheckBox->SetValue(true);
    frame->m_bearingAngle = 30.0;
    const auto picture = [this] {
        const wxSize canvas = frame->m_canvas->GetSize();
        wxBitmap bitmap(canvas.x, canvas.y, 24);
        {
            wxMemoryDC dc(bitmap);
            frame->Render(dc);
        }
        return bitmap.ConvertToImage();
    };
    const auto same = [](const wxImage& a, const wxImage& b) {
        return a.GetSize() == b.GetSize() &&
               std::equal(a.GetData(), a.GetData() + static_cast<std::ptrdiff_t>(a.GetWidth()) * a.GetHeight() * 3,
                          b.GetData());
    };

    // Before the first fix own course is not known either: course up draws north up, and says so.
    frame->m_northUpCheckBox->SetValue(false);
    const wxImage beforeAFix = picture();
    const SvgRecording first = NextRepaint();
    ASSERT_GE(first.texts.size(), 3u);
    EXPECT_EQ(first.texts[2].text, "North Up");

    frame->m_northUpCheckBox->SetValue(true);
    plugin->m_ownCourse = 123.0;
    const wxImage northUp = picture();
    EXPECT_TRUE(same(beforeAFix, northUp));
    frame->m_northUpCheckBox->SetValue(false);
    const wxImage courseUp = picture();
    ASSERT_FALSE(same(northUp, courseUp));

    for (const double unknown : {kNaN, kInfinite, -kInfinite}) {
        SCOPED_TRACE(unknown);
        plugin->m_ownCourse = unknown;
        EXPECT_TRUE(same(picture(), northUp));
        const SvgRecording r = NextRepaint();
        ASSERT_GE(r.texts.size(), 3u);
        EXPECT_EQ(r.texts[2].text, "North Up");
        const RecordedText* const label = BearingLabel(r);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text, " 30" + kDegree) << "by true bearing";
    }
    EXPECT_FALSE(frame->m_northUpCheckBox->GetValue());
    EXPECT_FALSE(plugin->m_northUp);

    // A switch of the box while no course is known keeps the angle: the top stays north.
    Click(frame->m_northUpCheckBox, true);
    EXPECT_DOUBLE_EQ(frame->m_bearingAngle, 30.0);
    Click(frame->m_northUpCheckBox, false);
    EXPECT_DOUBLE_EQ(frame->m_bearingAngle, 30.0);
    EXPECT_FALSE(plugin->m_northUp);

    // The first fix with a course turns the picture back, by itself.
    CountPaints();
    PlugIn_Position_Fix fix{};
    fix.lat = 53.2;
    fix.lon = 5.4;
    fix.cog = kNaN;
    fix.sog = kNaN;
    plugin->SetPositionFix(fix);
    EXPECT_TRUE(Repainted());
    EXPECT_TRUE(same(picture(), northUp));
    fix.cog = 123.0;
    fix.sog = 5.0;
    plugin->SetPositionFix(fix);
    EXPECT_TRUE(Repainted());
    EXPECT_TRUE(same(picture(), courseUp));
    const SvgRecording r = NextRepaint();
    ASSERT_GE(r.texts.size(), 4u);
    EXPECT_EQ(r.texts[2].text, "Course Up");
    EXPECT_EQ(r.texts[3].text, "123" + kDegree);
}

TEST_F(RadarEventsTest, SwitchingThePresentationTwiceBringsTheAngleBack) {
    ASSERT_NE(Open(), nullptr);
    const double courses[] = {123.4, 359.9, 0.1};
    const double angles[] = {77.7, -12.5, 300.0};
    for (const double course : courses) {
        for (const double angle : angles) {
            SCOPED_TRACE(testing::Message() << course << " / " << angle);
            plugin->m_ownCourse = course;
            frame->m_bearingAngle = angle;
            const bool start = frame->m_northUpCheckBox->GetValue();
            Click(frame->m_northUpCheckBox, !start);
            Click(frame->m_northUpCheckBox, start);
            EXPECT_NEAR(frame->m_bearingAngle, angle, 1e-9);
            EXPECT_EQ(plugin->m_northUp, start);
        }
    }
}

TEST_F(RadarEventsTest, ChoosingARangeStoresItsIndexAndRepaintsAtThatRange) {
    ASSERT_NE(Open(), nullptr);
    CountPaints();
    Choose(frame->m_rangeComboBox, 6);
    ASSERT_EQ(frame->m_rangeComboBox->GetStringSelection(), "12");
    EXPECT_EQ(plugin->m_rangeIndex, 6);
    EXPECT_TRUE(Repainted());
    const SvgRecording r = NextRepaint();
    ASSERT_GE(r.texts.size(), 2u);
    EXPECT_EQ(r.texts[0].text, "Range   12.00");
    EXPECT_EQ(r.texts[1].text, "Ring     3.00");

    // Text typed into the selector is no index: the stored one stays, the picture is redrawn all the same.
    frame->m_rangeComboBox->ChangeValue("7.5");
    Choose(frame->m_rangeComboBox, wxNOT_FOUND);
    EXPECT_EQ(plugin->m_rangeIndex, 6);
    EXPECT_TRUE(Repainted());
    EXPECT_EQ(NextRepaint().texts.at(0).text, "Range   12.00");

    // Saved with the window's close.
    EXPECT_EQ(m_store.Config().ReadLong("/Settings/RADARRange", -1), -1);
    StopCounting();
    frame->Close();
    EXPECT_EQ(m_store.Config().ReadLong("/Settings/RADARRange", -1), 6);
}

TEST_F(RadarEventsTest, TheBearingLineBoxAndTheTimerEventRepaint) {
    ASSERT_NE(Open(), nullptr);
    CountPaints();
    frame->m_bearingAngle = 60.0;
    Click(frame->m_bearingLineCheckBox, true);
    EXPECT_TRUE(Repainted());
    EXPECT_NE(BearingLabel(NextRepaint()), nullptr);
    frame->m_timer->Stop();
    Click(frame->m_bearingLineCheckBox, false);
    EXPECT_TRUE(Repainted());
    EXPECT_EQ(BearingLabel(NextRepaint()), nullptr);
    frame->m_timer->Stop();

    // The timer's event, whatever the timer's state.
    wxTimerEvent tick(*frame->m_timer);
    frame->HandleWindowEvent(tick);
    EXPECT_TRUE(Repainted());
    EXPECT_TRUE(frame->m_timer->IsRunning()) << "the repaint restarted it";
}

TEST_F(RadarEventsTest, LeftAloneTheWindowRepaintsOnTheTimer) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(frame->m_timer->IsRunning());
    counter.Watch(frame->m_canvas);
    // Once the opening's own repaints are over, nothing but the timer repaints: 2000 ms after the last one.
    for (int round = 0; round < 10 && WaitFor([this] { return counter.paints > 0; }, kQuietMs); ++round)
        counter.paints = 0;
    ASSERT_EQ(counter.paints, 0) << "the window never came to rest";
    EXPECT_TRUE(WaitFor([this] { return counter.paints > 0; }, 5000));
}

TEST_F(RadarEventsTest, MovesChangeOnlyThePosition) {
    ASSERT_NE(Open(), nullptr);
    const WindowGeometry start = frame->m_geometry;

    wxMoveEvent move(wxPoint(123, 456), frame->GetId());
    move.SetEventObject(frame);
    frame->HandleWindowEvent(move);
    EXPECT_EQ(frame->m_geometry.x, 123);
    EXPECT_EQ(frame->m_geometry.y, 456);
    EXPECT_EQ(frame->m_geometry.width, start.width);
    EXPECT_EQ(frame->m_geometry.height, start.height);

    // A real move of the window.
    frame->Move(210, 140);
    EXPECT_TRUE(WaitFor([this] { return frame->m_geometry.x == 210 && frame->m_geometry.y == 140; }))
        << frame->m_geometry.x << "," << frame->m_geometry.y;
    EXPECT_EQ(frame->m_geometry.width, start.width);
    EXPECT_EQ(frame->m_geometry.height, start.height);
}

// A maximise or minimise reported right after a move, before the toolkit goes idle (the window manager's placing of
// a window just opened, a drag let go of on a busy desktop), leaves the window where that move put it.
TEST_F(RadarEventsTest, AMaximiseOrMinimiseJustAfterAMoveKeepsThatMove) {
    const std::function<void(RadarFrame*)> reports[] = {
        [](RadarFrame* f) {
            wxMaximizeEvent maximised(f->GetId());
            maximised.SetEventObject(f);
            f->HandleWindowEvent(maximised);
        },
        [](RadarFrame* f) {
            wxIconizeEvent minimised(f->GetId(), true);
            minimised.SetEventObject(f);
            f->HandleWindowEvent(minimised);
        },
    };
    for (const auto& report : reports) {
        ASSERT_NE(Open(), nullptr);
        wxMoveEvent move(wxPoint(123, 456), frame->GetId());
        move.SetEventObject(frame);
        frame->HandleWindowEvent(move);
        report(frame);
        EXPECT_EQ(frame->m_geometry.x, 123);
        EXPECT_EQ(frame->m_geometry.y, 456);
        frame->Close(true);
        PumpEvents();
        Host().ForgetTools();
    }
}

TEST_F(RadarEventsTest, SizesChangeOnlyTheSizeAndAreTheCanvassNotTheWindows) {
    ASSERT_NE(Open(), nullptr);
    // Placed and laid out: the toolkit reports where it put the window once, sometimes late under load. Both
    // of the canvas's sides, since the checks below take both from the opening.
    ASSERT_TRUE(WaitFor([this] {
        return frame->m_canvas->GetSize() == wxSize(frame->m_geometry.width, frame->m_geometry.height) &&
               frame->IsShownOnScreen() && frame->GetPosition() == wxPoint(frame->m_geometry.x, frame->m_geometry.y);
    }));
    const WindowGeometry start = frame->m_geometry;
    const wxSize opening = frame->m_canvas->GetSize();

    frame->SetClientSize(frame->GetClientSize() + wxSize(120, 80));
    // The toolkit's report of the resized window carries its position too, and may come after the new layout.
    ASSERT_TRUE(WaitFor([&] {
        return frame->m_canvas->GetSize() == opening + wxSize(120, 80) &&
               frame->GetPosition() == wxPoint(frame->m_geometry.x, frame->m_geometry.y);
    }));
    PumpEvents();
    // The size handler measures the canvas before the layout for the new size runs; the next size event
    // brings the stored size up to the canvas.
    wxSizeEvent size(frame->GetSize(), frame->GetId());
    size.SetEventObject(frame);
    frame->HandleWindowEvent(size);
    EXPECT_EQ(frame->m_geometry.width, opening.x + 120);
    EXPECT_EQ(frame->m_geometry.height, opening.y + 80);
    EXPECT_NE(frame->m_geometry.width, frame->GetSize().x) << "the canvas, not the window";
    EXPECT_NE(frame->m_geometry.height, frame->GetSize().y);
    EXPECT_EQ(frame->m_geometry.x, start.x);
    EXPECT_EQ(frame->m_geometry.y, start.y);
    EXPECT_EQ(plugin->m_frameWidth, 300) << "handed to the plug-in only on close";

    frame->Close();
    EXPECT_EQ(plugin->m_frameWidth, opening.x + 120);
    EXPECT_EQ(plugin->m_frameHeight, opening.y + 80);
}

TEST_F(RadarEventsTest, TheSizeHandlerPaintsAtOnce) {
    ASSERT_NE(Open(), nullptr);
    CountPaints();
    const int before = Host().targetArrayRequests;
    wxSizeEvent size(frame->GetSize(), frame->GetId());
    size.SetEventObject(frame);
    frame->HandleWindowEvent(size);
    EXPECT_EQ(Host().targetArrayRequests, before + 1) << "rendered inside the handler";
    EXPECT_TRUE(frame->m_timer->IsRunning());
}

TEST_F(RadarEventsTest, EveryClosePathRunsTheSameStepsInOrder) {
    const wxString path = wxFileName::CreateTempFileName("skarvo-events");
    for (const CloseWay how : kCloseWays) {
        SCOPED_TRACE(static_cast<int>(how));
        ObservedConfig config(path);
        Host().SetConfig(&config);
        Host().ForgetTools();
        ASSERT_NE(Open(), nullptr);
        RadarFrame* const closing = frame;
        closing->m_geometry = WindowGeometry{61, 72, 303, 304};

        std::vector<std::string> steps;
        Host().onRefreshRequested = [&](wxWindow* window) {
            steps.emplace_back("refresh");
            EXPECT_EQ(window, ParentFrame());
            EXPECT_FALSE(closing->m_timer->IsRunning()) << "timer stopped first";
            EXPECT_EQ(plugin->m_frameX, 61) << "geometry handed back before the refresh";
            EXPECT_EQ(plugin->m_frameY, 72);
            EXPECT_EQ(plugin->m_frameWidth, 303);
            EXPECT_EQ(plugin->m_frameHeight, 304);
            EXPECT_FALSE(wxPendingDelete.Member(closing)) << "not destroyed yet";
        };
        config.onWrite = [&] {
            if (std::find(steps.begin(), steps.end(), "save") != steps.end())
                return;
            steps.emplace_back("save");
            EXPECT_TRUE(wxPendingDelete.Member(closing)) << "destroyed before the save";
            EXPECT_EQ(plugin->m_radarFrame, nullptr);
        };

        CloseWindow(how);
        EXPECT_EQ(steps, (std::vector<std::string>{"refresh", "save"}));
        EXPECT_EQ(plugin->m_radarFrame, nullptr);
        EXPECT_EQ(config.ReadLong("/Settings/RADARDialogPosX", 0), 61);
        EXPECT_EQ(config.ReadLong("/Settings/RADARDialogSizeY", 0), 304);
        config.onWrite = nullptr;
        Host().onRefreshRequested = nullptr;
        PumpEvents();
        EXPECT_FALSE(wxPendingDelete.Member(closing));
        frame = nullptr;
        Host().SetConfig(&m_store.Config());
        plugin->m_config = &m_store.Config();
    }
    wxRemoveFile(path);
}

TEST_F(RadarEventsTest, ColourSchemeChangesReachOnlyAnOpenWindow) {
    plugin->Init();
    Host().colourRequests.clear();
    Host().dimedWindows.clear();
    Host().SetScheme(PI_GLOBAL_COLOR_SCHEME_NIGHT);
    plugin->SetColorScheme(PI_GLOBAL_COLOR_SCHEME_NIGHT);
    EXPECT_TRUE(Host().colourRequests.empty());
    EXPECT_TRUE(Host().dimedWindows.empty());

    Host().SetScheme(PI_GLOBAL_COLOR_SCHEME_DAY);
    plugin->OnToolbarToolCallback(plugin->m_toolId);
    frame = plugin->m_radarFrame;
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(WaitFor([this] { return frame->IsShownOnScreen(); }));
    EXPECT_EQ(frame->m_scopeBackground, SchemeColours::Named(PI_GLOBAL_COLOR_SCHEME_DAY, "DILG1"));

    for (const PI_ColorScheme scheme : {PI_GLOBAL_COLOR_SCHEME_NIGHT, PI_GLOBAL_COLOR_SCHEME_DUSK}) {
        SCOPED_TRACE(static_cast<int>(scheme));
        Host().colourRequests.clear();
        Host().dimedWindows.clear();
        Host().SetScheme(scheme);
        plugin->SetColorScheme(scheme);
        const wxColour dilg1 = SchemeColours::Named(scheme, "DILG1");
        EXPECT_EQ(Host().colourRequests, std::vector<wxString>{"DILG1"});
        EXPECT_EQ(Host().dimedWindows, std::vector<wxWindow*>{frame});
        EXPECT_EQ(frame->m_scopeBackground, dilg1);
        EXPECT_EQ(frame->m_rangeComboBox->GetBackgroundColour(), dilg1) << "the window tree recoloured";

        // The next repaint clears the scope with it.
        const wxSize canvas = frame->m_canvas->GetSize();
        wxBitmap bitmap(canvas.x, canvas.y, 24);
        {
            wxMemoryDC dc(bitmap);
            frame->Render(dc);
        }
        const wxImage image = bitmap.ConvertToImage();
        const wxPoint corner(2, canvas.y - 2);
        EXPECT_EQ(wxColour(image.GetRed(corner.x, corner.y), image.GetGreen(corner.x, corner.y),
                           image.GetBlue(corner.x, corner.y)),
                  dilg1);
    }
}

namespace {

// The corner of the canvas as a repaint onto a memory DC leaves it: the colour the scope was cleared with.
wxColour ClearedWith(RadarFrame* frame) {
    const wxSize canvas = frame->m_canvas->GetSize();
    wxBitmap bitmap(canvas.x, canvas.y, 24);
    {
        wxMemoryDC dc(bitmap);
        frame->Render(dc);
    }
    const wxImage image = bitmap.ConvertToImage();
    return wxColour(image.GetRed(2, canvas.y - 2), image.GetGreen(2, canvas.y - 2), image.GetBlue(2, canvas.y - 2));
}

} // namespace

// Any toolkit assertion fails the test: an invalid colour raised five on an SVG DC.
TEST_F(RadarEventsTest, AHostThatDoesNotKnowTheBackgroundGetsTheDialogsOwn) {
    Host().unknownColours = {"DILG1"};
    for (const PI_ColorScheme scheme : {PI_GLOBAL_COLOR_SCHEME_DAY, PI_GLOBAL_COLOR_SCHEME_NIGHT}) {
        SCOPED_TRACE(static_cast<int>(scheme));
        Host().SetScheme(scheme);
        if (frame == nullptr) {
            ASSERT_NE(Open(), nullptr);
        } else {
            plugin->SetColorScheme(scheme);
        }
        EXPECT_FALSE(frame->m_scopeBackground.IsOk()) << "the host gave none";
        const wxColour own = frame->GetBackgroundColour();
        ASSERT_TRUE(own.IsOk());
        EXPECT_EQ(ClearedWith(frame), wxColour(own.Red(), own.Green(), own.Blue()));
        const SvgRecording r = NextRepaint();
        EXPECT_FALSE(r.texts.empty()) << "the scope is drawn";
    }
}

TEST_F(RadarEventsTest, PositionFixesAndAisSentencesRepaintTheOpenWindow) {
    ASSERT_NE(Open(), nullptr);
    CountPaints();
    PlugIn_Position_Fix fix{};
    fix.lat = 59.9;
    fix.lon = 10.7;
    fix.cog = 42.0;
    fix.sog = 6.5;
    plugin->SetPositionFix(fix);
    EXPECT_TRUE(Repainted());
    EXPECT_EQ(plugin->m_ownCourse, 42.0);

    frame->m_timer->Stop();
    plugin->SetPositionFix(fix);
    FlushRepaints(frame->m_canvas);
    EXPECT_EQ(counter.paints, 0) << "the same fix again";

    wxString sentence = "!AIVDM,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0*24";
    plugin->SetAISSentence(sentence);
    EXPECT_TRUE(Repainted());

    // With the window closed they only keep the values.
    StopCounting();
    frame->Close();
    PumpEvents();
    frame = nullptr;
    fix.cog = 43.0;
    plugin->SetPositionFix(fix);
    plugin->SetAISSentence(sentence);
    EXPECT_EQ(plugin->m_ownCourse, 43.0);
}

TEST(FixWatch, SaysNothingBeforeTheFirstFixNorWhileFixesComeThenCountsTheSeconds) {
    using std::chrono::milliseconds;
    using std::chrono::seconds;
    const FixWatch::Clock::time_point start = FixWatch::Clock::now();
    FixWatch watch;
    EXPECT_FALSE(watch.QuietSeconds(start + seconds(600))) << "never a fix: nothing to say";
    EXPECT_FALSE(watch.UntilQuiet(start));
    watch.Fixed(start);
    const struct {
        milliseconds after;
        std::optional<long> quiet;
    } cases[] = {{milliseconds(0), std::nullopt}, {milliseconds(9999), std::nullopt},
                 {milliseconds(10000), 10},       {milliseconds(25400), 25},
                 {milliseconds(70000), 70},       {milliseconds(-5000), std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after.count());
        EXPECT_EQ(watch.QuietSeconds(start + c.after), c.quiet);
    }
    EXPECT_EQ(watch.UntilQuiet(start + seconds(4)), FixWatch::Clock::duration(seconds(6)));
    EXPECT_FALSE(watch.UntilQuiet(start + seconds(10))) << "due already";
    watch.Forget();
    EXPECT_FALSE(watch.QuietSeconds(start + seconds(600))) << "as before the first fix";

    EXPECT_EQ(FixWatch::Line(25), "No position fix for 25 s");
    EXPECT_EQ(FixWatch::Line(59), "No position fix for 59 s");
    EXPECT_EQ(FixWatch::Line(60), "No position fix for 1 min");
    EXPECT_EQ(FixWatch::Line(119), "No position fix for 1 min");
    EXPECT_EQ(FixWatch::Line(3605), "No position fix for 60 min");
}

TEST_F(RadarEventsTest, AStoppedFeedIsSaidOnTheScopeCountingUpUntilTheNextFix) {
    using std::chrono::seconds;
    ASSERT_NE(Open(), nullptr);
    const auto warning = [](const SvgRecording& r) -> const RecordedText* {
        for (const RecordedText& t : r.texts)
            if (t.text.rfind("No position fix", 0) == 0)
                return &t;
        return nullptr;
    };
    // Never a fix: the scope as it always was, long after the window opened.
    plugin->m_fixWatch.Forget();
    EXPECT_EQ(warning(NextRepaint()), nullptr);
    EXPECT_EQ(frame->m_timer->GetInterval(), RadarFrame::kRefreshIntervalMs);

    PlugIn_Position_Fix fix{53.17, 5.41, 30.0, 6.0, 0.0, 0, 8};
    plugin->SetPositionFix(fix);
    EXPECT_EQ(warning(NextRepaint()), nullptr) << "fixes coming";
    EXPECT_LE(frame->m_timer->GetInterval(), RadarFrame::kRefreshIntervalMs);

    // The feed stopped 25 s ago.
    plugin->m_fixWatch.Fixed(FixWatch::Clock::now() - seconds(25));
    const SvgRecording stopped = NextRepaint();
    const RecordedText* const line = warning(stopped);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text, "No position fix for 25 s");
    // Below the range and ring captions, on the left, covering none of the others.
    const RecordedText* const ring = stopped.texts.size() > 1 ? &stopped.texts[1] : nullptr;
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->text.rfind("Ring", 0), 0u) << ring->text;
    EXPECT_EQ(line->x, 0);
    EXPECT_EQ(line->y, 2 * ring->y);
    wxBitmap measure(1, 1);
    wxMemoryDC dc(measure);
    wxFont font = dc.GetFont();
    font.SetPointSize(14);
    dc.SetFont(font);
    const wxRect lineBox(wxPoint(line->x, line->y), dc.GetTextExtent(wxString::FromUTF8(line->text)));
    for (const RecordedText& t : stopped.texts) {
        if (&t == line)
            continue;
        const wxRect box(wxPoint(t.x, t.y), dc.GetTextExtent(wxString::FromUTF8(t.text)));
        // The ring caption's box reaches into the next line's by the font's own leading only.
        if (&t == ring)
            EXPECT_LE(box.GetBottom(), lineBox.GetTop() + ring->y / 4) << t.text;
        else
            EXPECT_FALSE(box.Intersects(lineBox)) << t.text;
    }
    // The count goes on: the window repaints once a second while the line shows.
    EXPECT_EQ(frame->m_timer->GetInterval(), 1000);
    plugin->m_fixWatch.Fixed(FixWatch::Clock::now() - seconds(70));
    EXPECT_EQ(warning(NextRepaint())->text, "No position fix for 1 min");

    // The next fix takes the line away at once, though it repeats the last one.
    frame->m_timer->Stop();
    CountPaints();
    plugin->SetPositionFix(fix);
    EXPECT_TRUE(Repainted());
    EXPECT_EQ(warning(NextRepaint()), nullptr);
    EXPECT_EQ(frame->m_timer->GetInterval(), RadarFrame::kRefreshIntervalMs) << "no more repaints than before";

    // A tick comes when the line is due, not up to a whole interval after.
    plugin->m_fixWatch.Fixed(FixWatch::Clock::now() - seconds(9));
    NextRepaint();
    EXPECT_LE(frame->m_timer->GetInterval(), 1000);
}
