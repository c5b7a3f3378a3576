// SPDX-License-Identifier: GPL-2.0-or-later
// Parses stored text into bools, ints and doubles within a range, falling back to the key's default.
#include "skarvo/setting_reader.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {

// The key's text with surrounding blanks removed; false when the key is absent.
bool ReadText(const wxConfigBase& store, const wxString& key, wxString* text) {
    if (!store.Read(key, text))
        return false;
    text->Trim(true).Trim(false);
    return true;
}

// A whole decimal number that fits a long long; false for anything else, an empty text included.
bool ParseInteger(const wxString& text, long long* value) {
    // A number is plain ASCII; anything else is no number, and some characters a store may hold (beyond
    // U+10FFFF) could not even be converted to UTF-8 without an assertion.
    for (const wxUniChar c : text)
        if (!c.IsAscii())
            return false;
    const wxScopedCharBuffer bytes = text.utf8_str();
    const char* const begin = bytes.data();
    if (*begin == '\0')
        return false;
    char* end = nullptr;
    errno = 0;
    const long long parsed = std::strtoll(begin, &end, 10);
    if (errno == ERANGE || end == begin || *end != '\0')
        return false;
    *value = parsed;
    return true;
}

} // namespace

SettingReader::SettingReader(wxConfigBase& store) : m_store(store) {}

bool SettingReader::Bool(const wxString& key, bool fallback) const {
    wxString text;
    long long value = 0;
    if (!ReadText(m_store, key, &text) || !ParseInteger(text, &value) || (value != 0 && value != 1))
        return fallback;
    return value == 1;
}

int SettingReader::Int(const wxString& key, int fallback, int lowest, int highest) const {
    wxString text;
    long long value = 0;
    if (!ReadText(m_store, key, &text) || !ParseInteger(text, &value) || value < lowest || value > highest)
        return fallback;
    return static_cast<int>(value);
}

double SettingReader::Double(const wxString& key, double fallback, double lowest, double highest) const {
    wxString text;
    double value = 0.0;
    if (!ReadText(m_store, key, &text) || text.empty() || !(text.ToCDouble(&value) || text.ToDouble(&value)))
        return fallback;
    // Written so that a value that is not a number fails.
    if (!std::isfinite(value) || !(value >= lowest && value <= highest))
        return fallback;
    return value;
}
