// SPDX-License-Identifier: GPL-2.0-or-later
// The wait of a test that starts a replay itself, until the replay's gpsd serves the recording.
#pragma once

#include <string>

class GpsfakeReplay;

namespace testing_support {

// Waits until the gpsd of `replay`, on `port`, lists the recording's device: gpsfake is past its start then, and
// clients that connect get the recording. A gpsfake that could not reach its gpsd begins again meanwhile, as it
// does in the host. False, with `why` set, when the replay ends first or `limitSeconds` pass.
bool WaitUntilReplaying(GpsfakeReplay& replay, int port, double limitSeconds, std::string* why);

} // namespace testing_support
