// SPDX-License-Identifier: GPL-2.0-or-later
// The scope's text colours for each colour scheme: the contrast measure, the choice, and the texts drawn.
#include <algorithm>
#include <cmath>
#include <string>

#include <wx/checkbox.h>

#include "plugin/skarvo_pi.h"
#include "scheme_colours.h"
#include "scope/scheme_contrast.h"
#include "scope/scope_palette.h"
#include "scope/scope_text_colours.h"
#include "support/hidden_radar_frame_test.h"
#include "support/svg_recording.h"
#include "targets/target_icon_table.h"
#include "targets/target_palette.h"
#include "window/radar_frame.h"

using testing_support::HiddenRadarFrameTest;
using testing_support::RecordSvg;
using testing_support::SvgRecording;

namespace {

const wxColour kGrey(128, 128, 128);
const wxColour kBlack(0, 0, 0);
const wxColour kWhite(255, 255, 255);

// Gives the form the recordings use for colours, "#808080" for the grey, so the two can be
// compared as strings.
std::string Hex(const wxColour& colour) {
    return colour.GetAsString(wxC2S_HTML_SYNTAX).utf8_string();
}

} // namespace

TEST(ScopeTextColours, ContrastRatioOfKnownPairs) {
    // Black against white and a colour against itself are the two ends of the scale, 21 and 1. Any
    // other pair lies between them, and the order of the arguments must not matter.
    EXPECT_DOUBLE_EQ(ScopeTextColours::ContrastRatio(kBlack, kWhite), 21.0);
    EXPECT_DOUBLE_EQ(ScopeTextColours::ContrastRatio(kWhite, kBlack), 21.0) << "symmetric";
    EXPECT_DOUBLE_EQ(ScopeTextColours::ContrastRatio(kGrey, kGrey), 1.0);
    // The grey on the stand-in's night and dusk scope backgrounds: both below 4.5.
    EXPECT_NEAR(ScopeTextColours::ContrastRatio(kGrey, wxColour(30, 30, 32)), 4.21, 0.01);
    EXPECT_NEAR(ScopeTextColours::ContrastRatio(kGrey, wxColour(90, 90, 94)), 1.74, 0.01);
    // The day scheme's black captions.
    EXPECT_NEAR(ScopeTextColours::ContrastRatio(kBlack, wxColour(212, 208, 208)), 13.7, 0.05);
}

