// SPDX-License-Identifier: GPL-2.0-or-later
// Opening, checking and saving the host's configuration file.
#include "host_settings.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/sstream.h>
#include <wx/utils.h>

namespace {

const wxString kAppFolder = "skarvo-host";
const wxString kFileName = "skarvo-host.ini";
const std::string kByteOrderMark = "\xEF\xBB\xBF";
// Links of links are followed this far, as the kernel does.
constexpr int kMostLinks = 40;

// While one exists, whatever the toolkit says or asserts is noted instead of shown: its words are for
// developers, with time stamps, and an assertion would ask its question in a modal box.
class ToolkitComplaints : public wxLog {
public:
    // The log target is switched before the assertion handler, in the order the members are
    // declared, and the destructor undoes both in reverse. Only one object may exist at a time, as
    // the destructor clears Active() instead of restoring an earlier one.
    ToolkitComplaints() : m_previousLog(wxLog::SetActiveTarget(this)), m_previousAssert(wxSetAssertHandler(Note)) {
        Active() = this;
    }
    ~ToolkitComplaints() override {
        Active() = nullptr;
        wxSetAssertHandler(m_previousAssert);
        wxLog::SetActiveTarget(m_previousLog);
    }
    ToolkitComplaints(const ToolkitComplaints&) = delete;
    ToolkitComplaints& operator=(const ToolkitComplaints&) = delete;

    bool Any() const { return m_complained; }

protected:
    void DoLogRecord(wxLogLevel level, const wxString&, const wxLogRecordInfo&) override {
        // wxLog's levels grow as they get less serious, so this takes in warnings and errors and
        // leaves out plain messages and debug output. Nothing is passed on to the previous target.
        if (level <= wxLOG_Warning)
            m_complained = true;
    }

private:
    // wxWidgets takes the assertion handler as a plain function without an object, so Note finds
    // the current instance through this pointer.
    static ToolkitComplaints*& Active() {
        static ToolkitComplaints* active = nullptr;
        return active;
    }
    static void Note(const wxString&, int, const wxString&, const wxString&, const wxString&) {
        if (Active() != nullptr)
            Active()->m_complained = true;
    }

    wxLog* m_previousLog;
    wxAssertHandler_t m_previousAssert;
    bool m_complained = false;
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

// UTF-8 as the standard has it: no overlong forms, no surrogates, nothing beyond U+10FFFF.
bool IsStrictUtf8(const std::string& bytes) {
    // Each round takes one character: the lead byte gives the number of bytes to follow and the
    // top bits, each further byte adds six bits. C3 A9 gives 0x03, then 0x03 << 6 | 0x29 = 0xE9.
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        int more = 0;
        unsigned long code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // C0 and C1 could only begin overlong forms, and F5 and above would lie beyond U+10FFFF,
        // so neither counts as a lead byte. A stray continuation byte, 80 to BF, ends in the last
        // branch too.
        if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1;
            code = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2;
            code = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3;
            code = lead & 0x07u;
        } else {
            return false;
        }
        if (i + static_cast<std::size_t>(more) >= bytes.size())
            return false;
        for (int k = 1; k <= more; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0u) != 0x80u)
                return false;
            code = (code << 6) | (next & 0x3Fu);
        }
        // The smallest code that needs this many further bytes, indexed by `more`. E0 80 80
        // decodes to 0, below 0x800, and is refused as overlong; ED A0 80 decodes to 0xD800, a
        // surrogate.
        const unsigned long lowest[] = {0, 0x80, 0x800, 0x10000};
        if (code < lowest[more] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += static_cast<std::size_t>(more) + 1;
    }
    return true;
}

// Where the key of the entry line whose text begins at `i` starts: after any immutable markers and the blanks
// among them.
std::size_t KeyStart(const std::string& bytes, std::size_t i, std::size_t end) {
    std::size_t key = i;
    while (key < end && bytes[key] == '!') {
        ++key;
        while (key < end && IsBlank(bytes[key]))
            ++key;
    }
    return key;
}

