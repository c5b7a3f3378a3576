// SPDX-License-Identifier: GPL-2.0-or-later
// gpsd's stream as it arrives in pieces, cut into its lines; a line longer than any report is dropped whole.
#pragma once

#include <cstddef>
#include <string>

class GpsdLineBuffer {
public:
    // As much of a line as libgps itself would hold (twice gpsd's longest report).
    static constexpr std::size_t kLongestLine = 8192;

    explicit GpsdLineBuffer(std::size_t longestLine = kLongestLine) : m_longestLine(longestLine) {}

    void Append(const char* bytes, std::size_t size);
    // The next complete line, without its "\n" or "\r\n"; false while none is complete.
    bool Next(std::string* line);
    // Lines dropped for their length since the last Clear.
    int Dropped() const { return m_dropped; }
    void Clear();

private:
    std::size_t m_longestLine;
    std::string m_pending;
    // Within a line already too long: everything up to its end goes.
    bool m_dropping = false;
    int m_dropped = 0;
};
