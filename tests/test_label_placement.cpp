// SPDX-License-Identifier: GPL-2.0-or-later
// Labels kept clear of the targets, read back from real memory DCs: no label pixel over a symbol, none over another
// label, targets in alarm on top, and the labels left out still named by the pointer's list. With
// SKARVO_LABEL_PICTURES set to a folder, the Harlingen harbour's scope is written there with the labels as they
// always were and kept clear (harlingen-labels-off.png, harlingen-labels-clear.png).
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/utils.h>

#include "plugin/skarvo_pi.h"
#include "scope/scope_painter.h"
#include "scope/scope_palette.h"
#include "support/harlingen_fixture.h"
#include "support/hidden_radar_frame_test.h"
#include "support/test_app.h"
#include "targets/label_placer.h"
#include "targets/target_painter.h"
#include "window/radar_frame.h"
#include "window/range_table.h"

using testing_support::HiddenRadarFrameTest;

namespace {

constexpr double kDegrees = 180.0 / M_PI;
// The scope of the edge cases: centre (200, 200), outer ring 150 pixels, 2 NM: 75 pixels a mile.
constexpr double kPixelsPerMile = 75.0;
const wxColour kBackground(0, 0, 0);
// A label's box reaches this far around its text's extent, where the glyphs' ink may spill.
const wxSize kInkMargin(1, 1);

ScopeGeometry Geometry() {
    ScopeGeometry geometry;
    geometry.centre = wxPoint(200, 200);
    geometry.canvasSize = wxSize(400, 400);
    geometry.radius = 150;
    return geometry;
}

// The edge cases' scope, or the window's own layout of a canvas of that size.
TargetView View(bool keepLabelsClear, const wxSize& canvas = wxSize(), double rangeNm = 2.0) {
    TargetView view;
    view.geometry = canvas == wxSize() ? Geometry() : ScopeGeometry::FromCanvasSize(canvas);
    view.rangeNm = rangeNm;
    view.keepLabelsClear = keepLabelsClear;
    return view;
}

// A still target (no vector) at a canvas pixel of the edge cases' scope, its triangle upright unless turned.
AisTargetSnapshot At(int x, int y, const char* name, double courseDeg = 0.0) {
    AisTargetSnapshot t{};
    t.identity = 244000000 + x * 1000 + y;
    const double dx = x - 200;
    const double dy = 200 - y;
    t.rangeNm = std::hypot(dx, dy) / kPixelsPerMile;
    t.bearingDeg = std::atan2(dx, dy) * kDegrees;
    if (t.bearingDeg <= 0)
        t.bearingDeg += 360.0;
    t.courseDeg = courseDeg;
    t.rateOfTurn = kRateOfTurnUnknown;
    std::strncpy(t.nameText, name, sizeof t.nameText - 1);
    return t;
}

std::vector<AisTargetSnapshot> WithoutNames(std::vector<AisTargetSnapshot> targets) {
    for (AisTargetSnapshot& t : targets)
        std::memset(t.nameText, 0, sizeof t.nameText);
    return targets;
}

struct Painted {
    wxImage image;
    TargetHitList hits;
};

// One target pass onto a black canvas, the labels in the scope's grey.
Painted Paint(const std::vector<AisTargetSnapshot>& targets, const TargetView& view) {
    AisTargetArray array;
    std::vector<AisTargetSnapshot> records = targets;
    for (AisTargetSnapshot& record : records)
        array.Add(&record);
    wxBitmap bitmap(view.geometry.canvasSize, 24);
    Painted painted;
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(kBackground));
        dc.Clear();
        dc.SetTextForeground(ScopePalette::Grey());
        painted.hits = TargetPainter().Draw(dc, view, array);
    }
    painted.image = bitmap.ConvertToImage();
    return painted;
}

bool SamePixel(const wxImage& a, const wxImage& b, int x, int y) {
    return a.GetRed(x, y) == b.GetRed(x, y) && a.GetGreen(x, y) == b.GetGreen(x, y) &&
           a.GetBlue(x, y) == b.GetBlue(x, y);
}

