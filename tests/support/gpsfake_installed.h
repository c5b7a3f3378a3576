// SPDX-License-Identifier: GPL-2.0-or-later
// Whether gpsfake, through which the replay tests feed their recordings, and the gpsd it starts can be run here.
#pragma once

#include <cstdlib>

namespace testing_support {

// ./x installs it with the rest of what the suite needs, so its absence fails a test rather than skipping it.
inline bool GpsfakeInstalled() {
    return std::system("command -v gpsfake >/dev/null 2>&1 && { command -v gpsd || test -x /usr/sbin/gpsd; } "
                       ">/dev/null 2>&1") == 0;
}

inline constexpr const char* kNoGpsfake =
    "gpsfake or gpsd is not installed (Debian packages gpsd-clients and gpsd; ./x installs both)";

} // namespace testing_support
