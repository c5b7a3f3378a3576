// SPDX-License-Identifier: GPL-2.0-or-later
// The radar window as the X server shows it, read back from the server without raising or repainting anything:
// where it opens, that nothing is drawn outside it, and how legible its texts are in each colour scheme.
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/stattext.h>

#include "plugin/skarvo_pi.h"
#include "scheme_colours.h"
#include "scope/scope_text_colours.h"
#include "support/radar_window_test.h"
#include "support/server_view.h"
#include "support/test_app.h"
#include "window/canvas.h"
#include "window/radar_frame.h"

using testing_support::PumpEvents;
using testing_support::RadarWindowTest;
using testing_support::ServerView;
using testing_support::WaitFor;

// Colours in test messages by their channels.
void PrintTo(const wxColour& colour, std::ostream* os) {
    *os << colour.GetAsString(wxC2S_CSS_SYNTAX).utf8_string();
}

namespace {

const wxColour kGrey(128, 128, 128);
const wxColour kBlack(0, 0, 0);
// The scope's rings and cross, enough of them to be more than a caption.
constexpr int kLeastRingPixels = 1000;

wxColour At(const wxImage& image, int x, int y) {
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// The colour standing out most from `background` inside `box` of `image`: the core of a text's glyphs.
wxColour Ink(const wxImage& image, const wxRect& box, const wxColour& background) {
    wxColour ink = background;
    double most = 1.0;
    const wxRect inside = box.Intersect(wxRect(0, 0, image.GetWidth(), image.GetHeight()));
    for (int y = inside.y; y < inside.GetBottom(); ++y) {
        for (int x = inside.x; x < inside.GetRight(); ++x) {
            const double contrast = ScopeTextColours::ContrastRatio(At(image, x, y), background);
            if (contrast > most) {
                most = contrast;
                ink = At(image, x, y);
            }
        }
    }
    return ink;
}

int CountColour(const wxImage& image, const wxColour& colour) {
    int count = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            count += At(image, x, y) == colour ? 1 : 0;
    return count;
}

class OnScreenTest : public RadarWindowTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(RadarWindowTest::SetUp());
        ASSERT_TRUE(server.Ok()) << "no X display";
        Host().hasTargets = false;
    }

    // Opens the window at `at` in `scheme`, as the host announces its scheme first; returns it once the X
    // server shows its canvas cleared with the scheme's background, with the refresh timer stopped.
    RadarFrame* OpenAt(const wxPoint& at, PI_ColorScheme scheme) {
        m_store.Config().Write("/Settings/RADARDialogPosX", static_cast<long>(at.x));
        m_store.Config().Write("/Settings/RADARDialogPosY", static_cast<long>(at.y));
        Host().SetScheme(scheme);
        plugin->SetColorScheme(scheme);
        RadarFrame* const frame = Open();
        if (frame == nullptr)
            return nullptr;
        CountPaints();
        background = SchemeColours::Named(scheme, "DILG1");
        // Mostly background: the scope is on the screen, not only in the toolkit's buffers.
        const bool shown = WaitFor([&] {
            onScreen = server.TopLevel("Skarvo");
            if (onScreen.IsEmpty())
                return false;
            canvas = wxRect(onScreen.GetPosition() + frame->m_canvas->GetPosition() +
                                frame->m_canvas->GetParent()->GetPosition(),
                            frame->m_canvas->GetSize());
            // A window the server holds no picture for reads back as what lies beneath it, which may be the
            // background alone: the rings tell.
            const wxImage image = server.Capture(canvas);
            if (!image.IsOk())
                return false;
            const int cleared = CountColour(image, background);
            return cleared > canvas.width * canvas.height / 2 &&
                   canvas.width * canvas.height - cleared > kLeastRingPixels;
        });
        EXPECT_TRUE(shown) << "the X server never showed the scope in the radar window";
        return frame;
    }

