// SPDX-License-Identifier: GPL-2.0-or-later
// Opening, checking and saving the host's configuration file.
#include "host_settings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <string>

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/sstream.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

namespace {

const wxString kAppFolder = "skarvo-host";
const wxString kFileName = "skarvo-host.ini";

// Notes whether wxFileConfig complains while it parses; its words are for developers, with time stamps.
class ParseLog : public wxLog {
public:
    bool complained = false;

protected:
    void DoLogRecord(wxLogLevel level, const wxString&, const wxLogRecordInfo&) override {
        if (level <= wxLOG_Warning)
            complained = true;
    }
};

// True when the bytes do not parse cleanly, with the same conversion the store itself uses.
bool ParseFails(const std::string& bytes) {
    ParseLog log;
    wxLog* const previous = wxLog::SetActiveTarget(&log);
    {
        wxMemoryInputStream stream(bytes.data(), bytes.size());
        wxFileConfig probe(stream);
    }
    wxLog::SetActiveTarget(previous);
    return log.complained;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

// The first line wxFileConfig would complain about, read by its rules, in a few words; empty when none.
wxString DescribeLines(const std::string& bytes) {
    std::map<std::string, std::map<std::string, int>> seen; // keys by group, with their line
    std::string group;
    int number = 0;
    std::size_t start = 0;
    while (start < bytes.size()) {
        // Lines end as wxTextBuffer ends them: "\n", "\r\n" or "\r".
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = bytes.size();
        const std::string line = bytes.substr(start, end - start);
        start = end + (bytes.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        ++number;
        std::size_t i = 0;
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        if (i == line.size() || line[i] == ';' || line[i] == '#')
            continue;
        if (line[i] == '[') {
            std::size_t close = i + 1;
            while (close < line.size() && line[close] != ']')
                close += line[close] == '\\' ? 2 : 1;
            if (close >= line.size())
                return wxString::Format(_("line %d: the group name has no closing \"]\""), number);
            group = line.substr(i + 1, close - i - 1);
            if (!group.empty() && group.front() == '/')
                group.erase(0, 1);
            for (std::size_t k = close + 1; k < line.size() && line[k] != ';' && line[k] != '#'; ++k)
                if (!IsBlank(line[k]))
                    return wxString::Format(_("line %d has text after the group name"), number);
            continue;
        }
        std::size_t equals = i;
        while (equals < line.size() && line[equals] != '=')
            equals += line[equals] == '\\' ? 2 : 1;
        if (equals >= line.size())
            return wxString::Format(_("line %d is not NAME=VALUE"), number);
        std::string key = line.substr(i, equals - i);
        while (!key.empty() && IsBlank(key.back()))
            key.pop_back();
        const auto inserted = seen[group].emplace(key, number);
        if (!inserted.second)
            return wxString::Format(_("line %d repeats the setting %s of line %d"), number,
                                    wxString::FromUTF8Unchecked(key), inserted.first->second);
    }
    return wxString();
}

// The permission bits are asked as well as access(): as root access() allows writing a file of mode 0444.
bool PermitsWriting(const wxString& path) {
    struct stat info = {};
    const wxCharBuffer name = path.fn_str();
    return stat(name, &info) == 0 && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && access(name, W_OK) == 0;
}

} // namespace

wxString HostSettings::DefaultPath() {
    wxString folder;
    if (!wxGetEnv("XDG_CONFIG_HOME", &folder) || !wxFileName(folder).IsAbsolute())
        folder = wxFileName(wxGetHomeDir(), ".config").GetFullPath();
    wxFileName file(folder, kFileName);
    file.AppendDir(kAppFolder);
    return file.GetFullPath();
}

HostSettings::HostSettings(const wxString& path) : m_path(path) {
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
        quiet.reset();
        if (m_problem.empty() && ParseFails(bytes)) {
            m_problem = DescribeLines(bytes);
            if (m_problem.empty())
                m_problem = _("it is not a settings file of NAME=VALUE lines");
        }
        m_readOnly = m_problem.empty() && !PermitsWriting(path);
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
    m_config->DisableAutoSave();
}

HostSettings::~HostSettings() = default;

bool HostSettings::Save(wxString* error) {
    if (!Writable())
        return true;
    const wxFileName file(m_path);
    if (file.FileExists() && !PermitsWriting(m_path)) {
        m_readOnly = true;
        if (error != nullptr)
            *error = wxString::Format(_("%s is read-only"), m_path);
        return false;
    }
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
