// SPDX-License-Identifier: GPL-2.0-or-later
// Whatever the toolkit logs or asserts, said in one line on stderr instead of in a modal box.
#pragma once

#include <functional>

#include <wx/log.h>

// Scripted runs have nobody to close a box, and on the desktop a box at exit keeps the process alive after its
// windows have gone. Installed for the whole run, for the host's and the plug-in's messages alike.
class OneLineLog : public wxLog {
public:
    // Makes a new OneLineLog the active log target and routes toolkit assertions to it.
    static void Install();
    // On the desktop the messages are also shown to the user, through `echo` (called on the main thread only);
    // an empty function stops that.
    static void SetEcho(std::function<void(const wxString&)> echo);

    // Says one message: "skarvo-host: " and the text, on one line.
    static void Say(const wxString& text);

protected:
    void DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo& info) override;
};