    // Closes the open window and shuts the plug-in down, ready for the next OpenAt.
    void CloseAndShutDown(RadarFrame* frame) {
        StopCounting();
        frame->Close();
        PumpEvents();
        plugin->DeInit();
    }

    // Where the scope draws `text` at `at` with its 14-point font, a pixel wider all round.
    static wxRect TextBox(const wxString& text, const wxPoint& at) {
        wxBitmap bitmap(1, 1);
        wxMemoryDC dc(bitmap);
        wxFont font = dc.GetFont().IsOk() ? dc.GetFont() : *wxNORMAL_FONT;
        font.SetPointSize(14);
        dc.SetFont(font);
        return wxRect(at, dc.GetTextExtent(text)).Inflate(1);
    }
    static wxSize CharSize() {
        wxBitmap bitmap(1, 1);
        wxMemoryDC dc(bitmap);
        wxFont font = dc.GetFont().IsOk() ? dc.GetFont() : *wxNORMAL_FONT;
        font.SetPointSize(14);
        dc.SetFont(font);
        return wxSize(dc.GetCharWidth(), dc.GetCharHeight());
    }

    ServerView server;
    wxColour background;
    wxRect onScreen;
    wxRect canvas;
};

} // namespace

// The toolkit centred a new dialog on its parent whatever position it was created at; the stored position was
// then saved over with the centred one.
TEST_F(OnScreenTest, OpensWhereItWasLeftAndKeepsThatPlace) {
    for (const wxPoint at : {wxPoint(300, 400), wxPoint(50, 170), wxPoint(0, 0), wxPoint(811, 35)}) {
        SCOPED_TRACE(testing::Message() << at.x << "," << at.y);
        RadarFrame* const frame = OpenAt(at, PI_GLOBAL_COLOR_SCHEME_DAY);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(onScreen.GetPosition(), at) << "the X server's view";
        CloseAndShutDown(frame);
        EXPECT_EQ(m_store.Config().ReadLong("/Settings/RADARDialogPosX", -1), at.x);
        EXPECT_EQ(m_store.Config().ReadLong("/Settings/RADARDialogPosY", -1), at.y);
    }
}

// A repaint onto a client DC while the window was built, before it was on screen, drew a copy of the scope at
// the screen's top left corner and cleared the whole root window with the scope's background.
TEST_F(OnScreenTest, DrawsNothingOutsideItsWindow) {
    server.ClearRoot();
    const wxRect screen(wxPoint(0, 0), server.ScreenSize());
    const wxImage before = server.Capture(screen);
    ASSERT_TRUE(before.IsOk());
    RadarFrame* const frame = OpenAt(wxPoint(300, 400), PI_GLOBAL_COLOR_SCHEME_DAY);
    ASSERT_NE(frame, nullptr);
    const wxImage after = server.Capture(screen);
    ASSERT_TRUE(after.IsOk());
    int changed = 0;
    wxPoint first;
    for (int y = 0; y < screen.height; ++y) {
        for (int x = 0; x < screen.width; ++x) {
            if (onScreen.Contains(x, y) || At(before, x, y) == At(after, x, y))
                continue;
            if (changed++ == 0)
                first = wxPoint(x, y);
        }
    }
    EXPECT_EQ(changed, 0) << "pixels changed outside the radar window, the first at " << first.x << "," << first.y;
    // A resize of the shown window still draws at once, inside it.
    const int requests = Host().targetArrayRequests;
    wxSizeEvent size(frame->GetSize(), frame->GetId());
    size.SetEventObject(frame);
    frame->HandleWindowEvent(size);
    EXPECT_EQ(Host().targetArrayRequests, requests + 1);
}

