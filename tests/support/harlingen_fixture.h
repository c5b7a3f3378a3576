// SPDX-License-Identifier: GPL-2.0-or-later
// The Harlingen harbour's targets as the stand-in host reported them, read from the committed fixture file.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/ais_target_snapshot.h"

namespace testing_support {

// The records of bench/harlingen-2014-targets.txt (made by bench/make_harlingen_fixture from the recording), in
// the file's order; empty when the file is missing or a line cannot be read.
inline std::vector<AisTargetSnapshot> HarlingenTargets(const std::string& path) {
    std::vector<AisTargetSnapshot> fleet;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        AisTargetSnapshot t{};
        // Numbers as text first: a course not available is written "nan", which a stream does not read.
        std::string number[8];
        for (std::string& field : number)
            fields >> field;
        std::string name;
        std::getline(fields >> std::ws, name);
        if (name.size() < 2 || name.front() != '"' || name.back() != '"') {
            std::fprintf(stderr, "%s: cannot read \"%s\"\n", path.c_str(), line.c_str());
            return {};
        }
        name = name.substr(1, name.size() - 2);
        t.identity = static_cast<int>(std::strtol(number[0].c_str(), nullptr, 10));
        t.targetClass = static_cast<int>(std::strtol(number[1].c_str(), nullptr, 10));
        t.alertState = static_cast<int>(std::strtol(number[2].c_str(), nullptr, 10));
        t.rangeNm = std::strtod(number[3].c_str(), nullptr);
        t.bearingDeg = std::strtod(number[4].c_str(), nullptr);
        t.courseDeg = std::strtod(number[5].c_str(), nullptr);
        t.speedKnots = std::strtod(number[6].c_str(), nullptr);
        t.rateOfTurn = static_cast<int>(std::strtol(number[7].c_str(), nullptr, 10));
        std::strncpy(t.nameText, name.c_str(), sizeof t.nameText - 1);
        fleet.push_back(t);
    }
    return fleet;
}

} // namespace testing_support