// What the labels changed: the picture against the same pass with every name emptied (so no label at all).
struct LabelCheck {
    int symbolsCovered = 0;          // symbols with a pixel a label changed
    int labelPixelsOutsideBoxes = 0; // pixels a label changed outside every placed label box
    int labelsOverlapping = 0;       // pairs of placed label boxes that share a pixel
    int labelsPlaced = 0;
    int labelsLeftOut = 0;
};

LabelCheck Check(const std::vector<AisTargetSnapshot>& targets, const TargetView& view) {
    const Painted with = Paint(targets, view);
    const Painted without = Paint(WithoutNames(targets), view);
    LabelCheck check;
    const wxRect canvas(wxPoint(0, 0), with.image.GetSize());
    std::vector<wxRect> boxes;
    for (std::size_t i = 0; i < with.hits.Count(); ++i) {
        const TargetHitList::Entry& entry = with.hits.Entries()[i];
        if (!entry.labelBox.IsEmpty())
            boxes.push_back(entry.labelBox);
        else if (!entry.label.empty())
            ++check.labelsLeftOut;
        const wxRect icon = entry.icon.Intersect(canvas);
        bool covered = false;
        for (int y = icon.GetTop(); y <= icon.GetBottom() && !covered; ++y)
            for (int x = icon.GetLeft(); x <= icon.GetRight() && !covered; ++x)
                covered = !SamePixel(with.image, without.image, x, y);
        check.symbolsCovered += covered ? 1 : 0;
    }
    check.labelsPlaced = static_cast<int>(boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            check.labelsOverlapping += boxes[i].Intersects(boxes[j]) ? 1 : 0;
    for (int y = 0; y < canvas.GetHeight(); ++y)
        for (int x = 0; x < canvas.GetWidth(); ++x) {
            if (SamePixel(with.image, without.image, x, y))
                continue;
            bool inside = false;
            for (const wxRect& box : boxes)
                inside = inside || box.Contains(x, y);
            check.labelPixelsOutsideBoxes += inside ? 0 : 1;
        }
    return check;
}

// The whole scope as the window draws it by day, north up at the view's range, with the view's targets over it.
wxImage Scope(const std::vector<AisTargetSnapshot>& targets, const TargetView& view) {
    AisTargetArray array;
    std::vector<AisTargetSnapshot> records = targets;
    for (AisTargetSnapshot& record : records)
        array.Add(&record);
    ScopeView scope;
    scope.geometry = view.geometry;
    scope.rangeNm = view.rangeNm;
    scope.background = wxColour(212, 208, 208);
    scope.captions = ScopeCaptions::Translated();
    wxBitmap bitmap(view.geometry.canvasSize, 24);
    {
        wxMemoryDC dc(bitmap);
        ScopePainter painter;
        painter.Draw(dc, scope);
        TargetView withCaptions = view;
        withCaptions.obstacles = painter.CaptionBoxes();
        TargetPainter().Draw(dc, withCaptions, array);
    }
    return bitmap.ConvertToImage();
}

const TargetHitList::Entry* Named(const TargetHitList& hits, const wxString& label) {
    for (const TargetHitList::Entry& entry : hits.Entries())
        if (entry.label == label)
            return &entry;
    return nullptr;
}

} // namespace

TEST(LabelsKeptClear, TwoStackedTargetsTheNearerAtTheUsualPlaceTheOtherBesideIt) {
    // 1 NM due east lands at (275, 199); a ten-thousandth of a mile further is the same pixel.
    AisTargetSnapshot nearer = At(275, 199, "ALPHA");
    nearer.rangeNm = 1.0;
    nearer.bearingDeg = 90.0;
    AisTargetSnapshot farther = nearer;
    farther.rangeNm += 1e-4;
    std::strncpy(farther.nameText, "BRAVO", sizeof farther.nameText - 1);
    farther.identity += 1;
    // The farther first in the list: placement goes by range, not by the list.
    const std::vector<AisTargetSnapshot> targets = {farther, nearer};

    const Painted painted = Paint(targets, View(true));
    const TargetHitList::Entry* const alpha = Named(painted.hits, "ALPHA");
    const TargetHitList::Entry* const bravo = Named(painted.hits, "BRAVO");
    ASSERT_NE(alpha, nullptr);
    ASSERT_NE(bravo, nullptr);
    EXPECT_EQ(alpha->icon, bravo->icon);
    // The usual place: 10 pixels right of the position, 5 up.
    EXPECT_EQ(alpha->labelBox.GetTopLeft(), wxPoint(285, 194) - kInkMargin);
    // That taken, and right of the icon overlapping it, the other goes left of the icon.
    EXPECT_LT(bravo->labelBox.GetRight(), bravo->icon.GetLeft());
    EXPECT_FALSE(bravo->labelBox.Intersects(alpha->labelBox));

    const LabelCheck check = Check(targets, View(true));
    EXPECT_EQ(check.symbolsCovered, 0);
    EXPECT_EQ(check.labelPixelsOutsideBoxes, 0);
    EXPECT_EQ(check.labelsPlaced, 2);
    // Off, both are written on top of each other at the usual place.
    const Painted off = Paint(targets, View(false));
    EXPECT_TRUE(off.hits.Entries()[0].labelBox.IsEmpty());
}

