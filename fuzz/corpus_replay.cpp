// SPDX-License-Identifier: GPL-2.0-or-later
// A fuzz target as a plain program: feeds every file of the given folders (or the given files) to the target once.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_entry_points.h"

namespace {

// Separate exit statuses let a calling script tell wrong usage, no input and an unreadable file
// apart.
constexpr int kUsageStatus = 2;
constexpr int kNoInputStatus = 3;
constexpr int kUnreadableStatus = 4;

} // namespace

// Collects all paths before running any, so a mistyped argument stops the program before the
// target has seen an input.
int main(int argc, char** argv) {
    if (argc < 2 || std::string(argv[1]) == "--help") {
        std::printf("usage: %s FOLDER|FILE...\nRuns every saved input once through the fuzz target.\n", argv[0]);
        return argc < 2 ? kUsageStatus : 0;
    }
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path path(argv[i]);
        if (std::filesystem::is_directory(path)) {
            // Only files directly in the folder are taken; subfolders are not entered.
            for (const auto& entry : std::filesystem::directory_iterator(path))
                if (entry.is_regular_file())
                    inputs.push_back(entry.path());
        } else if (std::filesystem::is_regular_file(path)) {
            inputs.push_back(path);
        } else {
            std::fprintf(stderr, "%s: no such file or folder\n", argv[i]);
            return kNoInputStatus;
        }
    }
    if (inputs.empty()) {
        std::fprintf(stderr, "no inputs in the given folders\n");
        return kNoInputStatus;
    }
    // Directory iteration has no specified order; sorting makes runs over the same files
    // repeatable.
    std::sort(inputs.begin(), inputs.end());
    // Called once before the first input, as libFuzzer does.
    LLVMFuzzerInitialize(&argc, &argv);
    for (const auto& input : inputs) {
        std::ifstream file(input, std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "%s: cannot read\n", input.c_str());
            return kUnreadableStatus;
        }
        const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // Printed before the call, so that if the target aborts, the last name shown is the input
        // that caused it.
        std::fprintf(stderr, "%s (%zu bytes)\n", input.c_str(), bytes.size());
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    // Reached only when the target has returned from every input.
    std::printf("%zu inputs replayed\n", inputs.size());
    return 0;
}
