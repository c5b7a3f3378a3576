// SPDX-License-Identifier: GPL-2.0-or-later
// The scope's text colours for each colour scheme: the contrast measure, the choice, and the texts drawn.
#include <string>

#include <wx/checkbox.h>

#include "plugin/skarvo_pi.h"
#include "scheme_colours.h"
#include "scope/scope_text_colours.h"
#include "support/hidden_radar_frame_test.h"
#include "support/svg_recording.h"
#include "window/radar_frame.h"

using testing_support::HiddenRadarFrameTest;
using testing_support::RecordSvg;
using testing_support::SvgRecording;

namespace {

const wxColour kGrey(128, 128, 128);
const wxColour kBlack(0, 0, 0);
const wxColour kWhite(255, 255, 255);

std::string Hex(const wxColour& colour) {
    return colour.GetAsString(wxC2S_HTML_SYNTAX).utf8_string();
}

} // namespace

TEST(ScopeTextColours, ContrastRatioOfKnownPairs) {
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
        EXPECT_EQ(colours.Caption().IsOk(), c.caption.IsOk());
        if (c.caption.IsOk()) {
            EXPECT_EQ(colours.Caption(), c.caption);
        }
        EXPECT_EQ(colours.Letters(), c.letters);
        if (c.background.IsOk()) {
            EXPECT_GE(ScopeTextColours::ContrastRatio(colours.Caption(), c.background),
                      ScopeTextColours::kLegibleContrast);
            EXPECT_GE(ScopeTextColours::ContrastRatio(colours.Letters(), c.background),
                      ScopeTextColours::kLegibleContrast);
        }
    }
    const ScopeTextColours day(kGrey);
    EXPECT_FALSE(day.Caption().IsOk());
    EXPECT_EQ(day.Letters(), kGrey);
}

namespace {

class SchemeTextsTest : public HiddenRadarFrameTest {};

} // namespace

// On a bare DC, so that only the plug-in's own colours count, not those a dimmed window hands its DCs.
TEST_F(SchemeTextsTest, EachSchemeDrawsItsTextColours) {
    struct Case {
        PI_ColorScheme scheme;
        bool dimmed;
    };
    for (const Case c : {Case{PI_GLOBAL_COLOR_SCHEME_DAY, false}, Case{PI_GLOBAL_COLOR_SCHEME_DUSK, true},
                         Case{PI_GLOBAL_COLOR_SCHEME_NIGHT, true}, Case{PI_GLOBAL_COLOR_SCHEME_DAY, false}}) {
        SCOPED_TRACE(static_cast<int>(c.scheme));
        Host().SetScheme(c.scheme);
        frame->SetColorScheme(c.scheme);
        const wxColour background = SchemeColours::Named(c.scheme, "DILG1");
        const wxColour text = SchemeColours::Named(c.scheme, "DILG3");
        frame->m_bearingLineCheckBox->SetValue(true);
        frame->m_bearingAngle = 45.0;
        for (const bool northUp : {true, false}) {
            frame->m_northUpCheckBox->SetValue(northUp);
            Host().colourRequests.clear();
            const SvgRecording r =
                RecordSvg([&](wxDC& dc) { frame->RenderScope(dc, ScopeGeometry::FromCanvasSize(wxSize(400, 400))); });
            ASSERT_GE(r.texts.size(), 4u);
            for (std::size_t i = 0; i < r.texts.size(); ++i) {
                SCOPED_TRACE(r.texts[i].text);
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