// Where the value that follows `from` ends: before the blanks ahead of a ";" or "#" that follows a blank (a
// comment), or of the line's end; a value in quotes runs to its closing quote whatever it holds.
std::size_t ValueEnd(const std::string& bytes, std::size_t from, std::size_t end) {
    std::size_t i = from;
    while (i < end && IsBlank(bytes[i]))
        ++i;
    if (i < end && bytes[i] == '"') {
        for (++i; i < end && bytes[i] != '"'; ++i)
            if (bytes[i] == '\\')
                ++i;
        i = std::min(i + 1, end);
    }
    std::size_t last = i; // just past the last character of the value
    for (; i < end; ++i) {
        if ((bytes[i] == ';' || bytes[i] == '#') && i > from && IsBlank(bytes[i - 1]))
            break;
        if (!IsBlank(bytes[i]))
            last = i + 1;
    }
    return i < end ? last : end;
}

// A name as the store reads it: each backslash stands for the character after it.
std::string Unescaped(const std::string& text) {
    std::string name;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end has nothing to stand for and is kept as it is.
        if (text[i] == '\\' && i + 1 < text.size())
            ++i;
        name += text[i];
    }
    return name;
}

// A group's path as the store resolves it, in the case the store compares it in; false when ".." climbs above
// the top.
bool GroupPath(const std::string& name, const wxMBConv& conversion, wxString* path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Escapes are taken out before the split, so an escaped slash separates groups like a plain
    // one: both "a/b" and "a\/b" give "/a/b".
    const std::string unescaped = Unescaped(name);
    while (start <= unescaped.size()) {
        std::size_t end = unescaped.find('/', start);
        if (end == std::string::npos)
            end = unescaped.size();
        const std::string part = unescaped.substr(start, end - start);
        // Empty parts are dropped and ".." takes back the part before it: "/a//../B" ends as "/b".
        // A name with no parts left gives an empty path, which stands for the top group.
        if (part == "..") {
            if (parts.empty())
                return false;
            parts.pop_back();
        } else if (!part.empty()) {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string joined;
    for (const std::string& part : parts)
        joined += "/" + part;
    *path = wxString(joined.data(), conversion, joined.size()).Lower();
    return true;
}

// The length is passed along so that the conversion does not depend on a terminating NUL.
wxString Decoded(const std::string& bytes, const wxMBConv& conversion) {
    return wxString(bytes.data(), conversion, bytes.size());
}

// True when the bytes do not parse cleanly, with the same conversion the store itself uses.
bool ParseFails(const std::string& bytes, const wxMBConv& conversion) {
    const ToolkitComplaints complaints;
    {
        // The probe is built only for the complaints it causes and is thrown away. The inner block
        // ends its life before Any() is asked, so whatever is said while it is destroyed counts as
        // well.
        wxMemoryInputStream stream(bytes.data(), bytes.size());
        const wxFileConfig probe(stream, conversion);
    }
    return complaints.Any();
}

// The permission bits are asked as well as access(): as root access() allows writing a file of mode 0444.
bool PermitsWriting(const std::string& path) {
    struct stat info = {};
    return stat(path.c_str(), &info) == 0 && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 &&
           access(path.c_str(), W_OK) == 0;
}

// "/x/y/a.ini" gives "/x/y", "/a.ini" gives "/", and a bare "a.ini" gives ".", so the result can
// be opened or joined with "/" in each case.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file `path` leads to through symbolic links (which may not exist yet); `path` itself when it is none.
std::string FollowLinks(const std::string& path) {
    std::string current = path;
    for (int i = 0; i < kMostLinks; ++i) {
        struct stat info = {};
        // A path that does not exist ends the walk as well as one that is no link. A dangling link
        // therefore yields the name it points to, and the first save creates the file there,
        // leaving the link in place.
        if (lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return current;
        // Some file systems report a link size of 0, hence the fallback to PATH_MAX. readlink()
        // adds no NUL, so the text is built from the returned length.
        std::vector<char> buffer(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : PATH_MAX) + 1);
        const ssize_t length = readlink(current.c_str(), buffer.data(), buffer.size() - 1);
        if (length < 0)
            return current;
        const std::string target(buffer.data(), static_cast<std::size_t>(length));
        if (!target.empty() && target.front() == '/') {
            current = target;
        } else {
            // A relative target counts from the folder of the link, not from the working
            // directory: "/x/a.ini" pointing to "../b.ini" becomes "/x/../b.ini".
            current = FolderOf(current);
            current += "/";
            current += target;
        }
    }
    return current;
}

// The umask can only be read by setting it, so it is set to 0 and put back at once. With a umask
// of 022 the mode is 0644.
mode_t NewFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write() may take only part of the bytes, so the loop goes on from `done`. An interrupted
        // call is repeated; a return of 0 counts as failure, or the loop might never end.
        const ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

// Syncing the file alone does not make its new name last through a crash; the folder entry changed
// by rename() has to reach the disk too.
bool SyncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = fsync(fd) == 0;
    close(fd);
    return synced;
}

// One line of a settings file as the store reads it, with where its parts lie in the text.
struct SettingLine {
    enum class Kind { kOther, kGroup, kEntry };
    Kind kind = Kind::kOther;
    std::size_t begin = 0;                                          // the line's first byte
    std::size_t end = 0;                                            // its line end (or the text's end)
    std::size_t next = 0;                                           // the next line's first byte
    wxString group;                                                 // kGroup: the group's path as the store compares it
    std::string groupName;                                          // kGroup: the name between the brackets, as written
    std::size_t markerAt = 0, keyAt = 0, valueAt = 0, valueEnd = 0; // kEntry
    wxString key;                                                   // kEntry: the key as the store compares it
};

// The lines of `bytes`; with `comments`, a comment after a value is not part of it (the user's file), without,
// the whole rest of the line is (the store's own text).
std::vector<SettingLine> SettingLines(const std::string& bytes, const wxMBConv& conversion, bool comments) {
    std::vector<SettingLine> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        SettingLine line;
        line.begin = start;
        line.end = std::min(bytes.find_first_of("\r\n", start), bytes.size());
        line.next = line.end + (bytes.compare(line.end, 2, "\r\n") == 0 ? 2 : 1);
        start = line.next;
        std::size_t i = line.begin;
        while (i < line.end && IsBlank(bytes[i]))
            ++i;
        if (i < line.end && bytes[i] == '[') {
            const std::size_t close = bytes.find(']', i);
            if (close < line.end && GroupPath(bytes.substr(i + 1, close - i - 1), conversion, &line.group)) {
                line.kind = SettingLine::Kind::kGroup;
                line.groupName = bytes.substr(i + 1, close - i - 1);
            }
        } else if (i < line.end && bytes[i] != ';' && bytes[i] != '#') {
            line.markerAt = i;
            line.keyAt = KeyStart(bytes, i, line.end);
            std::size_t equals = line.keyAt;
            while (equals < line.end && bytes[equals] != '=')
                equals += bytes[equals] == '\\' ? 2 : 1;
            std::size_t keyEnd = std::min(equals, line.end);
            while (keyEnd > line.keyAt && IsBlank(bytes[keyEnd - 1]))
                --keyEnd;
            if (equals < line.end && keyEnd > line.keyAt) {
                line.kind = SettingLine::Kind::kEntry;
                line.key = Decoded(Unescaped(bytes.substr(line.keyAt, keyEnd - line.keyAt)), conversion).Lower();
                line.valueAt = equals + 1;
                while (line.valueAt < line.end && IsBlank(bytes[line.valueAt]))
                    ++line.valueAt;
                line.valueEnd = comments ? ValueEnd(bytes, line.valueAt, line.end) : line.end;
                line.valueEnd = std::max(line.valueEnd, line.valueAt);
            }
        }
        lines.push_back(line);
    }
    return lines;
}

