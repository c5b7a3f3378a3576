// SPDX-License-Identifier: GPL-2.0-or-later
// What every test binary shares: a real wx application under Xvfb, a hidden parent frame, event pumping and a
// fresh recorded host with a real configuration file.
#pragma once

#include <functional>
#include <memory>

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/string.h>

#include "support/service_recorder.h"

namespace testing_support {

// A hidden top-level frame that parents the windows under test, standing in for the host's chart window.
wxFrame* ParentFrame();

// Runs pending events and idle handlers until nothing is left (bounded), so deferred work happens.
void PumpEvents();

// Has the toolkit paint at once whatever of `window` and its children is waiting for a repaint, after the events
// already queued: a repaint asked for before this call has arrived when it returns.
void FlushRepaints(wxWindow* window);

// Pumps events until the condition holds or the timeout passes; returns the condition's last value.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 5000);

// A wxFileConfig on a private temporary file, removed when the object goes.
class TempConfig {
public:
    TempConfig();
    ~TempConfig();
    wxFileConfig& Config() { return *m_config; }
    const wxString& Path() const { return m_path; }
    // Writes the configuration to disk and reads it back into a new object, as a restart would.
    void Reload();

private:
    wxString m_path;
    std::unique_ptr<wxFileConfig> m_config;
};

// The recorder that answers the plug-in's service calls in every test binary, installed before the first test.
ServiceRecorder& Recorder();

// Resets the recorded host before each test and hands it the parent frame and a fresh configuration file.
class HostTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    ServiceRecorder& Host() { return Recorder(); }
    TempConfig m_store;
};

} // namespace testing_support
