// SPDX-License-Identifier: GPL-2.0-or-later
// Target labels laid out by Pango and drawn on cairo, for the GTK build.
#include "label_layout_store.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

#include <cairo.h>
#include <pango/pangocairo.h>

#include <wx/fontutil.h>

namespace {

std::shared_ptr<void> Owned(gpointer object) {
    return std::shared_ptr<void>(object, g_object_unref);
}

std::shared_ptr<void> Owned(cairo_font_options_t* options) {
    return std::shared_ptr<void>(options,
                                 [](void* o) { cairo_font_options_destroy(static_cast<cairo_font_options_t*>(o)); });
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
        // What Pango takes from a cairo context: its transformation and its own and its surface's font options.
        // Told of a context at all, it counts that as a change and lays every kept layout out again, so it is
        // told only when one of them differs.
        Followed now;
        cairo_matrix_t matrix;
        cairo_get_matrix(cr, &matrix);
        static_assert(sizeof matrix == sizeof now.matrix, "a cairo matrix is six doubles");
        std::memcpy(now.matrix, &matrix, sizeof matrix);
        now.options = Owned(cairo_font_options_create());
        now.surfaceOptions = Owned(cairo_font_options_create());
        cairo_get_font_options(cr, static_cast<cairo_font_options_t*>(now.options.get()));
        cairo_surface_get_font_options(cairo_get_target(cr),
                                       static_cast<cairo_font_options_t*>(now.surfaceOptions.get()));
        if (!m_last.options || !std::equal(std::begin(now.matrix), std::end(now.matrix), std::begin(m_last.matrix)) ||
            !cairo_font_options_equal(static_cast<cairo_font_options_t*>(now.options.get()),
                                      static_cast<cairo_font_options_t*>(m_last.options.get())) ||
            !cairo_font_options_equal(static_cast<cairo_font_options_t*>(now.surfaceOptions.get()),
                                      static_cast<cairo_font_options_t*>(m_last.surfaceOptions.get())))
            pango_cairo_update_context(cr, context);
        m_last = std::move(now);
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
