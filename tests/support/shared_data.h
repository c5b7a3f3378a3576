// SPDX-License-Identifier: GPL-2.0-or-later
// Where the shared recordings are, and whether their absence skips a test or fails it.
#pragma once

#include <string>

namespace testing_support {

// The build says whether the shared data must be there (CI); elsewhere it is an optional input.
constexpr bool kSharedDataRequired = SKARVO_SHARED_DATA_REQUIRED;

// The path of a file in the shared data folder, e.g. "ais/harlingen-2014.nmea".
inline std::string SharedDataFile(const std::string& relative) {
    return std::string(SKARVO_SHARED_DATA) + "/" + relative;
}

} // namespace testing_support
