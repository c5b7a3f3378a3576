// SPDX-License-Identifier: GPL-2.0-or-later
// Builds the !AIVDM sentence that a target's latest report would have arrived in.
#pragma once

#include <string>

#include "target_tracker.h"

namespace AisSentence {

// One single-fragment sentence: type 1 for class A, 18 for class B, 4 for a base station, 21 for an aid to
// navigation; `channel` is 'A' or 'B'.
std::string Encode(const TrackedTarget& target, char channel = 'A');
// The NMEA checksum of the text between '!' and '*', as two upper-case hex digits.
std::string Checksum(const std::string& body);

} // namespace AisSentence
