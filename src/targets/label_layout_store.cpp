// SPDX-License-Identifier: GPL-2.0-or-later
// Drawing target labels from Pango layouts kept by text and font.
#include "label_layout_store.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <wx/fontutil.h>

namespace {

std::shared_ptr<void> Owned(gpointer object) {
    return std::shared_ptr<void>(object, g_object_unref);
}

} // namespace

void LabelLayoutStore::UseFont(const wxFont& font) {
    // The same font object again needs no comparison of its description.
    if (m_font.IsOk() && font.GetRefData() == m_font.GetRefData())
        return;
    wxString key = font.GetNativeFontInfoDesc();
    key << (font.GetUnderlined() ? "|u" : "") << (font.GetStrikethrough() ? "|s" : "");
    m_font = font;
    if (key == m_fontKey)
        return;
    m_fontKey = key;
    m_layouts.clear();
}

void LabelLayoutStore::Show(void* cairo, const wxFont& font, const wxString& label, double x, double y) {
    auto* const cr = static_cast<cairo_t*>(cairo);
    if (!m_context)
        m_context = Owned(pango_font_map_create_context(pango_cairo_font_map_get_default()));
    auto* const context = static_cast<PangoContext*>(m_context.get());
    if (cr != m_followed) {
        // Lays the kept layouts out again only where the font options or the transformation differ.
        pango_cairo_update_context(cr, context);
        m_followed = cr;
    }
    UseFont(font);
    const wxScopedCharBuffer text = label.utf8_str();
    std::string key(text.data(), text.length());
    PangoLayout* layout = nullptr;
    const auto found = m_layouts.find(key);
    if (found != m_layouts.end()) {
        found->second.pass = m_pass;
        layout = static_cast<PangoLayout*>(found->second.layout.get());
    } else {
        std::shared_ptr<void> made = Owned(pango_layout_new(context));
        layout = static_cast<PangoLayout*>(made.get());
        pango_layout_set_font_description(layout, m_font.GetNativeFontInfo()->description);
        m_font.GTKSetPangoAttrs(layout);
        pango_layout_set_text(layout, text.data(), static_cast<int>(text.length()));
        if (m_layouts.size() < kMaxKept)
            m_layouts.emplace(std::move(key), Kept{std::move(made), m_pass});
        else
            m_spare = std::move(made);
    }
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout);
}

void LabelLayoutStore::EndPass() {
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
    m_spare.reset();
    m_context.reset();
    m_followed = nullptr;
    m_font = wxFont();
    m_fontKey.clear();
}
