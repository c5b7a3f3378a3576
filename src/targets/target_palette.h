// SPDX-License-Identifier: GPL-2.0-or-later
// The colours and pictures the targets are drawn with in a dimmed scheme: the day's, moved to stand out.
#pragma once

#include <wx/colour.h>
#include <wx/image.h>

#include "host/ais_target_snapshot.h"
#include "scope/scope_palette.h"

// The day draws from the shared tables themselves; a palette is made only for dusk and night.
class TargetPalette {
public:
    // The vector colours of `palette`, and the triangles' fills moved by its contrast; the house's lines too, as
    // they show at their own opacity. Outlines and shapes stay as they are.
    explicit TargetPalette(const ScopePalette& palette);

    const wxColour& Vector(int state) const { return m_vectors[state]; }
    const wxImage& Icon(int state) const { return m_icons[state]; }
    const wxImage& House() const { return m_house; }
    // The double-size pictures, moved alike; null where there is none.
    const wxImage* Icon2x(int state) const { return m_icons2x[state].IsOk() ? &m_icons2x[state] : nullptr; }
    const wxImage* House2x() const { return m_house2x.IsOk() ? &m_house2x : nullptr; }

    // The same of `palette`, or of the day's shared tables where it is null.
    static const wxColour& VectorOf(const TargetPalette* palette, int state);
    static const wxImage& IconOf(const TargetPalette* palette, int state);
    static const wxImage& HouseOf(const TargetPalette* palette);
    static const wxImage* Icon2xOf(const TargetPalette* palette, int state);
    static const wxImage* House2xOf(const TargetPalette* palette);

private:
    wxColour m_vectors[kAlertStateCount];
    wxImage m_icons[kAlertStateCount];
    wxImage m_house;
    wxImage m_icons2x[kAlertStateCount];
    wxImage m_house2x;
};