// Captions, letters and the controls row, in each scheme; day keeps the context's black captions and grey
// letters exactly as they have always been.
TEST_F(OnScreenTest, TextsAreLegibleInEveryScheme) {
    struct Case {
        PI_ColorScheme scheme;
        const char* name;
    };
    const Case cases[] = {{PI_GLOBAL_COLOR_SCHEME_DAY, "day"},
                          {PI_GLOBAL_COLOR_SCHEME_DUSK, "dusk"},
                          {PI_GLOBAL_COLOR_SCHEME_NIGHT, "night"}};
    const wxSize c = CharSize();
    for (const Case& s : cases) {
        for (const bool northUp : {true, false}) {
            SCOPED_TRACE(testing::Message() << s.name << (northUp ? " north up" : " course up"));
            m_store.Config().Write("/Settings/NorthUp", northUp);
            Host().colourRequests.clear();
            RadarFrame* const frame = OpenAt(wxPoint(40, 60), s.scheme);
            ASSERT_NE(frame, nullptr);
            const bool day = s.scheme == PI_GLOBAL_COLOR_SCHEME_DAY;
            const bool askedForText = std::find(Host().colourRequests.begin(), Host().colourRequests.end(), "DILG3") !=
                                      Host().colourRequests.end();
            EXPECT_EQ(askedForText, !day) << "day asks the host for nothing new";

            const wxImage image = server.Capture(canvas);
            ASSERT_TRUE(image.IsOk());
            const int w = canvas.width, h = canvas.height;
            struct Text {
                wxString text;
                wxPoint at;
                bool caption;
            };
            std::vector<Text> texts = {{"Range   4.00", {0, 0}, true}, {"Ring     1.00", {0, 19}, true}};
            if (northUp) {
                texts.push_back({"North Up", {w - 11 * c.x, 0}, true});
                texts.push_back({"N", {w / 2 + 5, 0}, false});
                texts.push_back({"S", {w / 2 + 5, h - c.y}, false});
                texts.push_back({"W", {5, h / 2 - c.y}, false});
                texts.push_back({"E", {w - c.x - 7, h / 2 - c.y}, false});
            } else {
                texts.push_back({"Course Up", {w - 11 * c.x, 0}, true});
                texts.push_back({wxString::FromUTF8("  0\u00B0"), {w / 2 - 2 * c.x, 0}, false});
            }
            for (const Text& t : texts) {
                SCOPED_TRACE(t.text.utf8_string());
                const wxColour ink = Ink(image, TextBox(t.text, t.at), background);
                const double contrast = ScopeTextColours::ContrastRatio(ink, background);
                if (day)
                    EXPECT_EQ(ink, t.caption ? kBlack : kGrey) << "contrast " << contrast;
                else
                    EXPECT_GE(contrast, ScopeTextColours::kLegibleContrast) << ink.GetAsString().utf8_string();
            }

            // The controls row: the panel's background beside the box, and the labels' ink.
            const wxImage window = server.Capture(onScreen);
            const wxPoint panelCorner(1, window.GetHeight() - 2);
            const wxColour dialogText = SchemeColours::Named(s.scheme, "DILG3");
            if (day)
                EXPECT_NE(At(window, panelCorner.x, panelCorner.y),
                          SchemeColours::Named(PI_GLOBAL_COLOR_SCHEME_NIGHT, "DILG1"));
            else
                EXPECT_EQ(At(window, panelCorner.x, panelCorner.y), background) << "the panel is dimmed";
            for (wxWindow* child : frame->m_canvas->GetParent()->GetChildren()) {
                if (dynamic_cast<wxStaticText*>(child) == nullptr && dynamic_cast<wxCheckBox*>(child) == nullptr)
                    continue;
                SCOPED_TRACE(child->GetLabel().utf8_string());
                // The label's end of the control, its text's height about the middle and nothing outside the
                // control: a check box's indicator and the borders beside a control are drawn by the theme.
                const wxSize label = child->GetTextExtent(child->GetLabel());
                const wxRect own = child->GetRect();
                const int labelWidth = label.x + 2;
                const wxRect box =
                    wxRect(own.GetRight() + 1 - labelWidth, own.y + (own.height - label.y) / 2, labelWidth, label.y)
                        .Intersect(own);
                if (day)
                    continue;
                const wxColour ink = Ink(window, box, background);
                EXPECT_EQ(ink, dialogText);
                EXPECT_GE(ScopeTextColours::ContrastRatio(ink, background), ScopeTextColours::kLegibleContrast);
            }
            CloseAndShutDown(frame);
        }
    }
}

