// SPDX-License-Identifier: GPL-2.0-or-later
// What the main window's status bar says about own ship, the collision alarms and the tracker.
#pragma once

#include <cstddef>
#include <vector>

#include <wx/string.h>

#include "host/ais_target_snapshot.h"
#include "own_ship.h"

namespace TrafficStatus {

// How many targets in alarm are named; the rest are only counted.
inline constexpr std::size_t kNamedAlarms = 3;

// Where own ship is and how it moves, as far as that is known, and how many targets there are.
wxString OwnShipText(const OwnShip& own, std::size_t targetCount);

// The targets in alarm with their CPA and TCPA, the closest in time first, or why no target can alarm; then,
// once the tracker was full, how many targets made room. Empty when there is nothing to say.
wxString AlarmText(const OwnShip& own, const std::vector<AisTargetSnapshot>& targets, std::size_t droppedForRoom);

// A target's AIS name without the '@' and blanks that pad it, as the plug-in's window shows it; may be empty.
wxString UnpaddedName(const AisTargetSnapshot& target);
// The name a target goes by on the status bar: its AIS name without padding, else its MMSI.
wxString TargetName(const AisTargetSnapshot& target);

} // namespace TrafficStatus
