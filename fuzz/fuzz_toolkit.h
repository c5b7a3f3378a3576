// SPDX-License-Identifier: GPL-2.0-or-later
// What the fuzz targets of the plug-in share: the toolkit started once under a display, a hidden parent, the
// host's services, and byte reading.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include <wx/frame.h>

#include "fuzz_entry_points.h"
#include "host/ais_target_snapshot.h"
#include "stand_in_services.h"

namespace fuzz_support {

// Starts the toolkit (a display is needed: run under xvfb-run), with the PNG handler, an active event loop and
// a hidden frame standing in for the host's chart window. Toolkit assertions and log messages abort, so that a
// fuzzer reports them as findings.
void StartToolkit(int* argc, char*** argv);

wxFrame* ParentFrame();

// The stand-in host's services, installed by StartToolkit with the parent frame as chart window and Targets()
// as the host's target list; ResetServices replaces them with fresh ones (no tools, no store, no targets).
StandInServices& Services();
void ResetServices();
std::vector<AisTargetSnapshot>& Targets();

// Runs pending events and idle handlers until nothing is left (bounded); aborts when a library of the toolkit has
// printed an error of its own on stderr since the last call.
void PumpEvents();

// Hands out the input's bytes front to back; past the end every value is zero.
class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    bool Empty() const { return m_position >= m_size; }
    std::size_t Remaining() const { return Empty() ? 0 : m_size - m_position; }

    template <typename T> T Take() {
        T value{};
        auto* const bytes = reinterpret_cast<unsigned char*>(&value);
        for (std::size_t i = 0; i < sizeof value && m_position < m_size; ++i)
            bytes[i] = m_data[m_position++];
        return value;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_position = 0;
};

} // namespace fuzz_support