// Back to day after night: the window looks exactly as one opened in day.
TEST_F(OnScreenTest, DayAfterNightLooksAsDayAlways) {
    RadarFrame* frame = OpenAt(wxPoint(40, 60), PI_GLOBAL_COLOR_SCHEME_DAY);
    ASSERT_NE(frame, nullptr);
    const wxImage fresh = server.Capture(onScreen);
    for (const PI_ColorScheme scheme : {PI_GLOBAL_COLOR_SCHEME_NIGHT, PI_GLOBAL_COLOR_SCHEME_DAY}) {
        Host().SetScheme(scheme);
        plugin->SetColorScheme(scheme);
        frame->Refresh();
        const wxColour expected = SchemeColours::Named(scheme, "DILG1");
        EXPECT_TRUE(WaitFor([&] { return At(server.Capture(canvas), 2, canvas.height - 2) == expected; }));
    }
    wxImage restored;
    const bool same = WaitFor([&] {
        restored = server.Capture(onScreen);
        return restored.IsOk() && restored.GetData() != nullptr &&
               std::equal(fresh.GetData(),
                          fresh.GetData() + static_cast<std::ptrdiff_t>(fresh.GetWidth()) * fresh.GetHeight() * 3,
                          restored.GetData());
    });
    EXPECT_TRUE(same) << "the restored window differs from a fresh day window";
}

namespace {

// A target at `rangeNm` and `bearingDeg`, heading east at 10 knots, so that its vector runs right of it.
AisTargetSnapshot Moving(int identity, double rangeNm, double bearingDeg, int alertState, int targetClass = 0) {
    AisTargetSnapshot t{};
    t.identity = identity;
    t.targetClass = targetClass;
    t.alertState = alertState;
    t.rangeNm = rangeNm;
    t.bearingDeg = bearingDeg;
    t.courseDeg = 90.0;
    t.speedKnots = 10.0;
    t.rateOfTurn = kRateOfTurnUnknown;
    return t;
}

double Luminance(const wxColour& c) {
    return ScopeTextColours::Luminance(c);
}

// The colour a one-pixel line was drawn with, from the screen: the toolkit spreads it over the pixels across it,
// which together hold the whole of it. Summed across the line (down each column of `box` for a line running
// left to right, along each row for one running up and down); the sum standing out most.
wxColour Drawn(const wxImage& image, const wxRect& box, const wxColour& background, bool across) {
    wxColour drawn = background;
    double most = 1.0;
    const int lines = across ? box.width : box.height;
    const int depth = across ? box.height : box.width;
    for (int i = 0; i < lines; ++i) {
        int sum[3] = {background.Red(), background.Green(), background.Blue()};
        for (int j = 0; j < depth; ++j) {
            const wxColour p = across ? At(image, box.x + i, box.y + j) : At(image, box.x + j, box.y + i);
            sum[0] += p.Red() - background.Red();
            sum[1] += p.Green() - background.Green();
            sum[2] += p.Blue() - background.Blue();
        }
        const auto clamp = [](int v) { return static_cast<unsigned char>(std::clamp(v, 0, 255)); };
        const wxColour c(clamp(sum[0]), clamp(sum[1]), clamp(sum[2]));
        const double contrast = ScopeTextColours::ContrastRatio(c, background);
        if (contrast > most) {
            most = contrast;
            drawn = c;
        }
    }
    return drawn;
}

bool Near(const wxColour& a, const wxColour& b) {
    constexpr int kRounding = 3;
    return std::abs(a.Red() - b.Red()) <= kRounding && std::abs(a.Green() - b.Green()) <= kRounding &&
           std::abs(a.Blue() - b.Blue()) <= kRounding;
}

} // namespace

