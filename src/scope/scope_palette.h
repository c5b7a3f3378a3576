// SPDX-License-Identifier: GPL-2.0-or-later
// Every colour the radar scope, its targets and own ship's marks draw with, by name, for one colour scheme.
#pragma once

#include <array>
#include <optional>

#include <wx/colour.h>

#include "host/ais_target_snapshot.h"
#include "host/plugin_records.h"
#include "scheme_contrast.h"
#include "scope_text_colours.h"

// Worked out once when the scheme changes; the painters are handed its colours. The fixed colours (the day's
// own) are functions rather than shared objects, so that tables built while the library loads never read one
// before it is built.
class ScopePalette {
public:
    // The scope's grey: rings, cross, letters and labels, and the targets the host has lost, which fade into the
    // picture's furniture.
    static wxColour Grey();
    static wxColour Black();
    static wxColour White();
    // The day's colour of a target's vector and triangle fill by alert state: green, red, the scope's grey.
    static wxColour DayTarget(int state);

    // The day's palette, on the scope background the host gives (invalid: the DC's own).
    ScopePalette();
    // The scheme's palette on `background`. Dusk and night move the lines and symbols to stand out from it,
    // never brighter than the host's dialog text `hostText`; every other scheme is the day's. With `strongDay`,
    // the day's letters and labels are moved along their hue to be legible as small text on `background`, and
    // its lines and symbols to stand out as a dimmed scheme's do; dusk and night are the same either way.
    ScopePalette(PI_ColorScheme scheme, const wxColour& background, const wxColour& hostText, bool strongDay = false);

    // The rings, the cross, own ship and the bearing line.
    const wxColour& Lines() const { return m_lines; }
    // The captions and the compass letters, course and bearing labels and target names.
    const ScopeTextColours& Text() const { return m_text; }
    // Own ship's heading line and course vector: a hue of its own beside the targets' green, red and grey.
    const wxColour& OwnShip() const { return m_ownShip; }
    // The closest approaches and the selected target's brackets and box: magenta, a hue neither the targets nor
    // own ship are drawn in, as radar sets keep their own marks apart from the echoes.
    const wxColour& Marks() const { return m_marks; }
    // The safe-distance ring and its label: a brown orange no target, mark or own ship is drawn in.
    const wxColour& SafeDistance() const { return m_safeDistance; }
    // A target's course vector and turn tick by alert state (0 to 2).
    const wxColour& TargetVector(int state) const { return m_targetVectors[state]; }
    // How a dimmed scheme moves a colour, for the target pictures; none by day.
    const std::optional<SchemeContrast>& Contrast() const { return m_contrast; }

private:
    wxColour m_lines;
    ScopeTextColours m_text;
    wxColour m_ownShip;
    wxColour m_marks;
    wxColour m_safeDistance;
    std::array<wxColour, kAlertStateCount> m_targetVectors;
    std::optional<SchemeContrast> m_contrast;
};