TEST(LabelsKeptClear, ARingOfEightLeavesTheMiddleOneUnlabelledButDrawnAndNamed) {
    const wxPoint middle(260, 200);
    constexpr int kRingPixels = 26;
    std::vector<AisTargetSnapshot> targets = {At(middle.x, middle.y, "MIDDLE")};
    for (int k = 0; k < 8; ++k) {
        const double a = k * M_PI / 4;
        const std::string name = "RING" + std::to_string(k);
        targets.push_back(At(middle.x + static_cast<int>(std::lround(std::sin(a) * kRingPixels)),
                             middle.y - static_cast<int>(std::lround(std::cos(a) * kRingPixels)), name.c_str()));
    }
    const Painted painted = Paint(targets, View(true));
    ASSERT_EQ(painted.hits.Count(), 9u);
    const TargetHitList::Entry* const centre = Named(painted.hits, "MIDDLE");
    ASSERT_NE(centre, nullptr);
    // Every side of it holds a neighbour: no label, yet its symbol is drawn and the pointer names it.
    EXPECT_TRUE(centre->labelBox.IsEmpty());
    EXPECT_FALSE(centre->icon.IsEmpty());
    const auto atMiddle = painted.hits.At(middle);
    ASSERT_FALSE(atMiddle.empty());
    EXPECT_EQ(atMiddle.front()->label, "MIDDLE");

    const LabelCheck check = Check(targets, View(true));
    EXPECT_EQ(check.symbolsCovered, 0);
    EXPECT_EQ(check.labelsOverlapping, 0);
    EXPECT_EQ(check.labelPixelsOutsideBoxes, 0);
    EXPECT_GE(check.labelsPlaced, 4) << "the ring's outer sides are free";
    EXPECT_EQ(check.labelsPlaced + check.labelsLeftOut, 9);
    // Off, the ring's labels run over their neighbours.
    EXPECT_GT(Check(targets, View(false)).symbolsCovered, 0);
}

TEST(LabelsKeptClear, ASymbolPointingEastOrWestNoLongerCoversItsOwnName) {
    for (const double course : {90.0, 270.0}) {
        SCOPED_TRACE(course);
        const std::vector<AisTargetSnapshot> targets = {At(260, 200, "BRAVO", course)};
        // Off, the turned triangle reaches past the usual place: it is drawn over the start of the name.
        const Painted off = Paint(targets, View(false));
        ASSERT_EQ(off.hits.Count(), 1u);
        EXPECT_GT(off.hits.Entries()[0].icon.GetRight(), 270);

        const Painted on = Paint(targets, View(true));
        ASSERT_EQ(on.hits.Count(), 1u);
        const TargetHitList::Entry& entry = on.hits.Entries()[0];
        EXPECT_GT(entry.labelBox.GetLeft(), entry.icon.GetRight()) << "beside the icon, on the side it was";
        const LabelCheck check = Check(targets, View(true));
        EXPECT_EQ(check.symbolsCovered, 0);
        EXPECT_EQ(check.labelPixelsOutsideBoxes, 0);
        // The whole name is written: its pixels reach the box's first columns.
        bool firstColumnsInked = false;
        for (int y = entry.labelBox.GetTop(); y <= entry.labelBox.GetBottom(); ++y)
            for (int x = entry.labelBox.GetLeft(); x < entry.labelBox.GetLeft() + 3; ++x)
                firstColumnsInked =
                    firstColumnsInked || !SamePixel(on.image, Paint(WithoutNames(targets), View(true)).image, x, y);
        EXPECT_TRUE(firstColumnsInked);
    }
}

