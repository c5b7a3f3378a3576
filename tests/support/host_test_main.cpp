// SPDX-License-Identifier: GPL-2.0-or-later
// The main of the host application's tests: wx's base library initialised, no windows of its own.
#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/init.h>

#include "support/suite_status.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    wxInitializer initializer;
    if (!initializer.IsOk())
        return 1;
    wxImage::AddHandler(new wxPNGHandler);
    return testing_support::SuiteStatus(RUN_ALL_TESTS());
}
