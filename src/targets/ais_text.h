// SPDX-License-Identifier: GPL-2.0-or-later
// The text fields of the host's AIS target records as strings.
#pragma once

#include <cstddef>

#include <wx/string.h>

struct AisText {
    // A field's bytes up to the first NUL, each byte the character of the same code; a text filling the whole
    // field has no NUL and ends with the field.
    static wxString Of(const char* field, std::size_t fieldSize);
    // Removes trailing AIS fill ('@') and spaces, in place.
    static void StripTrailingFill(wxString& text);
};
