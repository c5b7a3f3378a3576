// SPDX-License-Identifier: GPL-2.0-or-later
// Cutting gpsd's stream into lines, bounded.
#include "gpsd_line_buffer.h"

// Nothing is bounded here: the limit is applied in Next, so call that until it returns false after
// each piece.
void GpsdLineBuffer::Append(const char* bytes, std::size_t size) {
    m_pending.append(bytes, size);
}

bool GpsdLineBuffer::Next(std::string* line) {
    for (;;) {
        const std::size_t end = m_pending.find('\n');
        if (m_dropping) {
            if (end == std::string::npos) {
                m_pending.clear();
                return false;
            }
            // The tail goes without counting, as the line was counted when dropping began.
            m_pending.erase(0, end + 1);
            m_dropping = false;
            continue;
        }
        if (end == std::string::npos) {
            // Held until its end arrives, but never beyond the limit.
            if (m_pending.size() > m_longestLine) {
                m_pending.clear();
                m_dropping = true;
                ++m_dropped;
            }
            return false;
        }
        std::size_t length = end;
        if (length > 0 && m_pending[length - 1] == '\r')
            --length;
        // Reached when an overlong line's end is already in the buffer, so dropping mode was not
        // needed.
        if (length > m_longestLine) {
            m_pending.erase(0, end + 1);
            ++m_dropped;
            continue;
        }
        line->assign(m_pending, 0, length);
        m_pending.erase(0, end + 1);
        return true;
    }
}

// Resetting m_dropping matters for a new stream, whose first line would otherwise be discarded as
// the old one's tail.
void GpsdLineBuffer::Clear() {
    m_pending.clear();
    m_dropping = false;
    m_dropped = 0;
}
