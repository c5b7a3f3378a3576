// SPDX-License-Identifier: GPL-2.0-or-later
// Draws a placed target's vector, tick, icon and label, through the graphics context where the DC has one.
#include "target_drawer.h"

#include <algorithm>
#include <cmath>

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/image.h>

#include "target_backend.h"
#include "target_palette.h"

namespace {

constexpr int kVectorPenWidth = 1;

// A picture of `colour` whose opacity at each pixel is how far it lies within `halfWidth` of the line `distance`
// measures, softened over one pixel as antialiased strokes are.
template <typename Distance>
wxImage MarkPicture(int half, const wxColour& colour, double halfWidth, const Distance& distance) {
    const int size = 2 * half + 1;
    wxImage image(size, size);
    image.InitAlpha();
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double d = distance(x - half, y - half);
            const double cover = std::clamp(halfWidth + 0.5 - d, 0.0, 1.0);
            image.SetRGB(x, y, colour.Red(), colour.Green(), colour.Blue());
            image.SetAlpha(x, y, static_cast<unsigned char>(std::lround(cover * wxALPHA_OPAQUE)));
        }
    return image;
}

// The distance from (x, y) to the segment from the origin's (-r, -r) to (r, r) and to its mirror.
double CrossDistance(double x, double y, double r) {
    const auto toBar = [r](double px, double py) {
        const double t = std::clamp((px + py) / 2.0, -r, r);
        return std::hypot(px - t, py - t);
    };
    return std::min(toBar(x, y), toBar(x, -y));
}

} // namespace

wxFont TargetDrawer::LabelFont(const wxDC& dc) {
    wxFont font = dc.GetFont();
    font.SetPointSize(kLabelPointSize);
    return font;
}

void TargetDrawer::SetPalette(const TargetPalette* palette) {
    m_palette = palette;
    // The pens and pictures made for the context are the old palette's.
    m_context = nullptr;
}

void TargetDrawer::Draw(wxDC& dc, const PlacedTarget& target) {
    wxGraphicsContext* const gc = FastContext(dc);
    if (gc != nullptr)
        DrawThrough(*gc, dc, target);
    else
        DrawPlain(dc, target);
}

void TargetDrawer::DrawThrough(wxGraphicsContext& gc, wxDC& dc, const PlacedTarget& target) {
    const wxPoint& at = target.at;
    if (target.vectorShown) {
        // Selected on the DC only when it changes, so the DC still holds the pen last drawn with; the strokes go
        // to the context directly, which is what DrawLine does behind its bookkeeping.
        const wxPen& pen = m_vectorPens[target.shownState];
        if (dc.GetPen().GetRefData() != pen.GetRefData())
            dc.SetPen(pen);
        const wxPoint2DDouble vector[] = {{double(at.x), double(at.y)},
                                          {double(target.vectorEnd.x), double(target.vectorEnd.y)}};
        gc.StrokeLines(2, vector);
        if (target.tickShown) {
            const wxPoint2DDouble tick[] = {{double(target.vectorEnd.x), double(target.vectorEnd.y)},
                                            {double(target.tickEnd.x), double(target.tickEnd.y)}};
            gc.StrokeLines(2, tick);
        }
    }

    // The picture goes to the context as it is, without a wxBitmap and its pixbuf in between.
    const bool house = target.targetClass == kFixedStationClass;
    const wxImage& image =
        house ? TargetPalette::HouseOf(m_palette) : TargetPalette::IconOf(m_palette, target.shownState);
    const wxImage* const doubled = m_doubled ? (house ? TargetPalette::House2xOf(m_palette)
                                                      : TargetPalette::Icon2xOf(m_palette, target.shownState))
                                             : nullptr;
    const TurnedIconStore::Icon& icon =
        m_icons->Get(gc, image, doubled != nullptr && doubled->IsOk() ? doubled : nullptr, !house && target.courseKnown,
                     target.turn, m_pivot);
    // Whole pixels, as DrawBitmap places the picture; whole device pixels at a content scale of 2.
    if (m_doubled) {
        gc.DrawBitmap(icon.bitmap, at.x + icon.left, at.y + icon.top, icon.shownWidth, icon.shownHeight);
    } else {
        const int left = at.x - icon.width / 2;
        const int top = at.y - icon.height / 2;
        gc.DrawBitmap(icon.bitmap, left, top, icon.width, icon.height);
    }

    DrawMarkThrough(gc, target);
    SelectLabelFont(dc);
    if (target.labelShown && !TargetBackend::WriteLabel(gc, dc, *m_labels, m_labelFont, target.label, target.labelAt))
        dc.DrawText(target.label, target.labelAt.x, target.labelAt.y);
}

