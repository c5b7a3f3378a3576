// SPDX-License-Identifier: GPL-2.0-or-later
// Turning target pictures into the graphics context's bitmaps once, and keeping them for the next pass.
#include "turned_icon_store.h"

#include <cstring>
#include <utility>

#include "target_backend.h"
#include "turned_image.h"

namespace {

// Makes each bitmap on first request and keeps it for later ones. Get stamps what it returns with
// the current pass; EndPass drops the entries without that stamp and starts the next pass, so a
// picture survives only while each pass asks for it. The byte total follows the kept entries.
constexpr std::size_t kBytesPerPixel = 4;

} // namespace

const TurnedIconStore::Icon& TurnedIconStore::Get(wxGraphicsContext& gc, const wxImage& image, const wxImage* doubled,
                                                  bool turn, double angle, const wxPoint& pivot) {
    std::uint64_t bits = 0;
    // The angle's exact bits are the key, so nearby angles get separate entries; an unturned
    // picture uses 0 whatever the angle.
    if (turn)
        std::memcpy(&bits, &angle, sizeof bits);
    // Pictures are told apart by address, not content, so the store must be cleared before other
    // pictures can take those addresses.
    const Key key(&image, doubled, turn, bits);
    const auto found = m_icons.find(key);
    if (found != m_icons.end()) {
        found->second.pass = m_pass;
        return found->second.icon;
    }
    const wxSize size = turn ? TurnedSize(image, angle, pivot) : image.GetSize();
    Icon icon;
    icon.width = size.GetWidth();
    icon.height = size.GetHeight();
    wxSize kept = size;
    if (doubled != nullptr) {
        const wxPoint centre(doubled->GetWidth() / 2, doubled->GetHeight() / 2);
        const wxSize big = turn ? TurnedSize(*doubled, angle, centre) : doubled->GetSize();
        icon.bitmap = TargetBackend::Bitmap(gc, *doubled, turn, angle, centre);
        // The turned picture's centre pixel lands on the target's device pixel.
        const int pivotX = big.GetWidth() / 2;
        const int pivotY = big.GetHeight() / 2;
        // Offsets and shown size are half the double-size pixels: 49 wide gives a pivot of 24,
        // left -12.0 and shown width 24.5.
        icon.left = -pivotX / 2.0;
        icon.top = -pivotY / 2.0;
        icon.shownWidth = big.GetWidth() / 2.0;
        icon.shownHeight = big.GetHeight() / 2.0;
        kept = big;
    } else {
        icon.bitmap = TargetBackend::Bitmap(gc, image, turn, angle, pivot);
    }
    // When full, the icon goes into the single spare, which the next such call overwrites, so its
    // reference is short-lived.
    if (m_icons.size() >= kMaxKept) {
        m_spare = std::move(icon);
        return m_spare;
    }
    Kept& entry = m_icons[key];
    entry.icon = std::move(icon);
    entry.pass = m_pass;
    entry.bytes =
        kBytesPerPixel * static_cast<std::size_t>(kept.GetWidth()) * static_cast<std::size_t>(kept.GetHeight());
    m_bytes += entry.bytes;
    return entry.icon;
}

void TurnedIconStore::EndPass() {
    for (auto it = m_icons.begin(); it != m_icons.end();) {
        if (it->second.pass == m_pass) {
            ++it;
            continue;
        }
        m_bytes -= it->second.bytes;
        it = m_icons.erase(it);
    }
    ++m_pass;
    m_spare = Icon();
}

void TurnedIconStore::Clear() {
    m_icons.clear();
    m_spare = Icon();
    m_bytes = 0;
}
