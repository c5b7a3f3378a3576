// SPDX-License-Identifier: GPL-2.0-or-later
// Every shipped catalogue of the plug-in, loaded as the host loads it: the scope's captions come out in that
// language, whole, and inside the canvas.
#include <cmath>
#include <string>
#include <vector>

#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/statbox.h>
#include <wx/translation.h>

#include "plugin/skarvo_pi.h"
#include "support/svg_recording.h"
#include "support/test_app.h"
#include "support/translated_plugin_test.h"
#include "targets/closest_approach.h"
#include "targets/target_details_text.h"
#include "window/canvas.h"
#include "window/fix_watch.h"
#include "window/radar_frame.h"

using testing_support::RecordSvg;
using testing_support::SvgRecording;
using testing_support::TranslatedPluginTest;

namespace {

// The scope formats its captions with "%-7.7s" and "%-8.8s": a longer translation is cut.
constexpr size_t kRangeCaptionWidth = 7;
constexpr size_t kRingCaptionWidth = 8;
// The narrowest canvas the scope draws; the orientation caption must end inside it.
constexpr int kNarrowestCanvas = 300;
constexpr int kScopeFontPoints = 14;

// What the scope shows in one language.
struct Language {
    const char* code;
    const char* range;
    const char* ring;
    const char* northUp;
    const char* courseUp;
    std::vector<const char*> letters; // N, S, W, E
    const char* ownHeading;           // the preference
    const char* noFix;                // the line of a feed stopped 25 s ago
    const char* approaching;          // a closest approach 0.30 NM ahead in 6.0 minutes
    const char* passed;               // the same 6.0 minutes ago
    const char* noOwnCourse;          // none before a fix
};

void PrintTo(const Language& language, std::ostream* os) {
    *os << language.code;
}

const Language kLanguages[] = {
    {"de",
     "Bereich",
     "Ring ",
     "Nord oben",
     "Kurs oben",
     {"N", "S", "W", "O"},
     "Kurslinie und Kursvektor des eigenen Schiffs",
     "Keine Position seit 25 s",
     "CPA 0.30 sm in 6.0 min",
     "CPA 0.30 sm, vor 6.0 min passiert",
     "Kein CPA (Kurs des eigenen Schiffs unbekannt)"},
    {"nl",
     "Bereik",
     "Ring ",
     "Noord boven",
     "Koers boven",
     {"N", "Z", "W", "O"},
     "Koerslijn en vector van eigen schip",
     "Geen positie sinds 25 s",
     "CPA 0.30 zm over 6.0 min",
     "CPA 0.30 zm, 6.0 min geleden gepasseerd",
     "Geen CPA (koers van eigen schip onbekend)"},
    {"fr",
     "Portée",
     "Cercle ",
     "Nord en haut",
     "Route en haut",
     {"N", "S", "O", "E"},
     "Ligne de route et vecteur du navire porteur",
     "Pas de position depuis 25 s",
     "CPA 0.30 M dans 6.0 min",
     "CPA 0.30 M, passé il y a 6.0 min",
     "Pas de CPA (route du navire porteur inconnue)"},
    {"es",
     "Escala",
     "Anillo ",
     "Norte arriba",
     "Rumbo arriba",
     {"N", "S", "O", "E"},
     "Línea de rumbo y vector del barco propio",
     "Sin posición desde hace 25 s",
     "CPA 0.30 M en 6.0 min",
     "CPA 0.30 M, pasado hace 6.0 min",
     "Sin CPA (rumbo del barco propio desconocido)"},
    {"it",
     "Portata",
     "Anello ",
     "Nord in alto",
     "Rotta in alto",
     {"N", "S", "O", "E"},
     "Linea di rotta e vettore della propria nave",
     "Nessuna posizione da 25 s",
     "CPA 0.30 NM tra 6.0 min",
     "CPA 0.30 NM, superato 6.0 min fa",
     "Nessun CPA (rotta della propria nave sconosciuta)"},
    {"pt",
     "Alcance",
     "Anel ",
     "Norte acima",
     "Rumo acima",
     {"N", "S", "O", "E"},
     "Linha de rumo e vetor do navio próprio",
     "Sem posição há 25 s",
     "CPA 0.30 M em 6.0 min",
     "CPA 0.30 M, passado há 6.0 min",
     "Sem CPA (rumo do navio próprio desconhecido)"},
    {"sv",
     "Avstånd",
     "Ring ",
     "Norr upp",
     "Kurs upp",
     {"N", "S", "V", "Ö"},
     "Det egna fartygets kurslinje och vektor",
     "Ingen position på 25 s",
     "CPA 0.30 M om 6.0 min",
     "CPA 0.30 M, passerad för 6.0 min sedan",
     "Ingen CPA (det egna fartygets kurs okänd)"},
    {"nb",
     "Avstand",
     "Ring ",
     "Nord opp",
     "Kurs opp",
     {"N", "S", "V", "Ø"},
     "Eget skips kurslinje og vektor",
     "Ingen posisjon på 25 s",
     "CPA 0.30 nm om 6.0 min",
     "CPA 0.30 nm, passert for 6.0 min siden",
     "Ingen CPA (eget skips kurs ukjent)"},
    {"da",
     "Afstand",
     "Ring ",
     "Nord op",
     "Kurs op",
     {"N", "S", "V", "Ø"},
     "Eget skibs kurslinje og vektor",
     "Ingen position i 25 s",
     "CPA 0.30 sm om 6.0 min",
     "CPA 0.30 sm, passeret for 6.0 min siden",
     "Ingen CPA (eget skibs kurs ukendt)"},
    {"fi",
     "Alue",
     "Rengas ",
     "Pohj. ylös",
     "Kurssi ylös",
     {"P", "E", "L", "I"},
     "Oman aluksen kulkusuuntaviiva ja vektori",
     "Sijainti puuttunut 25 s",
     "CPA 0.30 mpk 6.0 min kuluttua",
     "CPA 0.30 mpk, ohitettu 6.0 min sitten",
     "Ei CPA:ta (oman aluksen kurssi tuntematon)"},
    {"pl",
     "Zakres",
     "Krąg ",
     "Północ u góry",
     "Kurs u góry",
     {"N", "S", "W", "E"},
     "Linia kursu i wektor własnego statku",
     "Brak pozycji od 25 s",
     "CPA 0.30 Mm za 6.0 min",
     "CPA 0.30 Mm, minięte 6.0 min temu",
     "Brak CPA (nieznany kurs własnego statku)"},
};

// The caption as the scope formats it when nothing is cut: the text padded to its field (in characters, not
// bytes), a blank, the value. In UTF-8, as the recording holds it.
std::string Caption(const char* text, size_t width, const char* value) {
    wxString caption = wxString::FromUTF8(text);
    if (caption.length() < width)
        caption.Pad(width - caption.length());
    return std::string((caption + " " + value).utf8_str());
}

class TranslatedScopeTest : public TranslatedPluginTest, public testing::WithParamInterface<Language> {};

} // namespace

