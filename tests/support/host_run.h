// SPDX-License-Identifier: GPL-2.0-or-later
// Running the built skarvo-host for tests, and reading what it wrote: its report and its pictures.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <wx/image.h>

#include "support/child_process.h"

namespace testing_support {

// Generous: under the sanitizers a GUI start costs seconds.
constexpr double kHostTimeLimitSeconds = 120.0;

// Runs skarvo-host with `args`; adds nothing, so a test always passes its own --config.
ChildResult RunHost(const std::vector<std::string>& args, double timeoutSeconds = kHostTimeLimitSeconds,
                    const std::string& workingDirectory = std::string());
// The same with no display to reach: DISPLAY and WAYLAND_DISPLAY unset.
ChildResult RunHostWithoutDisplay(const std::vector<std::string>& args);

// The report of --report: its lines by their first word, each line's remaining words in order.
struct HostReport {
    std::multimap<std::string, std::vector<std::string>> lines;
    const std::vector<std::string>* First(const std::string& key) const;
    std::vector<std::vector<std::string>> All(const std::string& key) const;
};
HostReport ReadReport(const std::string& path);

// True when some pixel of `image` within `radius` of (x, y) has this colour (each channel within `tolerance`).
bool HasColourNear(const wxImage& image, int x, int y, int radius, unsigned char r, unsigned char g, unsigned char b,
                   int tolerance = 0);

} // namespace testing_support
