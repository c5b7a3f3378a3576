// SPDX-License-Identifier: GPL-2.0-or-later
// The stand-in host's configuration store: a wxFileConfig in the user's configuration folder or a given file.
#pragma once

#include <memory>

#include <wx/fileconf.h>
#include <wx/string.h>

class HostSettings {
public:
    // The file used when none is given: skarvo-host/skarvo-host.ini in the XDG configuration folder.
    static wxString DefaultPath();

    // Opens `path` (created on the first save when absent). A file that cannot be read or parsed is left
    // untouched: the store then starts from defaults, `Problem()` says why, and nothing is ever written to it.
    explicit HostSettings(const wxString& path);
    ~HostSettings();

    wxFileConfig& Config() { return *m_config; }
    const wxString& Path() const { return m_path; }
    // Empty when the file was fine.
    const wxString& Problem() const { return m_problem; }
    bool Writable() const { return m_problem.empty(); }

    // Writes the store to its file, creating the folder; false (with `error` set) when that fails. Does nothing
    // and returns true for a store that must not be written.
    bool Save(wxString* error);

private:
    wxString m_path;
    wxString m_problem;
    std::unique_ptr<wxFileConfig> m_config;
};