using StoredSetting = HostSettings::StoredSetting;
using StoredSettings = HostSettings::StoredSettings;

StoredSettings SettingsOf(const std::string& bytes, const wxMBConv& conversion) {
    StoredSettings settings;
    wxString group;
    wxString groupName;
    for (const SettingLine& line : SettingLines(bytes, conversion, false)) {
        if (line.kind == SettingLine::Kind::kGroup) {
            group = line.group;
            groupName = Decoded(line.groupName, conversion);
        } else if (line.kind == SettingLine::Kind::kEntry) {
            StoredSetting& setting = settings[{group, line.key}];
            setting.groupName = groupName;
            std::size_t keyEnd = bytes.find('=', line.keyAt);
            while (keyEnd > line.keyAt && IsBlank(bytes[keyEnd - 1]))
                --keyEnd;
            setting.keyName = Decoded(bytes.substr(line.keyAt, keyEnd - line.keyAt), conversion);
            setting.value = Decoded(bytes.substr(line.valueAt, line.valueEnd - line.valueAt), conversion);
        }
    }
    return settings;
}

// The text of `value` in the file's encoding, in quotes when it holds what would read as a comment; false when
// the encoding cannot hold it.
bool Encoded(const wxString& text, const wxMBConv& conversion, std::string* bytes) {
    const wxScopedCharBuffer buffer = text.mb_str(conversion);
    if (buffer.data() == nullptr || (buffer.length() == 0 && !text.empty()))
        return false;
    bytes->assign(buffer.data(), buffer.length());
    return true;
}