TEST(LabelsKeptClear, TargetsInAlarmAreDrawnLastAndChooseFirst) {
    AisTargetSnapshot red = At(260, 200, "RED");
    red.alertState = kAlertDanger;
    AisTargetSnapshot green = At(260, 200, "GREEN");
    // Nearer, so it would choose first by range.
    green.rangeNm -= 1e-4;
    const std::vector<AisTargetSnapshot> targets = {red, green};
    const auto middleIsRed = [](const Painted& p) {
        const wxImage& i = p.image;
        return i.GetRed(260, 200) == 255 && i.GetGreen(260, 200) == 0;
    };
    // Off, the list's order: the green one last, over the red.
    EXPECT_FALSE(middleIsRed(Paint(targets, View(false))));
    const Painted on = Paint(targets, View(true));
    EXPECT_TRUE(middleIsRed(on));
    // Drawn last, so the pointer finds it first; and its label took the usual place.
    ASSERT_EQ(on.hits.Count(), 2u);
    ASSERT_FALSE(on.hits.At(wxPoint(260, 200)).empty());
    EXPECT_EQ(on.hits.At(wxPoint(260, 200)).front()->label, "RED");
    const wxRect& icon = Named(on.hits, "RED")->icon;
    const wxPoint usual = wxPoint(icon.x + icon.width / 2 + 10, icon.y + icon.height / 2 - 5) - kInkMargin;
    EXPECT_EQ(Named(on.hits, "RED")->labelBox.GetTopLeft(), usual);
    EXPECT_NE(Named(on.hits, "GREEN")->labelBox.GetTopLeft(), usual);
}

TEST(LabelsKeptClear, HarlingenAt16NmHasNoLabelOverASymbolOrAnotherLabel) {
    const std::vector<AisTargetSnapshot> harbour = testing_support::HarlingenTargets(SKARVO_HARLINGEN_FIXTURE);
    ASSERT_FALSE(harbour.empty()) << "bench/harlingen-2014-targets.txt is missing";
    const wxSize canvas(520, 520);
    const LabelCheck off = Check(harbour, View(false, canvas, 16.0));
    const LabelCheck on = Check(harbour, View(true, canvas, 16.0));
    RecordProperty("symbols_covered_off", off.symbolsCovered);
    RecordProperty("labels_placed_on", on.labelsPlaced);
    RecordProperty("labels_left_out_on", on.labelsLeftOut);
    std::printf("Harlingen at 16 NM, 520 x 520: off, %d symbols have label pixels over them; on, %d labels placed, "
                "%d left out\n",
                off.symbolsCovered, on.labelsPlaced, on.labelsLeftOut);
    EXPECT_GT(off.symbolsCovered, 0) << "the fixture no longer shows what the option mends";
    EXPECT_EQ(on.symbolsCovered, 0);
    EXPECT_EQ(on.labelsOverlapping, 0);
    EXPECT_EQ(on.labelPixelsOutsideBoxes, 0);
    EXPECT_GT(on.labelsPlaced, 0);

    wxString folder;
    if (wxGetEnv("SKARVO_LABEL_PICTURES", &folder) && !folder.empty()) {
        EXPECT_TRUE(Scope(harbour, View(false, canvas, 16.0)).SaveFile(folder + "/harlingen-labels-off.png"));
        EXPECT_TRUE(Scope(harbour, View(true, canvas, 16.0)).SaveFile(folder + "/harlingen-labels-clear.png"));
    }
}