// Each width is checked on the translation itself, so that a failure names the text to shorten.
TEST_P(TranslatedScopeTest, TheCaptionsFitTheirFields) {
    const Language& language = GetParam();
    RadarFrame* const frame = Open(language.code);
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(wxTranslations::Get()->IsLoaded("orvenna-skarvo_pi"))
        << "no " << language.code << " catalogue under " << SKARVO_LOCALE_DIR;

    const wxString range = wxGetTranslation("Range");
    EXPECT_LE(range.length(), kRangeCaptionWidth) << "\"" << range << "\" is cut on the scope";
    // A trailing blank may be cut; the letters before it may not.
    const wxString ring = wxGetTranslation("Ring ");
    EXPECT_LE(wxString(ring).Trim().length(), kRingCaptionWidth) << "\"" << ring << "\" is cut on the scope";
    EXPECT_TRUE(ring.EndsWith(" ")) << "\"" << ring << "\" lost the blank that separates it from the value";
    for (const char* letter : {"N", "S", "W", "E"}) {
        EXPECT_EQ(wxGetTranslation(letter).length(), 1u)
            << "the compass letter for " << letter << " is \"" << wxGetTranslation(letter) << "\"";
    }

    // The orientation caption stands a fixed number of average character widths left of the right edge; it must
    // end inside the narrowest canvas, measured with the canvas's own font at the scope's size.
    frame->m_rangeComboBox->SetSelection(4);
    for (const bool northUp : {true, false}) {
        frame->m_northUpCheckBox->SetValue(northUp);
        const SvgRecording svg = RecordSvg([frame](wxDC& dc) {
            frame->RenderScope(dc, ScopeGeometry::FromCanvasSize(wxSize(kNarrowestCanvas, kNarrowestCanvas)));
        });
        ASSERT_GE(svg.texts.size(), 3u);
        const wxString caption = wxString::FromUTF8(svg.texts[2].text);
        wxClientDC dc(frame->m_canvas);
        wxFont font = dc.GetFont();
        font.SetPointSize(kScopeFontPoints);
        dc.SetFont(font);
        EXPECT_LE(svg.texts[2].x + dc.GetTextExtent(caption).x, kNarrowestCanvas)
            << "\"" << caption << "\" runs past the right edge of the scope";
    }
}

// The line of a stopped feed, at its longest (two digits of seconds or of minutes), ends inside the narrowest
// canvas.
TEST_P(TranslatedScopeTest, TheLineOfAStoppedFeedFitsTheNarrowestScope) {
    const Language& language = GetParam();
    RadarFrame* const frame = Open(language.code);
    ASSERT_NE(frame, nullptr);
    wxClientDC dc(frame->m_canvas);
    wxFont font = dc.GetFont();
    font.SetPointSize(kScopeFontPoints);
    dc.SetFont(font);
    for (const long seconds : {59L, 59L * 60}) {
        const wxString line = FixWatch::Line(seconds);
        EXPECT_LE(dc.GetTextExtent(line).x, kNarrowestCanvas) << "\"" << line << "\" runs past the right edge";
    }
}

