// SPDX-License-Identifier: GPL-2.0-or-later
// The radar window's controls and the scope's captions with the German catalogue and without any.
#include <string>
#include <vector>

#include <wx/checkbox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/translation.h>

#include "plugin/skarvo_pi.h"
#include "support/svg_recording.h"
#include "support/test_app.h"
#include "support/translated_plugin_test.h"
#include "window/radar_frame.h"

using testing_support::RecordSvg;
using testing_support::SvgRecording;
using testing_support::TranslatedPluginTest;

namespace {

// What one language shows.
struct Texts {
    const char* controls;
    const char* rangeLabel;
    const char* miles;
    const char* northUp;
    const char* bearingLine;
    const char* courseUp;
    const char* rangeCaption; // "%-7.7s", cut or padded to seven characters
    const char* ringCaption;  // "%-8.8s"
    // Compared by index with the fourth to seventh texts drawn, so the order here must be the
    // drawing order; German differs only in the last letter, O for E.
    std::vector<std::string> letters;
};

// The range caption is stored already padded: "Range" has five letters and takes two spaces, while
// the German "Bereich" fills all seven.
const Texts kEnglish{"Controls",  "Range",   "Miles",    "North Up",          "Bearing line",
                     "Course Up", "Range  ", "Ring    ", {"N", "S", "W", "E"}};
const Texts kGerman{"Bedienung", "Bereich", "Meilen",   "Nord oben",         "Peillinie",
                    "Kurs oben", "Bereich", "Ring    ", {"N", "S", "W", "O"}};

class GermanTextsTest : public TranslatedPluginTest {
protected:
    // A failed ASSERT_* returns from this helper only, so the calling test still goes on to its
    // next statement.
    static void ExpectControls(RadarFrame* frame, const Texts& texts) {
        wxWindow* const panel = frame->FindWindow(ID_PANEL);
        ASSERT_NE(panel, nullptr);
        wxString box;
        std::vector<wxString> labels;
        // Only direct children of the panel are visited, and the labels keep the order of the
        // child list.
        for (wxWindow* child : panel->GetChildren()) {
            if (auto* const b = dynamic_cast<wxStaticBox*>(child))
                box = b->GetLabel();
            else if (auto* const t = dynamic_cast<wxStaticText*>(child))
                labels.push_back(t->GetLabel());
        }
        EXPECT_EQ(box, texts.controls);
        // The whole vector is compared, so an extra static text or a swapped order fails as well
        // as a wrong word.
        EXPECT_EQ(labels, (std::vector<wxString>{texts.rangeLabel, texts.miles}));
        EXPECT_EQ(frame->m_northUpCheckBox->GetLabel(), texts.northUp);
        EXPECT_EQ(frame->m_bearingLineCheckBox->GetLabel(), texts.bearingLine);
    }

    // Changes the frame as it goes: it ends in course up with range index 8 selected.
    static void ExpectCaptions(RadarFrame* frame, const Texts& texts) {
        // The expected ring is a quarter of the range to two decimals: 0.25 / 4 = 0.0625 gives
        // "0.06", and 32 / 4 gives "8.00".
        const struct {
            int index;
            const char* range;
            const char* ring;
        } ranges[] = {{0, "0.25", "0.06"}, {4, "4.00", "1.00"}, {8, "32.00", "8.00"}};
        // A course known, as from a fix: without one, course up draws and says north up.
        frame->m_plugin->m_ownCourse = 0.0;
        // SetValue and SetSelection send no wx events, so no change handler runs before the scope
        // is drawn.
        for (const bool northUp : {true, false}) {
            frame->m_northUpCheckBox->SetValue(northUp);
            for (const auto& r : ranges) {
                SCOPED_TRACE(testing::Message() << r.range << (northUp ? " north up" : " course up"));
                frame->m_rangeComboBox->SetSelection(r.index);
                const SvgRecording svg = RecordSvg(
                    [frame](wxDC& dc) { frame->RenderScope(dc, ScopeGeometry::FromCanvasSize(wxSize(400, 400))); });
                // Guards the three indexes read below.
                ASSERT_GE(svg.texts.size(), 3u);
                // The value always starts in the same column, whatever the caption's language.
                EXPECT_EQ(svg.texts[0].text, std::string(texts.rangeCaption) + " " + r.range);
                EXPECT_EQ(svg.texts[1].text, std::string(texts.ringCaption) + " " + r.ring);
                // The north up caption must match the checkbox label word for word, as both are
                // checked against one field.
                EXPECT_EQ(svg.texts[2].text, northUp ? texts.northUp : texts.courseUp);
                if (northUp) {
                    // Three captions plus four letters; in course up neither the total nor the
                    // letters are checked.
                    ASSERT_EQ(svg.texts.size(), 7u);
                    for (int i = 0; i < 4; ++i)
                        EXPECT_EQ(svg.texts[3 + i].text, texts.letters[i]);
                }
            }
        }
    }
};

} // namespace

TEST_F(GermanTextsTest, TheGermanCatalogueTranslatesTheControlsAndTheCaptions) {
    RadarFrame* const frame = Open("de");
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(wxTranslations::Get()->IsLoaded("orvenna-skarvo_pi")) << "no catalogue under " << SKARVO_LOCALE_DIR;
    ExpectControls(frame, kGerman);
    ExpectCaptions(frame, kGerman);
}

TEST_F(GermanTextsTest, WithoutACatalogueTheEnglishLiteralsShow) {
    RadarFrame* const frame = Open("");
    ASSERT_NE(frame, nullptr);
    // Here no translations object exists at all, unlike the "ja" case, where one exists but has no
    // catalogue loaded for this domain.
    ASSERT_EQ(wxTranslations::Get(), nullptr);
    ExpectControls(frame, kEnglish);
    ExpectCaptions(frame, kEnglish);
}

TEST_F(GermanTextsTest, ALanguageWithoutACatalogueShowsTheEnglishLiterals) {
    RadarFrame* const frame = Open("ja");
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(wxTranslations::Get()->IsLoaded("orvenna-skarvo_pi"));
    ExpectControls(frame, kEnglish);
    ExpectCaptions(frame, kEnglish);
}
