// SPDX-License-Identifier: GPL-2.0-or-later
// The radar picture drawn by the plainest sequence of wx calls, with none of the plug-in's code: the reference the
// pixel-identity test compares the repaint with, and the floor the benchmarks measure it against.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/image.h>
#include <wx/pen.h>
#include <wx/string.h>

#include "host/ais_target_snapshot.h"

namespace testing_support {

// Everything the picture depends on, as the radar window and the host's settings give it.
struct NaiveScene {
    // Either side below 300 pixels is drawn as 300, so a 200 by 500 canvas gives a 300 by 500
    // picture.
    wxSize canvas{800, 800};
    wxColour background{212, 208, 208};
    // The scheme's text colours: the captions' (invalid: the DC's own) and the letters' and names'.
    wxColour captionColour;
    wxColour lettersColour{128, 128, 128, 255};
    // The rings, cross, own ship and bearing line, and the course vectors by alert state.
    wxColour linesColour{128, 128, 128, 255};
    // Indexed by the alert state 0 to 2, in the same order as NaiveIcons::triangles.
    wxColour vectorColours[3] = {wxColour(0, 128, 0, 255), wxColour(255, 0, 0, 255), wxColour(128, 128, 128, 255)};
    bool northUp = true;
    bool bearingLine = false;
    // Degrees clockwise from the top of the picture, so in course-up mode it counts from the own
    // course.
    double bearingAngle = 0.0;
    double ownCourse = 0.0;
    // The distance at the outer ring. It divides every target's range, so it must not be zero.
    double rangeNm = 4.0;
    bool showCog = true;
    int cogMinutes = 6;
    bool showMoored = true;
    double mooredMaxSpeed = 0.2;
    std::vector<AisTargetSnapshot> targets;
};

// The icons the picture is made of: the three triangles by alert state and the fixed station's house.
struct NaiveIcons {
    // Borrowed, not owned. The first triangle is read for its size even when the scene has no
    // targets, so it must be set.
    const wxImage* triangles[3];
    const wxImage* house;
};

// Draws back to front: background, rings and cross, captions, bearing line, then each target's
// vector, icon and name. Pen, font and text colour stay on the DC from one step to the next, so
// moving a step changes how later ones look. Coordinates are cut to whole pixels by casts, not
// rounded; another rounding would shift pixels.
inline void NaiveRepaint(wxDC& dc, const NaiveScene& s, const NaiveIcons& icons) {
    const double toRadians = 0.01745329251993889;
    const int w = std::max(s.canvas.GetWidth(), 300);
    const int h = std::max(s.canvas.GetHeight(), 300);
    const wxPoint c(w / 2, h / 2);
    const int r = std::min(w, h) / 2;
    const wxColour& grey = s.linesColour;

    dc.SetBackground(wxBrush(s.background, wxBRUSHSTYLE_SOLID));
    dc.Clear();
    // The transparent brush leaves the circles unfilled; only the pen's outline is drawn.
    dc.SetBrush(wxBrush(wxColour(0, 0, 0), wxBRUSHSTYLE_TRANSPARENT));
    dc.SetPen(wxPen(grey, 1, wxPENSTYLE_SOLID));
    dc.DrawCircle(c, r);
    dc.SetPen(wxPen(grey, 1, wxPENSTYLE_DOT));
    // Cut to whole pixels: a radius of 150 gives rings at 112, 75 and 37.
    dc.DrawCircle(c, static_cast<int>(r * 0.75));
    dc.DrawCircle(c, static_cast<int>(r * 0.5));
    dc.DrawCircle(c, static_cast<int>(r * 0.25));
    dc.SetPen(wxPen(grey, 2, wxPENSTYLE_SOLID));
    dc.DrawCircle(c, 10);
    const wxPen dotted(grey, 1, wxPENSTYLE_DOT);
    // This pen also draws the bearing line further down, which sets none of its own.
    dc.SetPen(dotted);
    dc.DrawLine(w / 2, 0, w / 2, h);
    dc.DrawLine(0, h / 2, w, h / 2);

    wxFont font = dc.GetFont();
    if (!font.IsOk())
        font = *wxNORMAL_FONT;
    font.SetPointSize(14);
    dc.SetFont(font);
    if (s.captionColour.IsOk())
        dc.SetTextForeground(s.captionColour);
    dc.DrawText(wxString::Format("%-7.7s %2.2f", "Range", s.rangeNm), 0, 0);
    dc.DrawText(wxString::Format("%-8.8s %2.2f", "Ring ", s.rangeNm * 0.25), 0, 19);
    // Measured after the 14-point font is set, since the captions at the right and bottom edges
    // are placed by these sizes.
    const int cw = dc.GetCharWidth();
    const int ch = dc.GetCharHeight();
    if (s.northUp) {
        dc.DrawText("North Up", w - 11 * cw, 0);
        // The text colour changes only after the mode caption; it then holds for the bearing's
        // label and the targets' names too.
        dc.SetTextForeground(s.lettersColour);
        dc.DrawText("N", w / 2 + 5, 0);
        dc.DrawText("S", w / 2 + 5, h - ch);
        dc.DrawText("W", 5, h / 2 - ch);
        dc.DrawText("E", w - cw - 7, h / 2 - ch);
    } else {
        dc.DrawText("Course Up", w - 11 * cw, 0);
        dc.SetTextForeground(s.lettersColour);
        dc.DrawText(wxString::Format(wxString::FromUTF8("%3.0f\u00B0"), s.ownCourse), w / 2 - 2 * cw, 0);
    }
    if (s.bearingLine) {
        const double a = s.bearingAngle * toRadians;
        // The line runs 20 pixels past the outer ring, while its label sits 20 pixels inside it.
        dc.DrawLine(c.x, c.y, static_cast<int>(c.x + (r + 20) * std::sin(a)),
                    static_cast<int>(c.y - (r + 20) * std::cos(a)));
        const int x = static_cast<int>((c.x + (r - 20) * std::sin(a)) - 1.5 * cw);
        const int y = static_cast<int>(c.y - (r - 20) * std::cos(a));
        // The label shows the true bearing: own course 350 and angle 20 give 370, shown as 10. The
        // remainder keeps a negative sign, so -30 becomes 330 below.
        int v = static_cast<int>((s.northUp ? 0.0 : s.ownCourse) + s.bearingAngle) % 360;
        if (v < 0)
            v += 360;
        dc.DrawText(wxString::Format(wxString::FromUTF8("%3.1d\u00B0"), v), x, y);
    }

    const double heading = s.northUp ? 0.0 : s.ownCourse;
    const wxPoint pivot(icons.triangles[0]->GetWidth() / 2, icons.triangles[0]->GetHeight() / 2);
    // Declared outside the loop because an alert state outside 0 to 2 keeps the value of the
    // target before it; the first such target gets 0.
    int state = 0;
    for (const AisTargetSnapshot& t : s.targets) {
        // Written as a negated test so that a range or bearing that is not a number is skipped as
        // well.
        if (!(t.rangeNm > 0 && t.bearingDeg >= 0))
            continue;
        // Class 3 is exempt from hiding. A speed that is not a number counts as moored.
        if (!s.showMoored && t.targetClass != 3 && !(t.speedKnots > s.mooredMaxSpeed))
            continue;
        if (t.alertState >= 0 && t.alertState < 3)
            state = t.alertState;
        // Targets are drawn somewhat beyond the outer ring, into the corners: at a range of 4 NM,
        // those nearer than 5.6 NM.
        if (!(1.4 * s.rangeNm > t.rangeNm))
            continue;
        // With a 4 NM range and a radius of 400 pixels, a target at 2 NM lies 200 pixels from the
        // centre.
        const double d = t.rangeNm / s.rangeNm * r;
        const double a = (t.bearingDeg - heading) * toRadians;
        const int x = static_cast<int>(c.x + std::sin(a) * d);
        const int y = static_cast<int>(c.y - std::cos(a) * d);
        const double course = (t.courseDeg - heading) * toRadians;
        if (s.showCog && t.speedKnots > 0.2) {
            // The distance made good in cogMinutes: 10 kn for 6 minutes is 1 NM, which is 100
            // pixels at a 4 NM range and a radius of 400.
            const int l = static_cast<int>(s.cogMinutes / 60.0 * t.speedKnots / s.rangeNm * r);
            const int ex = static_cast<int>(x + std::sin(course) * l);
            const int ey = static_cast<int>(y - std::cos(course) * l);
            dc.SetPen(wxPen(s.vectorColours[state], 1, wxPENSTYLE_SOLID));
            dc.DrawLine(x, y, ex, ey);
            if (t.rateOfTurn != 0 && t.rateOfTurn != -128) {
                // A quarter turn to the right of the course for a positive rate, to the left for a
                // negative one.
                const double tick = t.rateOfTurn > 0 ? course + 1.5707963267945 : course - 1.5707963267945;
                dc.DrawLine(ex, ey, static_cast<int>(ex + std::sin(tick) * 10.0),
                            static_cast<int>(ey - std::cos(tick) * 10.0));
            }
        }
        // Rotate turns counter-clockwise for a positive angle, hence the minus sign. The house is
        // never turned.
        const wxBitmap icon = t.targetClass == 3 ? wxBitmap(*icons.house, -1)
                                                 : wxBitmap(icons.triangles[state]->Rotate(-course, pivot, true), -1);
        // Rotation enlarges the image, so it is centred by its own size and not by the pivot.
        dc.DrawBitmap(icon, x - icon.GetWidth() / 2, y - icon.GetHeight() / 2, false);
        wxFont label = dc.GetFont();
        label.SetPointSize(8);
        dc.SetFont(label);
        // A name may fill the whole array without a terminator, so the search for its end is
        // bounded by the array's size.
        const void* const nul = std::memchr(t.nameText, '\0', sizeof t.nameText);
        wxString name = wxString::From8BitData(t.nameText, nul != nullptr ? static_cast<const char*>(nul) - t.nameText
                                                                          : sizeof t.nameText);
        // Strips trailing padding: "ANNA@@ " becomes "ANNA". A name of padding alone ends up
        // empty, which the first test catches before Last is called.
        while (!name.empty() && (name.Last() == '@' || name.Last() == ' '))
            name.RemoveLast();
        // The number stands in for the name, with leading zeros up to seven digits: 12345 becomes
        // 0012345.
        if (name.StartsWith("Unknown"))
            dc.DrawText(wxString::Format("%07d", t.identity), x + 15, y - 5);
        else
            dc.DrawText(name, x + 10, y - 5);
    }
}

} // namespace testing_support
