// SPDX-License-Identifier: GPL-2.0-or-later
// The host's colour schemes in one table: their names on the command line and in reports, their View menu
// items, and the value plug-ins and the settings file get.
#pragma once

#include <array>

#include <wx/defs.h>
#include <wx/string.h>

#include "host/plugin_records.h"

namespace ColourSchemes {

struct Entry {
    PI_ColorScheme scheme;
    const char* name;      // as on the command line and in reports
    int menuId;            // the View menu's radio item
    const char* menuLabel; // untranslated
};

// The View menu's items take the identifiers from here to kLastMenuId, one per scheme in table order.
constexpr int kFirstMenuId = wxID_HIGHEST + 100;
constexpr int kLastMenuId = kFirstMenuId + 2;

// Day, dusk and night, in menu order.
const std::array<Entry, 3>& All();

// Null when nothing matches.
const Entry* ByName(const wxString& name);
const Entry* ByMenuId(int id);
// The entry of a stored or passed scheme value; null for one outside the table.
const Entry* ByValue(long value);
// The entry of a scheme; day for any scheme outside the table.
const Entry& Of(PI_ColorScheme scheme);

} // namespace ColourSchemes