void TargetDrawer::DrawPlain(wxDC& dc, const PlacedTarget& target) const {
    const wxPoint& at = target.at;
    if (target.vectorShown) {
        dc.SetPen(wxPen(TargetPalette::VectorOf(m_palette, target.shownState), kVectorPenWidth, wxPENSTYLE_SOLID));
        dc.DrawLine(at, target.vectorEnd);
        if (target.tickShown)
            dc.DrawLine(target.vectorEnd, target.tickEnd);
    }

    wxBitmap icon;
    if (target.targetClass == kFixedStationClass)
        icon = wxBitmap(TargetPalette::HouseOf(m_palette), wxBITMAP_SCREEN_DEPTH);
    else if (target.courseKnown)
        icon = wxBitmap(TargetPalette::IconOf(m_palette, target.shownState).Rotate(target.turn, m_pivot, true),
                        wxBITMAP_SCREEN_DEPTH);
    else
        icon = wxBitmap(TargetPalette::IconOf(m_palette, target.shownState), wxBITMAP_SCREEN_DEPTH);
    dc.DrawBitmap(icon, at.x - icon.GetWidth() / 2, at.y - icon.GetHeight() / 2, false);

    DrawMark(dc, target);
    dc.SetFont(LabelFont(dc));
    if (target.labelShown)
        dc.DrawText(target.label, target.labelAt.x, target.labelAt.y);
}

void TargetDrawer::DrawMarkThrough(wxGraphicsContext& gc, const PlacedTarget& target) {
    const bool ring = m_ringDangerous && target.alertState == kAlertDanger;
    const bool cross = !ring && m_crossLost && target.alertState == kAlertLost;
    if (!ring && !cross)
        return;
    wxGraphicsBitmap& picture = ring ? m_ringPicture : m_crossPicture;
    if (picture.IsNull()) {
        const wxImage image =
            ring ? MarkPicture(kMarkHalf, TargetPalette::VectorOf(m_palette, kAlertDanger), kDangerRingWidth / 2.0,
                               [](double x, double y) { return std::abs(std::hypot(x, y) - kDangerRingRadius); })
                 : MarkPicture(kMarkHalf, TargetPalette::VectorOf(m_palette, kAlertLost), kLostCrossWidth / 2.0,
                               [](double x, double y) { return CrossDistance(x, y, kLostCrossReach); });
        picture = gc.CreateBitmapFromImage(image);
    }
    constexpr int kSize = 2 * kMarkHalf + 1;
    gc.DrawBitmap(picture, target.at.x - kMarkHalf, target.at.y - kMarkHalf, kSize, kSize);
}

void TargetDrawer::DrawMark(wxDC& dc, const PlacedTarget& target) const {
    const wxPoint& at = target.at;
    if (m_ringDangerous && target.alertState == kAlertDanger) {
        dc.SetPen(wxPen(TargetPalette::VectorOf(m_palette, kAlertDanger), kDangerRingWidth, wxPENSTYLE_SOLID));
        const wxBrush brush = dc.GetBrush();
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawCircle(at, kDangerRingRadius);
        dc.SetBrush(brush);
    } else if (m_crossLost && target.alertState == kAlertLost) {
        dc.SetPen(wxPen(TargetPalette::VectorOf(m_palette, kAlertLost), kLostCrossWidth, wxPENSTYLE_SOLID));
        const int d = kLostCrossReach;
        dc.DrawLine(at.x - d, at.y - d, at.x + d, at.y + d);
        dc.DrawLine(at.x - d, at.y + d, at.x + d, at.y - d);
    }
}

wxGraphicsContext* TargetDrawer::FastContext(wxDC& dc) {
    wxGraphicsContext* const gc = dc.GetGraphicsContext();
    // Other raster operations than copying are the DC's own business.
    if (gc == nullptr || dc.GetLogicalFunction() != wxCOPY)
        return nullptr;
    const bool doubled = dc.GetContentScaleFactor() >= 2.0;
    if (gc != m_context || doubled != m_doubled) {
        m_context = gc;
        m_doubled = doubled;
        for (int state = 0; state < kAlertStateCount; ++state)
            m_vectorPens[state] = wxPen(TargetPalette::VectorOf(m_palette, state), kVectorPenWidth, wxPENSTYLE_SOLID);
        m_labelFont = wxFont();
        m_ringPicture = wxGraphicsBitmap();
        m_crossPicture = wxGraphicsBitmap();
        m_labels->NewContext();
    }
    return gc;
}

void TargetDrawer::SelectLabelFont(wxDC& dc) {
    // The DC still holds the 8-point copy this pass made unless something selected another font since.
    if (m_labelFont.IsOk() && dc.GetFont().GetRefData() == m_labelFont.GetRefData())
        return;
    dc.SetFont(LabelFont(dc));
    m_labelFont = dc.GetFont();
}