bool EncodedValue(const wxString& text, const wxMBConv& conversion, std::string* bytes) {
    if (!Encoded(text, conversion, bytes))
        return false;
    if (!bytes->empty() && bytes->front() != '"' && ValueEnd(*bytes, 0, bytes->size()) < bytes->size())
        *bytes = '"' + *bytes + '"';
    return true;
}

// `file` with what changed from `before` to `after` applied, line by line: a changed value replaces only the
// value of its line (its key, blanks, comment and line end stay), a removed key's line goes, a new key follows
// the last line of its group (a new group goes at the end), in the file's line ends. Every other line stays as
// it is, but for the immutable markers, which the store keeps no more. False when the file's encoding cannot
// hold a new text.
bool Patched(const std::string& file, const wxMBConv& conversion, const StoredSettings& before,
             const StoredSettings& after, std::string* patched) {
    StoredSettings changed;
    for (const auto& [key, setting] : after) {
        const auto old = before.find(key);
        if (old == before.end() || old->second.value != setting.value)
            changed.emplace(key, setting);
    }
    std::set<std::pair<wxString, wxString>> removed;
    for (const auto& [key, setting] : before)
        if (after.find(key) == after.end())
            removed.insert(key);

    const std::vector<SettingLine> lines = SettingLines(file, conversion, true);
    std::string lineEnd = "\n";
    if (!lines.empty() && lines.front().next > lines.front().end && lines.front().end < file.size())
        lineEnd = file.substr(lines.front().end, lines.front().next - lines.front().end);
    std::vector<std::string> pieces;
    std::map<wxString, std::size_t> lastOfGroup; // the piece after which a new key of the group goes
    wxString group;
    for (const SettingLine& line : lines) {
        std::string piece = file.substr(line.begin, line.next - line.begin);
        if (line.kind == SettingLine::Kind::kGroup) {
            group = line.group;
            lastOfGroup[group] = pieces.size();
        } else if (line.kind == SettingLine::Kind::kEntry) {
            const std::pair<wxString, wxString> key(group, line.key);
            if (removed.count(key) != 0)
                continue;
            const auto change = changed.find(key);
            if (change != changed.end() || line.keyAt > line.markerAt) {
                std::string value = file.substr(line.valueAt, line.valueEnd - line.valueAt);
                if (change != changed.end() && !EncodedValue(change->second.value, conversion, &value))
                    return false;
                piece = file.substr(line.begin, line.markerAt - line.begin) +
                        file.substr(line.keyAt, line.valueAt - line.keyAt) + value +
                        file.substr(line.valueEnd, line.next - line.valueEnd);
                if (change != changed.end())
                    changed.erase(change);
            }
            lastOfGroup[group] = pieces.size();
        }
        pieces.push_back(piece);
    }
    // What is left is new to the file: after its group's last line, or in a group of its own at the end.
    std::map<std::size_t, std::string> afterPiece;
    std::string top;
    std::map<wxString, std::string> newGroups;
    std::vector<wxString> newGroupOrder;
    for (const auto& [key, setting] : changed) {
        std::string name;
        std::string value;
        if (!Encoded(setting.keyName, conversion, &name) || !EncodedValue(setting.value, conversion, &value))
            return false;
        std::string entry = name;
        entry.append("=").append(value).append(lineEnd);
        const auto last = lastOfGroup.find(key.first);
        if (last != lastOfGroup.end()) {
            afterPiece[last->second] += entry;
        } else if (key.first.empty()) {
            top += entry;
        } else {
            if (newGroups.find(key.first) == newGroups.end()) {
                std::string groupName;
                if (!Encoded(setting.groupName, conversion, &groupName))
                    return false;
                newGroups[key.first].append("[").append(groupName).append("]").append(lineEnd);
                newGroupOrder.push_back(key.first);
            }
            newGroups[key.first] += entry;
        }
    }
    const auto ended = [&lineEnd](std::string text) {
        if (!text.empty() && text.back() != '\n' && text.back() != '\r')
            text += lineEnd;
        return text;
    };
    patched->assign(top);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const auto extra = afterPiece.find(i);
        *patched += extra == afterPiece.end() ? pieces[i] : ended(pieces[i]) + extra->second;
    }
    for (const wxString& name : newGroupOrder)
        *patched = ended(*patched) + newGroups[name];
    return true;
}

