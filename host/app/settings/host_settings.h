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
    // A file without write permission is read, and left as it is.
    explicit HostSettings(const wxString& path);
    ~HostSettings();

    wxFileConfig& Config() { return *m_config; }
    const wxString& Path() const { return m_path; }
    // What is wrong with the file, in a few words; empty when it was fine.
    const wxString& Problem() const { return m_problem; }
    // The file was read but its permissions forbid writing it (for anyone, so also when run as root).
    bool ReadOnly() const { return m_readOnly; }
    bool Writable() const { return m_problem.empty() && !m_readOnly; }

    // Writes the store to its file, creating the folder; false (with `error` set) when that fails, or when the
    // file has lost its write permission since, which then counts as read-only. Does nothing and returns true
    // for a store that must not be written.
    bool Save(wxString* error);

private:
    wxString m_path;
    wxString m_problem;
    bool m_readOnly = false;
    std::unique_ptr<wxFileConfig> m_config;
};
