// SPDX-License-Identifier: GPL-2.0-or-later
// skarvo-host as a child process, its report and its pictures.
#include "support/host_run.h"

#include <cstdlib>
#include <sstream>

namespace testing_support {

ChildResult RunHost(const std::vector<std::string>& args, double timeoutSeconds, const std::string& workingDirectory) {
    return RunChild(SKARVO_HOST_EXECUTABLE, args, timeoutSeconds, workingDirectory);
}

ChildResult RunHostWithoutDisplay(const std::vector<std::string>& args) {
    return RunChild(SKARVO_HOST_EXECUTABLE, args, kHostTimeLimitSeconds, std::string(), {"DISPLAY", "WAYLAND_DISPLAY"});
}

// The pointer refers into the report's own map, so it must not outlive the report; null means no
// line began with this key.
const std::vector<std::string>* HostReport::First(const std::string& key) const {
    const auto it = lines.find(key);
    return it == lines.end() ? nullptr : &it->second;
}

std::vector<std::vector<std::string>> HostReport::All(const std::string& key) const {
    std::vector<std::vector<std::string>> all;
    // A multimap keeps equal keys in insertion order, so the lines come back in the order the
    // report held them; an unknown key gives an empty range and an empty result.
    const auto range = lines.equal_range(key);
    for (auto it = range.first; it != range.second; ++it)
        all.push_back(it->second);
    return all;
}

HostReport ReadReport(const std::string& path) {
    HostReport report;
    std::istringstream text(ReadFile(path));
    std::string line;
    while (std::getline(text, line)) {
        // Splitting at white space turns "a 1 2" into key "a" with words "1" and "2". A key
        // standing alone is stored with no words, and a blank line leaves the key empty and is
        // dropped.
        std::istringstream words(line);
        std::string key, word;
        words >> key;
        std::vector<std::string> rest;
        while (words >> word)
            rest.push_back(word);
        if (!key.empty())
            report.lines.emplace(key, rest);
    }
    return report;
}

bool HasColourNear(const wxImage& image, int x, int y, int radius, unsigned char r, unsigned char g, unsigned char b,
                   int tolerance) {
    // The search covers a square, not a disc: radius 0 tests one pixel, radius 2 tests 25. Pixels
    // off the image are skipped, because wxImage's getters need coordinates inside it.
    for (int py = y - radius; py <= y + radius; ++py) {
        for (int px = x - radius; px <= x + radius; ++px) {
            if (px < 0 || py < 0 || px >= image.GetWidth() || py >= image.GetHeight())
                continue;
            if (std::abs(image.GetRed(px, py) - r) <= tolerance && std::abs(image.GetGreen(px, py) - g) <= tolerance &&
                std::abs(image.GetBlue(px, py) - b) <= tolerance)
                return true;
        }
    }
    return false;
}

} // namespace testing_support
