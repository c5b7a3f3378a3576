// SPDX-License-Identifier: GPL-2.0-or-later
// The stand-in host's configuration store: a wxFileConfig in the user's configuration folder or a given file.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include <wx/fileconf.h>
#include <wx/string.h>

class HostSettings {
public:
    // A setting as the store writes it: its group's name, its key and its value, as text; by group path and key
    // as the store compares them.
    struct StoredSetting {
        wxString groupName;
        wxString keyName;
        wxString value;
    };
    using StoredSettings = std::map<std::pair<wxString, wxString>, StoredSetting>;

    // Larger than any settings file a person writes; a larger one is refused rather than read.
    static constexpr std::size_t kLargestFileBytes = std::size_t{1024} * 1024;

    // The file used when none is given: skarvo-host/skarvo-host.ini in the XDG configuration folder.
    static wxString DefaultPath();

    // What is wrong with `bytes` as the text of a settings file, by the store's own rules, in a few words with
    // the line; empty when the store can read it without a complaint. Immutable markers ("!KEY=", "!!KEY=",
    // "! KEY=") and comments after values ("KEY=2 ; why") are taken out of `bytes` first: the key is read as any
    // other, so that saving it again is no error, and its value without the comment.
    static wxString Screen(std::string& bytes);
    // The conversion the store reads and writes `bytes` with: UTF-8 when they are that, else Latin-1, so that
    // every byte of a file in an older encoding comes back as it was.
    static const wxMBConv& ConversionFor(const std::string& bytes);

    // Opens `path` (created on the first save when absent; a symbolic link is followed, and saves go to the file
    // it names). A path that is no regular file (a FIFO, a device) or a file larger than kLargestFileBytes is
    // not read at all: `Refusal()` says why, and the host must not start on it. A file that cannot be read or
    // parsed is left untouched: the store then starts from defaults, `Problem()` says why, and nothing is ever
    // written to it. A file without write permission, or in a folder that cannot take the new file, is read,
    // and left as it is.
    explicit HostSettings(const wxString& path);
    ~HostSettings();

    wxFileConfig& Config() { return *m_config; }
    const wxString& Path() const { return m_path; }
    // Why the path cannot be a settings file at all; empty when it can.
    const wxString& Refusal() const { return m_refusal; }
    // What is wrong with the file, in a few words; empty when it was fine.
    const wxString& Problem() const { return m_problem; }
    // The file was read but cannot be replaced: its permissions forbid writing it (for anyone, so also when run as
    // root), or its folder is not writable. `ReadOnlyFolder()` names that folder in the latter case.
    bool ReadOnly() const { return m_readOnly; }
    const wxString& ReadOnlyFolder() const { return m_readOnlyFolder; }
    bool Writable() const { return m_refusal.empty() && m_problem.empty() && !m_readOnly; }

    // Writes what changed in the store since it was read (or last saved) into the file as it is now, read again:
    // only the lines of changed values are rewritten, and only their values, so that line ends, comments, blank
    // lines, order, case, an edit made by hand meanwhile and another host's save of other keys stay. Nothing is
    // written when nothing changed. The new text goes to a temporary file beside the old one (temporaries left
    // by a kill are removed first), reaches the disk, and is renamed over the old one, which keeps its mode; a
    // crash at any moment leaves either the old or the new file. False (with `error` set) when that fails, when
    // the file can no longer be read, or when it has lost its write permission since, which then counts as
    // read-only. Does nothing and returns true for a store that must not be written.
    bool Save(wxString* error);

    // The moments of a save a test may stop the process at.
    enum class SaveStage { kTemporaryWritten, kRenamed };
    void SetPauseHook(std::function<void(SaveStage)> hook) { m_pauseHook = std::move(hook); }

private:
    bool ReadFile();

    wxString m_path;
    // The file the path leads to, through any symbolic links.
    std::string m_target;
    wxString m_refusal;
    wxString m_problem;
    bool m_readOnly = false;
    wxString m_readOnlyFolder;
    // As read from the file, or last written to it.
    std::string m_bytes;
    // The store's settings as read, or as last saved: a save writes only what differs from them.
    StoredSettings m_read;
    bool m_existed = false;
    bool m_byteOrderMark = false;
    const wxMBConv* m_conversion = nullptr;
    std::unique_ptr<wxFileConfig> m_config;
    std::function<void(SaveStage)> m_pauseHook;
};
