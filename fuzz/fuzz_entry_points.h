// SPDX-License-Identifier: GPL-2.0-or-later
// libFuzzer's entry points, which every fuzz target defines and the corpus replay program calls too.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