TEST(LabelsKeptClear, TextSizesAreKeptBetweenPassesAndFollowTheFont) {
    const std::vector<AisTargetSnapshot> targets = {At(260, 200, "ALPHA"), At(140, 120, "BRAVO BRAVO"),
                                                    At(200, 300, "Unknown")};
    AisTargetArray array;
    std::vector<AisTargetSnapshot> records = targets;
    for (AisTargetSnapshot& record : records)
        array.Add(&record);
    const auto boxes = [&](TargetPainter& painter, int points) {
        wxBitmap bitmap(400, 400, 24);
        wxMemoryDC dc(bitmap);
        wxFont font = *wxNORMAL_FONT;
        font.SetPointSize(points);
        dc.SetFont(font);
        const TargetHitList hits = painter.Draw(dc, View(true), array);
        std::vector<wxRect> placed;
        for (const TargetHitList::Entry& entry : hits.Entries())
            placed.push_back(entry.labelBox);
        return placed;
    };
    TargetPainter kept;
    const std::vector<wxRect> first = boxes(kept, 10);
    EXPECT_EQ(kept.Labels().Extents(), 3u) << "one size a label text";
    EXPECT_EQ(boxes(kept, 10), first);
    EXPECT_EQ(kept.Labels().Extents(), 3u);
    // The labels' font follows the DC's: a pass in another leaves none of the old sizes in use.
    TargetPainter fresh;
    boxes(kept, 20);
    EXPECT_EQ(boxes(kept, 24), boxes(fresh, 24));
    EXPECT_EQ(kept.Labels().Extents(), 3u);
    kept.Forget();
    EXPECT_EQ(kept.Labels().Extents(), 0u);
}

TEST(LabelPlacer, EmptyTextsGetNoBoxAndBoxesMayLieOffTheCanvas) {
    std::vector<LabelPlacer::Symbol> symbols = {
        {wxRect(-20, -20, 17, 33), wxPoint(-12, -4), wxPoint(-2, -9), wxSize(30, 12)},
        {wxRect(100, 100, 17, 33), wxPoint(108, 116), wxPoint(118, 111), wxSize(0, 12)},
    };
    const std::vector<wxRect> placed = LabelPlacer::Place(symbols, {0, 1});
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0], wxRect(-3, -10, 32, 14));
    EXPECT_TRUE(placed[1].IsEmpty());
}

TEST(LabelPlacer, APlaceNearerAnotherSymbolThanItsOwnIsPassedOver) {
    // The usual place and the right are taken by a caption; left of its icon the label would touch another
    // boat's icon, nearer than its own, and read as that one's: it goes above instead.
    const wxRect own(100, 100, 17, 33);
    const std::vector<LabelPlacer::Symbol> symbols = {
        {own, wxPoint(108, 116), wxPoint(118, 111), wxSize(30, 12)},
        {wxRect(50, 105, 17, 33), wxPoint(58, 121), wxPoint(68, 116), wxSize()},
    };
    const std::vector<wxRect> caption = {wxRect(118, 105, 83, 36)};
    const std::vector<wxRect> placed = LabelPlacer::Place(symbols, {0, 1}, caption);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0], wxRect(92, 85, 32, 14)) << "above its own icon";
    // With the other boat a pixel further off, as far from the box as its own, the left place is kept.
    std::vector<LabelPlacer::Symbol> fartherOff = symbols;
    fartherOff[1].icon.Offset(-1, 0);
    EXPECT_EQ(LabelPlacer::Place(fartherOff, {0, 1}, caption)[0], wxRect(67, 109, 32, 14));
}

TEST(LabelsKeptClear, ATargetOffTheCanvasLeavesNoLabelOrVectorAtItsEdge) {
    // An outer ring of 180 pixels reaches targets out to 252 pixels from the centre, 52 beyond the canvas.
    TargetView view = View(true);
    view.geometry.radius = 180;
    const double pixelsPerMile = 90.0;
    const auto atColumn = [&](int x) {
        AisTargetSnapshot t = At(x, 200, "HA4 TINA", 90.0);
        t.rangeNm = (200 - x) / pixelsPerMile;
        t.bearingDeg = 270.0;
        // Heading east into the canvas: a vector of 90 pixels.
        t.speedKnots = 10.0;
        return t;
    };
    const auto anyInk = [](const wxImage& image) {
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                if (image.GetRed(x, y) != kBackground.Red() || image.GetGreen(x, y) != kBackground.Green() ||
                    image.GetBlue(x, y) != kBackground.Blue())
                    return true;
        return false;
    };
    // Its icon 20 pixels beyond the left edge, 12 to 28 pixels out.
    const std::vector<AisTargetSnapshot> outside = {atColumn(-20)};
    TargetView off = view;
    off.keepLabelsClear = false;
    EXPECT_TRUE(anyInk(Paint(outside, off).image)) << "as always, the vector and the name's tail reach in";
    const Painted on = Paint(outside, view);
    EXPECT_FALSE(anyInk(on.image)) << "kept clear, nothing stands at the edge without its symbol";
    ASSERT_EQ(on.hits.Count(), 1u);
    EXPECT_TRUE(on.hits.Entries()[0].labelBox.IsEmpty());
    // An icon that reaches the canvas by a few pixels keeps its label and its vector.
    const Painted edge = Paint({atColumn(-5)}, view);
    ASSERT_EQ(edge.hits.Count(), 1u);
    EXPECT_FALSE(edge.hits.Entries()[0].labelBox.IsEmpty());
    EXPECT_NE(edge.image.GetRed(60, 200), kBackground.Red()) << "its vector";
}

