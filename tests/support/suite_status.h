// SPDX-License-Identifier: GPL-2.0-or-later
// The exit status of a test binary, telling ctest a run in which some test skipped from one that passed whole.
#pragma once

#include <gtest/gtest.h>

namespace testing_support {

// RUN_ALL_TESTS's result, except that a run without failures in which some test skipped gives the status that
// ctest takes for "skipped" (SKIP_RETURN_CODE of every test).
inline int SuiteStatus(int runResult) {
    if (runResult == 0 && ::testing::UnitTest::GetInstance()->skipped_test_count() > 0)
        return SKARVO_SKIP_STATUS;
    return runResult;
}

} // namespace testing_support