// Dusk and night: the symbols, their vectors and the rings stand out at 3 to 1 or more and are never brighter
// than the dialogs' text; day keeps its colours.
TEST_F(OnScreenTest, TargetsAndRingsStandOutAtDuskAndNightWithoutGlare) {
    struct Case {
        PI_ColorScheme scheme;
        const char* name;
    };
    const Case cases[] = {{PI_GLOBAL_COLOR_SCHEME_DAY, "day"},
                          {PI_GLOBAL_COLOR_SCHEME_DUSK, "dusk"},
                          {PI_GLOBAL_COLOR_SCHEME_NIGHT, "night"}};
    m_store.Config().Write("/Settings/NorthUp", true);
    for (const Case& s : cases) {
        SCOPED_TRACE(s.name);
        Host().hasTargets = true;
        // Green, red and grey triangles and a house, apart from each other and from the captions.
        Host().targets = {Moving(1, 1.5, 225, kAlertNone), Moving(2, 1.5, 315, kAlertDanger),
                          Moving(3, 2.5, 200, kAlertLost), Moving(4, 2.0, 135, kAlertNone, kFixedStationClass)};
        RadarFrame* const frame = OpenAt(wxPoint(40, 60), s.scheme);
        ASSERT_NE(frame, nullptr);
        frame->Refresh();
        const std::size_t drawn = Host().targets.size();
        ASSERT_TRUE(WaitFor([&] { return frame->TargetHits().Count() == drawn; }));
        const wxImage image = server.Capture(canvas);
        ASSERT_TRUE(image.IsOk());
        const bool day = s.scheme == PI_GLOBAL_COLOR_SCHEME_DAY;
        const double ceiling = Luminance(SchemeColours::Named(s.scheme, "DILG3"));

        const auto check = [&](const char* what, const wxColour& ink) {
            SCOPED_TRACE(what);
            const double contrast = ScopeTextColours::ContrastRatio(ink, background);
            if (day)
                return;
            EXPECT_GE(contrast, 3.0) << ink.GetAsString().utf8_string();
            EXPECT_LE(Luminance(ink), ceiling + 1e-9) << ink.GetAsString().utf8_string();
        };
        for (const TargetHitList::Entry& hit : frame->TargetHits().Entries()) {
            SCOPED_TRACE(hit.identity);
            const wxPoint centre(hit.icon.x + hit.icon.width / 2, hit.icon.y + hit.icon.height / 2);
            if (hit.identity == 4) {
                // The house is lines only: their ink.
                check("house", Ink(image, hit.icon, background));
            } else {
                const wxColour fill = At(image, centre.x, centre.y);
                const wxColour dayFill[] = {wxColour(0, 128, 0), wxColour(255, 0, 0), wxColour(179, 179, 179)};
                if (day) {
                    EXPECT_EQ(fill, dayFill[hit.alertState]);
                }
                check("triangle", fill);
            }
            // The vector, right of the icon, running east.
            const wxColour vector = Drawn(image, wxRect(hit.icon.GetRight() + 2, centre.y - 3, 6, 7), background, true);
            check("vector", vector);
            const wxColour dayVector[] = {wxColour(0, 128, 0), wxColour(255, 0, 0), kGrey};
            if (day) {
                EXPECT_TRUE(Near(vector, dayVector[hit.alertState])) << vector.GetAsString().utf8_string();
            }
        }
        // The outer ring on its left, below the cross (the cross, dotted, shares its pen's colour).
        const ScopeGeometry g = ScopeGeometry::FromCanvasSize(frame->m_canvas->GetSize());
        const wxColour ring = Drawn(image, wxRect(g.centre.x - g.radius - 3, g.centre.y + 20, 7, 4), background, false);
        check("outer ring", ring);
        if (day) {
            EXPECT_TRUE(Near(ring, kGrey)) << ring.GetAsString().utf8_string();
        }
        CloseAndShutDown(frame);
        // The next start's Init takes a fresh list without freeing one it would find: none is left to it.
        Host().hasTargets = false;
        plugin->RefreshTargetArray();
    }
}