// `text`, the store's own, with each value that would read as one with a comment after it put in quotes.
std::string QuotedWhereNeeded(const std::string& text, const wxMBConv& conversion) {
    std::string quoted;
    std::size_t copied = 0;
    for (const SettingLine& line : SettingLines(text, conversion, false)) {
        if (line.kind != SettingLine::Kind::kEntry || line.valueAt == line.valueEnd || text[line.valueAt] == '"' ||
            ValueEnd(text, line.valueAt, line.valueEnd) == line.valueEnd)
            continue;
        quoted.append(text, copied, line.valueAt - copied).append("\"");
        quoted.append(text, line.valueAt, line.valueEnd - line.valueAt).append("\"");
        copied = line.valueEnd;
    }
    return quoted.append(text, copied, std::string::npos);
}

// The text of `store` as it writes it itself; false when its encoding cannot hold the text.
bool Rendered(wxFileConfig& store, const wxMBConv& conversion, std::string* text) {
    wxMemoryOutputStream stream;
    const ToolkitComplaints complaints;
    store.Save(stream, conversion);
    if (complaints.Any())
        return false;
    text->resize(stream.GetLength());
    stream.CopyTo(text->data(), text->size());
    return true;
}

// The file's bytes again, read as at the start; false when it cannot be read (or is no regular file now).
bool ReadAgain(const std::string& path, std::string* bytes) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat info = {};
    if (fd < 0)
        return false;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<std::size_t>(info.st_size) > HostSettings::kLargestFileBytes) {
        close(fd);
        return false;
    }
    char buffer[4096];
    ssize_t got = 0;
    bytes->clear();
    while ((got = read(fd, buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR))
        if (got > 0)
            bytes->append(buffer, static_cast<std::size_t>(got));
    close(fd);
    return got == 0;
}

// The temporary files of saves are ".NAME.skarvo-save.PID.XXXXXX" beside the file: one whose process is gone
// was left by a kill between writing and renaming, and is removed. Nothing else is ever touched.
std::string TemporaryPrefix(const std::string& target) {
    const std::size_t slash = target.rfind('/');
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    return "." + name + ".skarvo-save.";
}

void RemoveLeftTemporaries(const std::string& folder, const std::string& prefix) {
    DIR* const listing = opendir(folder.c_str());
    if (listing == nullptr)
        return;
    while (const dirent* const entry = readdir(listing)) {
        const std::string name = entry->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0)
            continue;
        char* end = nullptr;
        const long pid = std::strtol(name.c_str() + prefix.size(), &end, 10);
        if (pid <= 0 || end == nullptr || *end != '.' || std::strlen(end + 1) != 6)
            continue;
        if (pid == getpid() || kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)
            continue;
        std::string path = folder;
        path.append("/").append(name);
        struct stat info = {};
        if (lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid())
            unlink(path.c_str());
    }
    closedir(listing);
}

} // namespace