namespace {

class KeepLabelsClearWindowTest : public HiddenRadarFrameTest {};

} // namespace

TEST_F(KeepLabelsClearWindowTest, TheWindowHandsThePreferenceToThePainter) {
    constexpr int kTwoMilesIndex = 3;
    frame->m_rangeComboBox->SetSelection(kTwoMilesIndex);
    frame->m_northUpCheckBox->SetValue(true);
    AisTargetSnapshot red = At(260, 200, "RED");
    red.alertState = kAlertDanger;
    Host().hasTargets = true;
    Host().targets = {red, At(260, 200, "GREEN")};
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        plugin->m_keepLabelsClear = keep;
        wxBitmap bitmap(400, 400, 24);
        {
            wxMemoryDC dc(bitmap);
            frame->RenderTargets(dc, Geometry());
        }
        ASSERT_EQ(frame->TargetHits().Count(), 2u);
        const auto found = frame->TargetHits().At(wxPoint(260, 200));
        ASSERT_FALSE(found.empty());
        EXPECT_EQ(found.front()->label, keep ? "RED" : "GREEN");
    }
}

TEST_F(KeepLabelsClearWindowTest, LabelsKeptClearStayOffTheScopesCaptionsAndLetters) {
    constexpr int kTwoMilesIndex = 3;
    frame->m_rangeComboBox->SetSelection(kTwoMilesIndex);
    frame->m_northUpCheckBox->SetValue(true);
    // Its usual label place lies on the compass letter N, written right of the top of the cross.
    Host().hasTargets = true;
    Host().targets = {At(195, 12, "NORTHER")};
    const auto render = [&](bool keep, bool withTargets) {
        plugin->m_keepLabelsClear = keep;
        Host().hasTargets = withTargets;
        wxBitmap bitmap(400, 400, 24);
        {
            wxMemoryDC dc(bitmap);
            frame->RenderScope(dc, Geometry());
            if (withTargets)
                frame->RenderTargets(dc, Geometry());
        }
        return bitmap.ConvertToImage();
    };
    const wxImage bare = render(true, false);
    // Where the window's scope writes its texts: the same scope by a painter of the test's own.
    ScopeView scope;
    scope.geometry = Geometry();
    scope.rangeNm = 2.0;
    scope.captions = ScopeCaptions::Translated();
    ScopePainter painter;
    {
        wxBitmap bitmap(400, 400, 24);
        wxMemoryDC dc(bitmap);
        painter.Draw(dc, scope);
    }
    const std::vector<wxRect> captions = painter.CaptionBoxes();
    ASSERT_EQ(captions.size(), 7u) << "range, ring, orientation and four letters";
    const auto captionsTouched = [&](const wxImage& picture) {
        int touched = 0;
        for (const wxRect& box : captions)
            for (int y = std::max(box.GetTop(), 0); y <= box.GetBottom(); ++y)
                for (int x = std::max(box.GetLeft(), 0); x <= std::min(box.GetRight(), 399); ++x)
                    touched += SamePixel(picture, bare, x, y) ? 0 : 1;
        return touched;
    };
    EXPECT_GT(captionsTouched(render(false, true)), 0) << "as always, the label is written over the N";
    const wxImage clear = render(true, true);
    ASSERT_EQ(frame->TargetHits().Count(), 1u);
    const wxRect label = frame->TargetHits().Entries()[0].labelBox;
    EXPECT_FALSE(label.IsEmpty()) << "a free side is left";
    for (const wxRect& box : captions)
        EXPECT_FALSE(label.Intersects(box));
    EXPECT_EQ(captionsTouched(clear), 0);
}
