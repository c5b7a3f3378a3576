// SPDX-License-Identifier: GPL-2.0-or-later
// Target label layouts kept from pass to pass: what ends a pass and what empties the store.
#include "label_layout_store.h"

#include <utility>

wxSize LabelLayoutStore::Extent(const wxDC& dc, const wxFont& font, const wxString& label) {
    const wxClassInfo* const kind = dc.GetClassInfo();
    const double scale = dc.GetContentScaleFactor();
    if (kind != m_measured.dc || scale != m_measured.scale) {
        m_extents.clear();
        m_measured.dc = kind;
        m_measured.scale = scale;
    }
    // The same font object again needs no comparison of its description.
    if (!m_measured.font.IsOk() || font.GetRefData() != m_measured.font.GetRefData()) {
        wxString key = font.GetNativeFontInfoDesc();
        key << (font.GetUnderlined() ? "|u" : "") << (font.GetStrikethrough() ? "|s" : "");
        m_measured.font = font;
        if (key != m_measured.fontKey) {
            m_extents.clear();
            m_measured.fontKey = key;
        }
    }
    const wxScopedCharBuffer text = label.utf8_str();
    std::string key(text.data(), text.length());
    const auto found = m_extents.find(key);
    if (found != m_extents.end()) {
        found->second.pass = m_pass;
        return found->second.size;
    }
    wxCoord width = 0;
    wxCoord height = 0;
    dc.GetTextExtent(label, &width, &height, nullptr, nullptr, &font);
    const wxSize size(width, height);
    if (m_extents.size() < kMaxKept)
        m_extents.emplace(std::move(key), KeptExtent{size, m_pass});
    return size;
}

void LabelLayoutStore::EndPass() {
    for (auto it = m_extents.begin(); it != m_extents.end();) {
        if (it->second.pass == m_pass)
            ++it;
        else
            it = m_extents.erase(it);
    }
    for (auto it = m_layouts.begin(); it != m_layouts.end();) {
        if (it->second.pass == m_pass)
            ++it;
        else
            it = m_layouts.erase(it);
    }
    ++m_pass;
    m_spare.reset();
    // The next pass draws on a context of its own, perhaps at the same address.
    m_followed = nullptr;
}

void LabelLayoutStore::Clear() {
    m_layouts.clear();
    m_extents.clear();
    m_measured = Measured();
    m_spare.reset();
    m_context.reset();
    m_followed = nullptr;
    m_last = Followed();
    m_font = wxFont();
    m_fontKey.clear();
}
