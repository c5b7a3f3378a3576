// SPDX-License-Identifier: GPL-2.0-or-later
// Writes toolkit log messages and assertions as single lines on stderr, and echoes them on the desktop.
#include "one_line_log.h"

#include <cstdio>
#include <utility>

#include <wx/thread.h>

namespace {

std::function<void(const wxString&)>& Echo() {
    static std::function<void(const wxString&)> echo;
    return echo;
}

// An assertion is a fault worth knowing of, but no reason to stop and ask: the run goes on.
void SayAssertion(const wxString& file, int line, const wxString& function, const wxString& condition,
                  const wxString& message) {
    wxString text = wxString::Format("assertion \"%s\" failed in %s (%s:%d)", condition, function, file, line);
    if (!message.empty())
        text += ": " + message;
    OneLineLog::Say(text);
}

} // namespace

void OneLineLog::Install() {
    wxLog::DisableTimestamp();
    delete wxLog::SetActiveTarget(new OneLineLog);
    wxSetAssertHandler(SayAssertion);
}

void OneLineLog::SetEcho(std::function<void(const wxString&)> echo) {
    Echo() = std::move(echo);
}

void OneLineLog::Say(const wxString& text) {
    wxString line = text;
    line.Replace("\r", " ");
    line.Replace("\n", " ");
    // A character no encoding has would make the conversion below assert in turn.
    for (wxUniCharRef c : line)
        if (c.GetValue() > 0x10FFFF || (c.GetValue() >= 0xD800 && c.GetValue() <= 0xDFFF))
            c = wxUniChar(0xFFFD);
    std::fprintf(stderr, "skarvo-host: %s\n", static_cast<const char*>(line.utf8_str()));
    std::fflush(stderr);
    if (Echo() && wxThread::IsMain())
        Echo()(line);
}

void OneLineLog::DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo&) {
    // Status messages belong to the status bar, and the chattier levels to developers who ask for them.
    if (level == wxLOG_Status || level > wxLOG_Info || (level == wxLOG_Info && !wxLog::GetVerbose()))
        return;
    Say(message);
}
