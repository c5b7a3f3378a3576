// SPDX-License-Identifier: GPL-2.0-or-later
// Reading AIS text fields and trimming their fill.
#include "ais_text.h"

#include <cstring>

namespace {

// AIS six-bit text pads unused character positions with '@'.
constexpr char kAisFill = '@';
constexpr char kSpace = ' ';

} // namespace

wxString AisText::Of(const char* field, std::size_t fieldSize) {
    const void* const nul = std::memchr(field, '\0', fieldSize);
    const std::size_t length = nul != nullptr ? static_cast<const char*>(nul) - field : fieldSize;
    return wxString::From8BitData(field, length);
}

void AisText::StripTrailingFill(wxString& text) {
    while (!text.empty() && (text.Last() == kAisFill || text.Last() == kSpace))
        text.RemoveLast();
}
