// SPDX-License-Identifier: GPL-2.0-or-later
// Target label layouts kept from pass to pass: what ends a pass and what empties the store.
#include "label_layout_store.h"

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
    m_last = Followed();
    m_font = wxFont();
    m_fontKey.clear();
}
