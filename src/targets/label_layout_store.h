// SPDX-License-Identifier: GPL-2.0-or-later
// Target labels laid out once in their font and kept from one target pass to the next.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

#include <wx/dc.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

// Laying a label out (itemising and shaping its text) costs far more than drawing it. A label of the same text in
// the same font is drawn from the layout the pass before made; the layouts follow the cairo context's font options
// and transformation, and are laid out again when those change. What a pass did not use is dropped when it
// ends, and no more than kMaxKept are kept: a pass of more lays the rest out each time.
class LabelLayoutStore {
public:
    static constexpr std::size_t kMaxKept = 4096;

    // Draws `label` (one line) at x, y on the cairo context `cairo` (a cairo_t) in its current source, in `font`;
    // GTK only, as the other ports draw labels with the DC.
    void Show(void* cairo, const wxFont& font, const wxString& label, double x, double y);
    // The size of `label` in `font` as `dc` measures it. Kept like the layouts, by text, while the font and the
    // kind and content scale of the DC stay the same, so that labels kept clear are not measured again each pass.
    wxSize Extent(const wxDC& dc, const wxFont& font, const wxString& label);
    // The cairo context drawn on next is another, perhaps at the same address as the one before.
    void NewContext() { m_followed = nullptr; }
    // Ends a pass: drops every layout it did not draw.
    void EndPass();
    void Clear();

    std::size_t Count() const { return m_layouts.size(); }
    // The sizes kept.
    std::size_t Extents() const { return m_extents.size(); }

private:
    struct Kept {
        std::shared_ptr<void> layout; // a PangoLayout
        unsigned pass = 0;
    };
    // What the shared context last followed of a cairo context.
    struct Followed {
        double matrix[6] = {};                         // a cairo_matrix_t
        std::shared_ptr<void> options, surfaceOptions; // cairo_font_options_t
    };
    void UseFont(const wxFont& font);

    // The PangoContext the layouts share, and the cairo context it last followed.
    std::shared_ptr<void> m_context;
    void* m_followed = nullptr;
    Followed m_last;
    wxFont m_font;
    wxString m_fontKey;
    // By the label's UTF-8 text.
    std::unordered_map<std::string, Kept> m_layouts;
    std::shared_ptr<void> m_spare;
    unsigned m_pass = 0;

    struct KeptExtent {
        wxSize size;
        unsigned pass = 0;
    };
    // What the kept sizes were measured with.
    struct Measured {
        wxFont font;
        wxString fontKey;
        const wxClassInfo* dc = nullptr;
        double scale = 0.0;
    };
    Measured m_measured;
    std::unordered_map<std::string, KeptExtent> m_extents;
};
