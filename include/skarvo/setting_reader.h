// SPDX-License-Identifier: GPL-2.0-or-later
// Reads single values from the host's configuration store, giving the default for any text that is not one.
#pragma once

#include <wx/confbase.h>
#include <wx/string.h>

// Settings files are edited by hand and copied between machines. Every key is read as text and parsed here, so
// that a value that is not of the key's type, or outside what the key can mean, gives the default silently:
// the toolkit's own typed reads log a warning (a modal box at exit) or wrap numbers too large for the type.
// What the toolkit would read without complaint, and lies within range, is kept exactly.
class SettingReader {
public:
    // Reads from the store's current group.
    explicit SettingReader(wxConfigBase& store);

    // "0" or "1" (surrounding blanks allowed), as the toolkit writes a bool.
    bool Bool(const wxString& key, bool fallback) const;
    // A decimal integer from `lowest` to `highest`.
    int Int(const wxString& key, int fallback, int lowest, int highest) const;
    // A finite number from `lowest` to `highest`, in the C locale or, as older stores have it, the user's.
    double Double(const wxString& key, double fallback, double lowest, double highest) const;

private:
    wxConfigBase& m_store;
};
