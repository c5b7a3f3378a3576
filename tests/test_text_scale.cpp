// SPDX-License-Identifier: GPL-2.0-or-later
// The scope's captions under a larger text scale (GDK_DPI_SCALE=1.5, as the suite runs it): lines that stay
// apart and an orientation caption that leaves the course label whole.
#include <string>

#include <wx/dcmemory.h>
#include <wx/utils.h>

#include "scheme_colours.h"
#include "scope/scope_painter.h"
#include "support/svg_recording.h"
#include "support/test_app.h"

using testing_support::RecordedText;
using testing_support::RecordSvg;
using testing_support::SvgRecording;

namespace {

constexpr int kScopeFontPoints = 14;
// The second caption line's place at the original text scale: the point size and a gap.
constexpr int kOriginalStep = kScopeFontPoints + 5;

// The scope font's extent of `text`, and in `ascent` the height above its baseline.
wxRect TextBox(const RecordedText& text, int* ascent = nullptr) {
    wxBitmap bitmap(1, 1);
    wxMemoryDC dc(bitmap);
    wxFont font = dc.GetFont();
    font.SetPointSize(kScopeFontPoints);
    dc.SetFont(font);
    wxCoord width = 0;
    wxCoord height = 0;
    wxCoord descent = 0;
    dc.GetTextExtent(wxString::FromUTF8(text.text), &width, &height, &descent);
    if (ascent != nullptr)
        *ascent = height - descent;
    return wxRect(text.x, text.y, width, height);
}

SvgRecording Scope(bool northUp, const wxString& fixWarning, int side = 400) {
    ScopeView view;
    view.geometry = ScopeGeometry::FromCanvasSize(wxSize(side, side));
    view.rangeNm = 4.0;
    view.northUp = northUp;
    view.ownCourseDeg = 90.0;
    view.background = SchemeColours::Named(PI_GLOBAL_COLOR_SCHEME_DAY, "DILG1");
    view.captions = ScopeCaptions::Translated();
    view.fixWarning = fixWarning;
    return RecordSvg([&](wxDC& dc) { ScopePainter().Draw(dc, view); }, side, side);
}

} // namespace

TEST(TextScale, TheCaptionLinesStayApartAndTheOrientationCaptionLeavesTheTopWhole) {
    // Not an optional input: the toolkit reads the scale at start-up, and the suite always sets it for this test.
    ASSERT_EQ(wxString(wxGetenv("GDK_DPI_SCALE")), "1.5") << "run with GDK_DPI_SCALE=1.5, as the suite does";
    for (const bool northUp : {true, false}) {
        SCOPED_TRACE(northUp ? "north up" : "course up");
        const SvgRecording scope = Scope(northUp, "No position fix for 25 s");
        ASSERT_GE(scope.texts.size(), 5u);
        const RecordedText& range = scope.texts[0];
        const RecordedText& ring = scope.texts[1];
        ASSERT_EQ(range.text.rfind("Range", 0), 0u);
        ASSERT_EQ(ring.text.rfind("Ring", 0), 0u);
        int ascent = 0;
        TextBox(range, &ascent);
        ASSERT_GT(ascent + 1, kOriginalStep) << "the text is not drawn larger than at the original scale";
        // Each line begins below the baseline of the one above it: no two run into one block.
        EXPECT_GT(ring.y, range.y + ascent);
        const RecordedText* warning = nullptr;
        for (const RecordedText& t : scope.texts)
            if (t.text.rfind("No position fix", 0) == 0)
                warning = &t;
        ASSERT_NE(warning, nullptr);
        EXPECT_GT(warning->y, ring.y + ascent);
        // The orientation caption leaves whole what stands at the top of the vertical line (the course label, or
        // the letter N), on a narrow scope as on a wide one.
        for (const int side : {300, 400, 450, 500, 600}) {
            SCOPED_TRACE(side);
            const SvgRecording narrow = Scope(northUp, wxString(), side);
            ASSERT_GE(narrow.texts.size(), 4u);
            wxRect orientation = TextBox(narrow.texts[2]);
            wxRect top = TextBox(narrow.texts[3]);
            // Only the glyphs count: the boxes of lines one above the other share the font's leading.
            orientation.height = top.height = ascent;
            EXPECT_FALSE(orientation.Intersects(top)) << narrow.texts[2].text << " covers " << narrow.texts[3].text;
        }
    }
}
