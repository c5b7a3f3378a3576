// SPDX-License-Identifier: GPL-2.0-or-later
// The Harlingen harbour's targets as the stand-in host reported them, read from the committed fixture file.
#pragma once

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/ais_target_snapshot.h"

namespace testing_support {

// The records of bench/harlingen-2014-targets.txt (made by bench/make_harlingen_fixture from the recording), in
// the file's order; empty when the file is missing.
inline std::vector<AisTargetSnapshot> HarlingenTargets(const std::string& path) {
    std::vector<AisTargetSnapshot> fleet;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        AisTargetSnapshot t{};
        std::string name;
        fields >> t.identity >> t.targetClass >> t.alertState >> t.rangeNm >> t.bearingDeg >> t.courseDeg >>
            t.speedKnots >> t.rateOfTurn;
        std::getline(fields >> std::ws, name);
        if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
            name = name.substr(1, name.size() - 2);
        std::strncpy(t.nameText, name.c_str(), sizeof t.nameText - 1);
        fleet.push_back(t);
    }
    return fleet;
}

} // namespace testing_support
