// SPDX-License-Identifier: GPL-2.0-or-later
// Opening, checking and saving the host's configuration file.
#include "host_settings.h"

#include <string>

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/sstream.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

namespace {

// The folder under the configuration root and the file name inside it, joined by DefaultPath().
const wxString kAppFolder = "skarvo-host";
const wxString kFileName = "skarvo-host.ini";

// Collects what wxFileConfig complains about while it parses.
class ParseLog : public wxLog {
public:
    wxString messages;

protected:
    void DoLogTextAtLevel(wxLogLevel level, const wxString& message) override {
        // wxLog levels grow as severity falls, so this keeps fatal errors, errors and warnings,
        // and drops informational messages.
        if (level <= wxLOG_Warning) {
            if (!messages.empty())
                messages += "\n";
            messages += message;
        }
    }
};

// Empty when the bytes parse cleanly, with the same conversion the store itself uses, else what went wrong.
wxString ParseProblems(const std::string& bytes) {
    ParseLog log;
    wxLog* const previous = wxLog::SetActiveTarget(&log);
    {
        // The inner block destroys the probe while ParseLog is still the active target, so
        // anything it logs on the way out is collected too.
        wxMemoryInputStream stream(bytes.data(), bytes.size());
        wxFileConfig probe(stream);
    }
    // ParseLog lives on this stack frame, so the former target must be back in place before the
    // function returns.
    wxLog::SetActiveTarget(previous);
    return log.messages;
}

} // namespace

wxString HostSettings::DefaultPath() {
    wxString folder;
    // An unset, empty or relative XDG_CONFIG_HOME falls back to .config in the home folder.
    if (!wxGetEnv("XDG_CONFIG_HOME", &folder) || !wxFileName(folder).IsAbsolute())
        folder = wxFileName(wxGetHomeDir(), ".config").GetFullPath();
    // With the folder /home/u/.config the result is /home/u/.config/skarvo-host/skarvo-host.ini.
    wxFileName file(folder, kFileName);
    file.AppendDir(kAppFolder);
    return file.GetFullPath();
}

HostSettings::HostSettings(const wxString& path) : m_path(path) {
    // An absent path leaves m_problem empty, so the store is writable and the first save can
    // create the file.
    if (wxFileName::Exists(path)) {
        std::string bytes;
        wxFFile file;
        // Reported below in words of our own, not as toolkit log windows.
        std::unique_ptr<wxLogNull> quiet = std::make_unique<wxLogNull>();
        if (wxFileName::DirExists(path)) {
            m_problem = _("it is a folder");
        } else if (!file.Open(path, "rb")) {
            m_problem = _("it cannot be opened for reading");
        } else {
            char buffer[4096];
            size_t got;
            while ((got = file.Read(buffer, sizeof buffer)) > 0)
                bytes.append(buffer, got);
            if (file.Error())
                m_problem = _("it cannot be read");
            else if (bytes.find('\0') != std::string::npos)
                m_problem = _("it contains binary data");
        }
        // wxLogNull silences logging altogether; were it still alive, ParseLog would receive
        // nothing and a broken file would pass as fine.
        quiet.reset();
        if (m_problem.empty())
            m_problem = ParseProblems(bytes);
    }
    if (m_problem.empty()) {
        wxLogNull quiet;
        m_config =
            std::make_unique<wxFileConfig>(wxEmptyString, wxEmptyString, path, wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
    } else {
        // Defaults in memory only: this store has no file behind it.
        wxStringInputStream empty(wxEmptyString);
        m_config = std::make_unique<wxFileConfig>(empty);
    }
    // Without this the destructor would flush pending changes; now the file is written by an
    // explicit Save().
    m_config->DisableAutoSave();
}

HostSettings::~HostSettings() = default;

bool HostSettings::Save(wxString* error) {
    if (!Writable())
        return true;
    const wxFileName file(m_path);
    // Missing parent folders are created as well, since on a fresh account even .config may not
    // exist.
    if (!file.DirExists() && !wxFileName::Mkdir(file.GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL)) {
        if (error != nullptr)
            *error = wxString::Format(_("cannot create the folder %s"), file.GetPath());
        return false;
    }
    wxLogNull quiet;
    if (!m_config->Flush()) {
        if (error != nullptr)
            *error = wxString::Format(_("cannot write %s"), m_path);
        return false;
    }
    return true;
}