TEST_P(TranslatedScopeTest, TheScopeShowsTheLanguagesCaptions) {
    const Language& language = GetParam();
    RadarFrame* const frame = Open(language.code);
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(wxTranslations::Get()->IsLoaded("orvenna-skarvo_pi"))
        << "no " << language.code << " catalogue under " << SKARVO_LOCALE_DIR;
    const struct {
        int index;
        const char* range;
        const char* ring;
    } ranges[] = {{0, "0.25", "0.06"}, {8, "32.00", "8.00"}};
    // A course known, as from a fix: without one, course up draws and says north up.
    frame->m_plugin->m_ownCourse = 0.0;
    for (const bool northUp : {true, false}) {
        frame->m_northUpCheckBox->SetValue(northUp);
        for (const auto& r : ranges) {
            SCOPED_TRACE(testing::Message() << r.range << (northUp ? " north up" : " course up"));
            frame->m_rangeComboBox->SetSelection(r.index);
            const SvgRecording svg = RecordSvg(
                [frame](wxDC& dc) { frame->RenderScope(dc, ScopeGeometry::FromCanvasSize(wxSize(400, 400))); });
            ASSERT_GE(svg.texts.size(), 3u);
            // The value starts in the same column in every language.
            EXPECT_EQ(svg.texts[0].text, Caption(language.range, kRangeCaptionWidth, r.range));
            EXPECT_EQ(svg.texts[1].text, Caption(language.ring, kRingCaptionWidth, r.ring));
            EXPECT_EQ(svg.texts[2].text, northUp ? language.northUp : language.courseUp);
            if (northUp) {
                ASSERT_EQ(svg.texts.size(), 7u);
                for (int i = 0; i < 4; ++i)
                    EXPECT_EQ(svg.texts[3 + i].text, language.letters[i]);
            }
        }
    }
}

// The controls row is laid out for its labels in this language: where it is the widest part of the window, its
// last box still ends inside the frame of the box around the row (filled at night, it covered the frame).
TEST_P(TranslatedScopeTest, TheControlsEndInsideTheirBox) {
    const Language& language = GetParam();
    RadarFrame* const frame = Open(language.code);
    ASSERT_NE(frame, nullptr);
    wxWindow* const panel = frame->FindWindow(ID_PANEL);
    ASSERT_NE(panel, nullptr);
    const wxStaticBox* box = nullptr;
    for (wxWindow* child : panel->GetChildren())
        if (auto* const found = dynamic_cast<wxStaticBox*>(child))
            box = found;
    ASSERT_NE(box, nullptr);
    const wxRect last = frame->m_bearingLineCheckBox->GetRect();
    // One pixel for the frame's line and at least one of room inside it.
    EXPECT_LT(last.GetRight() + 1, box->GetRect().GetRight())
        << "\"" << frame->m_bearingLineCheckBox->GetLabel() << "\" ends at " << last.GetRight() << ", the box at "
        << box->GetRect().GetRight();
    EXPECT_LE(box->GetRect().GetRight(), panel->GetClientSize().x - 1) << "the box runs past the window's edge";
}

// The preference and the closest approach in the tooltip, in the words of each language.
TEST_P(TranslatedScopeTest, ThePreferenceAndTheApproachAreInTheLanguage) {
    const Language& language = GetParam();
    ASSERT_NE(Open(language.code), nullptr);
    ASSERT_TRUE(wxTranslations::Get()->IsLoaded("orvenna-skarvo_pi"));
    EXPECT_EQ(wxGetTranslation("Own ship's course line and vector").utf8_string(), language.ownHeading);
    EXPECT_EQ(FixWatch::Line(25).utf8_string(), language.noFix);

    // 0.3 NM abeam, closing at 10 kn from 1 NM ahead, and drawing away as fast.
    const double range = std::hypot(0.3, 1.0);
    const double bearing = std::atan2(0.3, 1.0) * 180.0 / M_PI;
    const struct {
        ClosestApproach approach;
        const char* line;
    } cases[] = {{ClosestApproach::Of(range, bearing, 0, 5, 0, 15), language.approaching},
                 {ClosestApproach::Of(range, bearing, 0, 15, 0, 5), language.passed},
                 {ClosestApproach(), language.noOwnCourse}};
    for (const auto& c : cases) {
        TargetHitList::Entry entry;
        entry.approach = c.approach;
        const wxString details = TargetDetailsText::ForOne(entry);
        EXPECT_NE(details.Find(wxString::FromUTF8(c.line)), wxNOT_FOUND) << details;
    }
}

// Not named "info": the macro's own function has a parameter of that name.
INSTANTIATE_TEST_SUITE_P(Catalogues, TranslatedScopeTest, testing::ValuesIn(kLanguages),
                         [](const testing::TestParamInfo<Language>& each) { return std::string(each.param.code); });