wxString HostSettings::DefaultPath() {
    // An unset, empty or relative XDG_CONFIG_HOME is passed over for ".config" in the home folder,
    // giving for instance "/home/u/.config/skarvo-host/skarvo-host.ini".
    wxString folder;
    if (!wxGetEnv("XDG_CONFIG_HOME", &folder) || !wxFileName(folder).IsAbsolute())
        folder = wxFileName(wxGetHomeDir(), ".config").GetFullPath();
    wxFileName file(folder, kFileName);
    file.AppendDir(kAppFolder);
    return file.GetFullPath();
}

// Latin-1 gives each byte a character of its own, so it can decode whatever fails the UTF-8 test.
// The cast gives both branches the common base type.
const wxMBConv& HostSettings::ConversionFor(const std::string& bytes) {
    return IsStrictUtf8(bytes) ? static_cast<const wxMBConv&>(wxConvUTF8) : wxConvISO8859_1;
}

wxString HostSettings::Screen(std::string& bytes) {
    if (bytes.find('\0') != std::string::npos)
        return _("it contains binary data");
    const wxMBConv& conversion = ConversionFor(bytes);
    std::map<wxString, std::map<wxString, int>> seen; // keys by group, with their line
    std::map<wxString, int> groups;                   // groups named in a line, with that line
    wxString group;
    int number = 0;
    std::size_t start = 0;
    while (start < bytes.size()) {
        // Lines end as wxTextBuffer ends them: "\n", "\r\n" or "\r".
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = bytes.size();
        const std::size_t lineStart = start;
        start = end + (bytes.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        ++number;
        std::size_t i = lineStart;
        while (i < end && IsBlank(bytes[i]))
            ++i;
        if (i == end || bytes[i] == ';' || bytes[i] == '#')
            continue;
        if (bytes[i] == '[') {
            std::size_t close = i + 1;
            while (close < end && bytes[close] != ']')
                close += bytes[close] == '\\' ? 2 : 1;
            if (close >= end)
                return wxString::Format(_("line %d: the group name has no closing \"]\""), number);
            for (std::size_t k = close + 1; k < end && bytes[k] != ';' && bytes[k] != '#'; ++k)
                if (!IsBlank(bytes[k]))
                    return wxString::Format(_("line %d has text after the group name"), number);
            const std::string name = bytes.substr(i + 1, close - i - 1);
            if (!GroupPath(name, conversion, &group))
                return wxString::Format(_("line %d: the group %s climbs above the top with \"..\""), number,
                                        Decoded(name, conversion));
            // The top group has no line of its own to repeat.
            if (group.empty())
                continue;
            const auto named = groups.emplace(group, number);
            if (!named.second)
                return wxString::Format(_("line %d names the group [%s] of line %d again"), number,
                                        Decoded(name, conversion), named.first->second);
            continue;
        }
        // The marker of a key the store would refuse to change ("!", "!!", "! "): what the user meant is the key,
        // read as any other.
        const std::size_t marked = KeyStart(bytes, i, end);
        if (marked > i) {
            bytes.erase(i, marked - i);
            end -= marked - i;
            start -= marked - i;
        }
        std::size_t equals = i;
        while (equals < end && bytes[equals] != '=')
            equals += bytes[equals] == '\\' ? 2 : 1;
        if (equals >= end)
            return wxString::Format(_("line %d is not NAME=VALUE"), number);
        // A comment after the value is the user's, not part of it.
        const std::size_t valueEnd = ValueEnd(bytes, equals + 1, end);
        if (valueEnd < end) {
            bytes.erase(valueEnd, end - valueEnd);
            start -= end - valueEnd;
            end = valueEnd;
        }
        std::size_t keyEnd = equals;
        while (keyEnd > i && IsBlank(bytes[keyEnd - 1]))
            --keyEnd;
        const std::string key = bytes.substr(i, keyEnd - i);
        if (key.empty())
            return wxString::Format(_("line %d has no setting name before \"=\""), number);
        const auto inserted = seen[group].emplace(Decoded(Unescaped(key), conversion).Lower(), number);
        if (!inserted.second)
            return wxString::Format(_("line %d repeats the setting %s of line %d"), number, Decoded(key, conversion),
                                    inserted.first->second);
    }
    return wxString();
}

HostSettings::HostSettings(const wxString& path) : m_path(path) {
    m_target = FollowLinks(std::string(path.fn_str()));
    if (ReadFile()) {
        if (m_bytes.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0)
            m_byteOrderMark = true;
        std::string text = m_byteOrderMark ? m_bytes.substr(kByteOrderMark.size()) : m_bytes;
        m_problem = Screen(text);
        m_conversion = &ConversionFor(text);
        if (m_problem.empty() && ParseFails(text, *m_conversion))
            m_problem = _("it is not a settings file of NAME=VALUE lines");
        if (m_problem.empty()) {
            wxMemoryInputStream stream(text.data(), text.size());
            m_config = std::make_unique<wxFileConfig>(stream, *m_conversion);
            const std::string folder = FolderOf(m_target);
            if (!PermitsWriting(m_target)) {
                m_readOnly = true;
            } else if (access(folder.c_str(), W_OK) != 0) {
                m_readOnly = true;
                m_readOnlyFolder = wxString(folder.c_str(), *wxConvFileName);
            }
        }
    }
    if (!m_config) {
        // Defaults in memory only when the file could not be used: this store then has no file behind it.
        wxStringInputStream empty(wxEmptyString);
        m_config = std::make_unique<wxFileConfig>(empty);
    }
    if (m_conversion == nullptr)
        m_conversion = &wxConvUTF8;
    m_config->DisableAutoSave();
    std::string text;
    if (Rendered(*m_config, *m_conversion, &text))
        m_read = SettingsOf(text, *m_conversion);
}

HostSettings::~HostSettings() = default;

bool HostSettings::ReadFile() {
    // As for writing, the permission bits are asked: as root the folder could be searched regardless.
    const std::string folder = FolderOf(m_target);
    struct stat info = {};
    if (stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
        (info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) == 0) {
        m_problem = wxString::Format(_("its folder %s cannot be searched"), wxString(folder.c_str(), *wxConvFileName));
        return false;
    }
    if (stat(m_target.c_str(), &info) != 0) {
        // Only a file that is not there yet is one to create; a loop of links, or a path through a file or an
        // unsearchable folder, is said and never written, so that no link is replaced by a file.
        if (errno == ELOOP)
            m_problem = _("it is a loop of symbolic links");
        else if (errno != ENOENT)
            m_problem = wxString::Format(_("it cannot be reached: %s"), wxString(std::strerror(errno)));
        return false;
    }
    m_existed = true;
    if (S_ISDIR(info.st_mode)) {
        m_problem = _("it is a folder");
        return false;
    }
    // Not even opened: a FIFO would wait for a writer, a device might never end.
    if (!S_ISREG(info.st_mode)) {
        m_refusal = _("it is not a regular file");
        return false;
    }
    if (static_cast<std::size_t>(info.st_size) > kLargestFileBytes) {
        m_refusal = wxString::Format(_("it is larger than %d KiB, more than a settings file can be"),
                                     static_cast<int>(kLargestFileBytes / 1024));
        return false;
    }
    // Without blocking, in case it became a FIFO since.
    const int fd = open(m_target.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        m_problem = _("it cannot be opened for reading");
        return false;
    }
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        m_refusal = _("it is not a regular file");
        return false;
    }
    char buffer[4096];
    ssize_t got = 0;
    while ((got = read(fd, buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR)) {
        if (got > 0)
            m_bytes.append(buffer, static_cast<std::size_t>(got));
        if (m_bytes.size() > kLargestFileBytes)
            break;
    }
    close(fd);
    if (got < 0) {
        m_problem = _("it cannot be read");
        return false;
    }
    if (m_bytes.size() > kLargestFileBytes) {
        m_refusal = wxString::Format(_("it is larger than %d KiB, more than a settings file can be"),
                                     static_cast<int>(kLargestFileBytes / 1024));
        return false;
    }
    return true;
}

bool HostSettings::Save(wxString* error) {
    if (!Writable())
        return true;
    const auto fail = [error](const wxString& why) {
        if (error != nullptr)
            *error = why;
        return false;
    };
    const wxString unencodable = wxString::Format(_("%s cannot hold the text of the settings in its encoding"), m_path);
    std::string rendered;
    if (!Rendered(*m_config, *m_conversion, &rendered))
        return fail(unencodable);
    const StoredSettings now = SettingsOf(rendered, *m_conversion);
    // Only what this run changed is written, into the file as it is now: an edit made by hand since the start,
    // or another host's save, stays.
    struct stat old = {};
    const bool exists = stat(m_target.c_str(), &old) == 0;
    std::string fresh;
    if (exists && !ReadAgain(m_target, &fresh))
        return fail(wxString::Format(_("%s cannot be read again"), m_path));
    std::string text;
    if (fresh.empty()) {
        if (rendered.empty())
            return true;
        text = (m_byteOrderMark ? kByteOrderMark : std::string()) + QuotedWhereNeeded(rendered, *m_conversion);
    } else {
        const bool mark = fresh.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0;
        const std::string body = mark ? fresh.substr(kByteOrderMark.size()) : fresh;
        std::string screened = body;
        if (!Screen(screened).empty() || ParseFails(screened, ConversionFor(body)))
            return fail(wxString::Format(_("%s was changed since the start and can no longer be read; it is left as it "
                                           "is"),
                                         m_path));
        if (!Patched(body, ConversionFor(body), m_read, now, &text))
            return fail(unencodable);
        if (mark)
            text.insert(0, kByteOrderMark);
    }
    if (exists && text == fresh) {
        m_read = now;
        return true;
    }
    if (exists && !PermitsWriting(m_target)) {
        m_readOnly = true;
        return fail(wxString::Format(_("%s is read-only"), m_path));
    }
    const std::string folder = FolderOf(m_target);
    const wxString folderName(folder.c_str(), *wxConvFileName);
    bool folderMade = wxFileName::DirExists(folderName);
    if (!folderMade) {
        // The toolkit's own words would come besides ours, at every save.
        const wxLogNull quiet;
        folderMade = wxFileName::Mkdir(folderName, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    }
    if (!folderMade)
        return fail(wxString::Format(_("cannot create the folder %s"), folderName));

    const std::string prefix = TemporaryPrefix(m_target);
    RemoveLeftTemporaries(folder, prefix);
    std::string temporary = folder + "/" + prefix + std::to_string(getpid()) + ".XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return fail(wxString::Format(_("cannot write a new file in the folder %s: %s"), folderName,
                                     wxString(std::strerror(errno))));
    // The old file's mode (and owner, where allowed) go to the new one; a new file gets what the umask gives.
    bool written = fchmod(fd, exists ? old.st_mode & 07777 : NewFileMode()) == 0;
    if (exists && (old.st_uid != geteuid() || old.st_gid != getegid()))
        (void)!fchown(fd, old.st_uid, old.st_gid);
    written = written && WriteAll(fd, text) && fsync(fd) == 0;
    const int savedErrno = errno;
    written = close(fd) == 0 && written;
    if (!written) {
        unlink(temporary.c_str());
        return fail(wxString::Format(_("cannot write %s: %s"), m_path, wxString(std::strerror(savedErrno))));
    }
    if (m_pauseHook)
        m_pauseHook(SaveStage::kTemporaryWritten);
    if (rename(temporary.c_str(), m_target.c_str()) != 0) {
        const int code = errno;
        unlink(temporary.c_str());
        return fail(wxString::Format(_("cannot write %s: %s"), m_path, wxString(std::strerror(code))));
    }
    if (m_pauseHook)
        m_pauseHook(SaveStage::kRenamed);
    SyncFolder(folder);
    m_bytes = text;
    m_read = now;
    return true;
}