TEST(ScopeTextColours, ChoosesLegibleColours) {
    struct Case {
        const char* what;
        wxColour background, hostText;
        wxColour caption, letters; // invalid caption: the context's own colour
    };
    const wxColour night(30, 30, 32);
    const wxColour dusk(90, 90, 94);
    const wxColour legibleAtNight(180, 130, 130);
    // The caption takes the host's text if it is legible on the background, otherwise black or
    // white, whichever suits. The letters keep the grey while it is legible and take the caption's
    // colour when it is not: on black the grey stays, on (30, 30, 32) it reaches only 4.21 and
    // gives way.
    const Case cases[] = {
        {"the host's text, legible; grey not", night, legibleAtNight, legibleAtNight, legibleAtNight},
        {"the host's text on dusk", dusk, wxColour(230, 230, 230), wxColour(230, 230, 230), wxColour(230, 230, 230)},
        {"no host text on a dark background", night, wxColour(), kWhite, kWhite},
        {"no host text on a light background, where grey is not legible either", wxColour(250, 250, 250), wxColour(),
         kBlack, kBlack},
        {"illegible host text", night, wxColour(40, 40, 40), kWhite, kWhite},
        {"grey legible on black: letters stay grey", kBlack, kWhite, kWhite, kGrey},
        {"no background: nothing changes", wxColour(), legibleAtNight, wxColour(), kGrey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ScopeTextColours colours(c.background, c.hostText, kGrey);
        // An invalid caption is a result of its own and tells the painter to leave the context's
        // colour alone, so validity is compared first and the colour only where there is one.
        EXPECT_EQ(colours.Caption().IsOk(), c.caption.IsOk());
        if (c.caption.IsOk()) {
            EXPECT_EQ(colours.Caption(), c.caption);
        }
        EXPECT_EQ(colours.Letters(), c.letters);
        // Without a background there is nothing to measure a contrast against, so that case ends
        // with the checks above.
        if (c.background.IsOk()) {
            EXPECT_GE(ScopeTextColours::ContrastRatio(colours.Caption(), c.background),
                      ScopeTextColours::kLegibleContrast);
            EXPECT_GE(ScopeTextColours::ContrastRatio(colours.Letters(), c.background),
                      ScopeTextColours::kLegibleContrast);
        }
    }
    // Built from the grey alone, as for the day scheme: no caption colour, and letters in the grey
    // even though no contrast was tested.
    const ScopeTextColours day(kGrey);
    EXPECT_FALSE(day.Caption().IsOk());
    EXPECT_EQ(day.Letters(), kGrey);
}

namespace {

// Adds nothing to the fixture; googletest takes the suite's name from the class, so this gives the
// scheme tests a name of their own.
class SchemeTextsTest : public HiddenRadarFrameTest {};

} // namespace

// On a bare DC, so that only the plug-in's own colours count, not those a dimmed window hands its DCs.
TEST(SchemeContrast, MovesLinesAndSymbolsJustPastThreeToOneAndNoBrighterThanTheText) {
    struct Case {
        const char* what;
        wxColour background, ceiling, colour;
        unsigned char alpha;
    };
    const wxColour dusk(90, 90, 94), duskText(230, 230, 230), night(30, 30, 32), nightText(180, 130, 130);
    // The alpha of 178 is 70 % of 255. Black drawn that way over a red of 90 is seen as 27, so the
    // colour that counts is the blend, not the pen. In the light case even white would reach only
    // about 1.25 to 1 against 230, so the way to 3 to 1 leads downward.
    const Case cases[] = {
        {"dusk green", dusk, duskText, wxColour(0, 128, 0), 255},
        {"dusk red", dusk, duskText, wxColour(255, 0, 0), 255},
        {"dusk grey", dusk, duskText, wxColour(128, 128, 128), 255},
        {"dusk black lines, 70 % opaque", dusk, duskText, wxColour(0, 0, 0), 178},
        {"night green", night, nightText, wxColour(0, 128, 0), 255},
        {"night red", night, nightText, wxColour(255, 0, 0), 255},
        {"night black", night, nightText, wxColour(0, 0, 0), 255},
        {"night white, brighter than the text", night, nightText, wxColour(255, 255, 255), 255},
        {"a light background: darker", wxColour(230, 230, 230), wxColour(255, 255, 255), wxColour(200, 200, 200), 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const wxColour moved = SchemeContrast(c.background, c.ceiling).StandingOut(c.colour, c.alpha);
        const double a = c.alpha / 255.0;
        // What the eye gets: each channel goes from the background towards the moved colour by the
        // opacity. Floor and ceiling are both checked on this blend; with alpha 255 it equals the
        // moved colour.
        const wxColour shown(
            static_cast<unsigned char>(std::lround(c.background.Red() + (moved.Red() - c.background.Red()) * a)),
            static_cast<unsigned char>(std::lround(c.background.Green() + (moved.Green() - c.background.Green()) * a)),
            static_cast<unsigned char>(std::lround(c.background.Blue() + (moved.Blue() - c.background.Blue()) * a)));
        EXPECT_GE(ScopeTextColours::ContrastRatio(shown, c.background), SchemeContrast::kLeastContrast);
        EXPECT_LE(ScopeTextColours::Luminance(shown), ScopeTextColours::Luminance(c.ceiling));
        // Moved just past the floor, so that night stays as dark as it can; what reached it stays.
        const wxColour before(
            static_cast<unsigned char>(std::lround(c.background.Red() + (c.colour.Red() - c.background.Red()) * a)),
            static_cast<unsigned char>(
                std::lround(c.background.Green() + (c.colour.Green() - c.background.Green()) * a)),
            static_cast<unsigned char>(std::lround(c.background.Blue() + (c.colour.Blue() - c.background.Blue()) * a)));
        // Three outcomes. A colour that was below the floor may end at most 0.2 above it. One that
        // had reached the floor and is no brighter than the ceiling must come back unchanged. One
        // that is too bright, like white at night, meets neither branch and is held only by the
        // two checks above.
        if (ScopeTextColours::ContrastRatio(before, c.background) < SchemeContrast::kLeastContrast) {
            EXPECT_LT(ScopeTextColours::ContrastRatio(shown, c.background), SchemeContrast::kLeastContrast + 0.2);
        } else if (ScopeTextColours::Luminance(c.colour) <= ScopeTextColours::Luminance(c.ceiling)) {
            EXPECT_EQ(moved, c.colour);
        }
    }
    // The hue stays: green stays green, red red.
    const wxColour green = SchemeContrast(dusk, duskText).StandingOut(wxColour(0, 128, 0));
    // Mixing in white raises the other two channels along with the strong one, so requiring more
    // than twice the larger of them limits how far a colour may fade on its way to the floor.
    EXPECT_GT(green.Green(), 2 * std::max(green.Red(), green.Blue()));
    const wxColour red = SchemeContrast(night, nightText).StandingOut(wxColour(255, 0, 0));
    EXPECT_GT(red.Red(), 2 * std::max(red.Green(), red.Blue()));
}

TEST(SchemeContrast, KeepsWhatAlreadyStandsOutAndGivesTheCeilingTheLastWord) {
    // Grey at night: 4.2 to 1 and dimmer than the text.
    EXPECT_EQ(SchemeContrast(wxColour(30, 30, 32), wxColour(180, 130, 130)).StandingOut(wxColour(128, 128, 128)),
              wxColour(128, 128, 128));
    // A ceiling too dim for 3 to 1: no glare wins over the floor.
    const wxColour dim(40, 40, 40);
    // The ceiling itself has only about 1.1 to 1 against this background, so no colour can satisfy
    // both limits, and just the ceiling is checked.
    const wxColour moved = SchemeContrast(wxColour(30, 30, 32), dim).StandingOut(wxColour(0, 128, 0));
    EXPECT_LE(ScopeTextColours::Luminance(moved), ScopeTextColours::Luminance(dim));
    // No host text colour: white is the ceiling. An invalid colour or background changes nothing.
    const wxColour noCeiling = SchemeContrast(wxColour(90, 90, 94), wxColour()).StandingOut(wxColour(0, 128, 0));
    EXPECT_GE(ScopeTextColours::ContrastRatio(noCeiling, wxColour(90, 90, 94)), SchemeContrast::kLeastContrast);
    EXPECT_FALSE(SchemeContrast(wxColour(90, 90, 94), wxColour()).StandingOut(wxColour()).IsOk());
    EXPECT_EQ(SchemeContrast(wxColour(), wxColour()).StandingOut(wxColour(1, 2, 3)), wxColour(1, 2, 3));
}

TEST(TargetPalette, RefillsTheTrianglesKeepingOutlinesAndShapes) {
    // Made from the same background and text as the palette below, so the expected vector colours
    // can be worked out here without asking the palette.
    const SchemeContrast contrast(wxColour(90, 90, 94), wxColour(230, 230, 230));
    const ScopePalette scheme(PI_GLOBAL_COLOR_SCHEME_DUSK, wxColour(90, 90, 94), wxColour(230, 230, 230));
    const TargetPalette palette(scheme);
    for (int state = 0; state < kAlertStateCount; ++state) {
        SCOPED_TRACE(state);
        const wxImage& day = *TargetIconTable[state];
        const wxImage& dusk = palette.Icon(state);
        ASSERT_EQ(dusk.GetSize(), day.GetSize());
        // The vector colour is checked along two ways, worked out from the day colour and read
        // from the scope's palette, so that vectors and icons cannot drift apart.
        EXPECT_EQ(palette.Vector(state), contrast.StandingOut(ScopePalette::DayTarget(state)));
        EXPECT_EQ(palette.Vector(state), scheme.TargetVector(state));
        // The middle pixel stands for the fill, which presumes that each triangle covers the
        // centre of its image with fill and not with outline.
        const int cx = day.GetWidth() / 2, cy = day.GetHeight() / 2;
        const wxColour fill(dusk.GetRed(cx, cy), dusk.GetGreen(cx, cy), dusk.GetBlue(cx, cy));
        EXPECT_GE(ScopeTextColours::ContrastRatio(fill, wxColour(90, 90, 94)), SchemeContrast::kLeastContrast);
        // The outline: the darkest opaque pixels by day.
        int darkest = 3 * 255;
        for (int y = 0; y < day.GetHeight(); ++y)
            for (int x = 0; x < day.GetWidth(); ++x)
                if (day.GetAlpha(x, y) == 255)
                    darkest = std::min(darkest, day.GetRed(x, y) + day.GetGreen(x, y) + day.GetBlue(x, y));
        int outline = 0;
        int outlineKept = 0;
        for (int y = 0; y < day.GetHeight(); ++y)
            for (int x = 0; x < day.GetWidth(); ++x) {
                // The same shape: every pixel as opaque as by day.
                ASSERT_EQ(dusk.GetAlpha(x, y), day.GetAlpha(x, y)) << x << ", " << y;
                if (day.GetAlpha(x, y) != 255 || day.GetRed(x, y) + day.GetGreen(x, y) + day.GetBlue(x, y) != darkest)
                    continue;
                ++outline;
                const bool kept = dusk.GetRed(x, y) == day.GetRed(x, y) && dusk.GetGreen(x, y) == day.GetGreen(x, y) &&
                                  dusk.GetBlue(x, y) == day.GetBlue(x, y);
                outlineKept += kept ? 1 : 0;
            }
        // Without this the equality below would also hold for an icon with no opaque pixel, as 0
        // equals 0.
        EXPECT_GT(outline, 0);
        EXPECT_EQ(outlineKept, outline) << "the outline keeps its colour";
    }
    EXPECT_EQ(palette.House().GetSize(), BaseStationIcon->GetSize());
}

TEST_F(SchemeTextsTest, EachSchemeDrawsItsTextColours) {
    struct Case {
        PI_ColorScheme scheme;
        bool dimmed;
    };
    // Day comes twice, so that the last round shows that nothing from dusk or night stays behind
    // when the scheme changes back.
    for (const Case c : {Case{PI_GLOBAL_COLOR_SCHEME_DAY, false}, Case{PI_GLOBAL_COLOR_SCHEME_DUSK, true},
                         Case{PI_GLOBAL_COLOR_SCHEME_NIGHT, true}, Case{PI_GLOBAL_COLOR_SCHEME_DAY, false}}) {
        SCOPED_TRACE(static_cast<int>(c.scheme));
        // The host changes first, so that whatever the frame asks it for from here on already
        // belongs to the new scheme.
        Host().SetScheme(c.scheme);
        frame->SetColorScheme(c.scheme);
        const wxColour background = SchemeColours::Named(c.scheme, "DILG1");
        const wxColour text = SchemeColours::Named(c.scheme, "DILG3");
        frame->m_bearingLineCheckBox->SetValue(true);
        frame->m_bearingAngle = 45.0;
        for (const bool northUp : {true, false}) {
            frame->m_northUpCheckBox->SetValue(northUp);
            // Cleared before each of the two repaints, so what is left after the loop comes from
            // the second, course up one alone. The first repaint after a scheme change may ask for
            // colours, the second may not.
            Host().colourRequests.clear();
            const SvgRecording r =
                RecordSvg([&](wxDC& dc) { frame->RenderScope(dc, ScopeGeometry::FromCanvasSize(wxSize(400, 400))); });
            ASSERT_GE(r.texts.size(), 4u);
            // The rings, own ship, the cross and the bearing line in one colour: grey by day, standing out from
            // a dimmed scheme's background and no brighter than its text.
            const wxColour lines = c.dimmed ? frame->ScopeLines() : kGrey;
            if (c.dimmed) {
                EXPECT_GE(ScopeTextColours::ContrastRatio(lines, background), SchemeContrast::kLeastContrast);
                EXPECT_LE(ScopeTextColours::Luminance(lines), ScopeTextColours::Luminance(text));
            }
            ASSERT_EQ(r.circles.size(), 5u);
            for (const auto& circle : r.circles)
                EXPECT_EQ(circle.stroke, Hex(lines));
            // The two lines of the cross and the bearing line, which was switched on above so that
            // its colour is covered as well.
            ASSERT_EQ(r.lines.size(), 3u);
            for (const auto& line : r.lines)
                EXPECT_EQ(line.stroke, Hex(lines));
            for (std::size_t i = 0; i < r.texts.size(); ++i) {
                SCOPED_TRACE(r.texts[i].text);
                // The first three texts are the range, the ring spacing and the orientation. After
                // them come the compass letters or the course label, and the bearing label.
                const bool caption = i < 3;
                if (!c.dimmed) {
                    // The context's own colour for the captions, grey after them: as always.
                    EXPECT_EQ(r.texts[i].colour, caption ? Hex(kBlack) : Hex(kGrey));
                } else {
                    EXPECT_EQ(r.texts[i].colour, Hex(text));
                    EXPECT_GE(ScopeTextColours::ContrastRatio(text, background), ScopeTextColours::kLegibleContrast);
                }
            }
        }
        EXPECT_EQ(Host().colourRequests.empty(), true) << "asked once per scheme, at the first repaint after it";
    }
}
