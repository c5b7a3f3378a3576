// SPDX-License-Identifier: GPL-2.0-or-later
// The table of the host's colour schemes and its look-ups.
#include "colour_schemes.h"

#include <wx/intl.h>

namespace ColourSchemes {

namespace {

const std::array<Entry, 3> kSchemes = {{
    // TRANSLATORS: colour schemes of the chart plotter, for daylight, dusk and night.
    {PI_GLOBAL_COLOR_SCHEME_DAY, "day", kFirstMenuId, wxTRANSLATE("&Day colours")},
    {PI_GLOBAL_COLOR_SCHEME_DUSK, "dusk", kFirstMenuId + 1, wxTRANSLATE("D&usk colours")},
    {PI_GLOBAL_COLOR_SCHEME_NIGHT, "night", kFirstMenuId + 2, wxTRANSLATE("&Night colours")},
}};
static_assert(kFirstMenuId + static_cast<int>(kSchemes.size()) - 1 == kLastMenuId, "one menu item per scheme");

} // namespace

const std::array<Entry, 3>& All() {
    return kSchemes;
}

const Entry* ByName(const wxString& name) {
    for (const Entry& entry : kSchemes)
        if (name == entry.name)
            return &entry;
    return nullptr;
}

const Entry* ByMenuId(int id) {
    for (const Entry& entry : kSchemes)
        if (id == entry.menuId)
            return &entry;
    return nullptr;
}

const Entry* ByValue(long value) {
    for (const Entry& entry : kSchemes)
        if (value == entry.scheme)
            return &entry;
    return nullptr;
}

const Entry& Of(PI_ColorScheme scheme) {
    const Entry* const entry = ByValue(scheme);
    return entry != nullptr ? *entry : kSchemes[0];
}

} // namespace ColourSchemes
