// SPDX-License-Identifier: GPL-2.0-or-later
// Opening, checking and saving the host's configuration file.
#include "host_settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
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
    // Keys are collected per resolved group for the whole text, not per section, so a repeat is
    // also found when "[/]" leads back to the top group, whose keys may stand before any group
    // line.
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
        // `start` moves to the next line here, before the checks, so that each `continue` below
        // goes on there. "\r\n" is skipped as one line end, which keeps the line numbers right.
        start = end + (bytes.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        ++number;
        std::size_t i = lineStart;
        while (i < end && IsBlank(bytes[i]))
            ++i;
        if (i == end || bytes[i] == ';' || bytes[i] == '#')
            continue;
        if (bytes[i] == '[') {
            // An escaped character is stepped over together with its backslash, so "\]" does not
            // close the name. A backslash as the last character can carry `close` past `end`,
            // hence the >= below.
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
            // Groups are compared by resolved path in lower case, so "[A]" and "[b/../a]" count as
            // the same group and the second is refused with the line of the first.
            const auto named = groups.emplace(group, number);
            if (!named.second)
                return wxString::Format(_("line %d names the group [%s] of line %d again"), number,
                                        Decoded(name, conversion), named.first->second);
            continue;
        }
        // The marker of a key the store would refuse to change: the key is read as any other.
        if (bytes[i] == '!') {
            // Taking one byte out moves the rest of the text down, so the end of this line and the
            // start of the next move with it. `i` now points at the first character of the key.
            bytes.erase(i, 1);
            end -= 1;
            start -= 1;
        }
        // The first "=" without a backslash ends the key: in "a\=b=c" the key is "a\=b". Later
        // ones belong to the value, which is not looked at here.
        std::size_t equals = i;
        while (equals < end && bytes[equals] != '=')
            equals += bytes[equals] == '\\' ? 2 : 1;
        if (equals >= end)
            return wxString::Format(_("line %d is not NAME=VALUE"), number);
        std::size_t keyEnd = equals;
        while (keyEnd > i && IsBlank(bytes[keyEnd - 1]))
            --keyEnd;
        const std::string key = bytes.substr(i, keyEnd - i);
        if (key.empty())
            return wxString::Format(_("line %d has no setting name before \"=\""), number);
        // Keys are compared unescaped and in lower case, so "Size" and "size" in one group are a
        // repeat. The message shows the key as it was written.
        const auto inserted = seen[group].emplace(Decoded(Unescaped(key), conversion).Lower(), number);
        if (!inserted.second)
            return wxString::Format(_("line %d repeats the setting %s of line %d"), number, Decoded(key, conversion),
                                    inserted.first->second);
    }
    return wxString();
}

// Screening works on a copy without byte order mark and "!" markers, and the store is built from
// that copy only after Screen and ParseFails found nothing. m_bytes keeps the file as read, for
// the comparison in Save.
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
            // Saving replaces the file by a new one made beside it, so the folder must be writable
            // as well as the file itself.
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
    // Changes reach the file through Save() alone, not when the store is destroyed.
    m_config->DisableAutoSave();
}

HostSettings::~HostSettings() = default;

// False without a problem or refusal set means there is no file to read yet: the store starts
// empty and stays writable, so Save() can create it. In the other cases of false one of the two
// texts is set, which makes Writable() false.
bool HostSettings::ReadFile() {
    struct stat info = {};
    if (stat(m_target.c_str(), &info) != 0)
        return false;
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
    // The path may lead elsewhere by now than when stat() looked, so the type is asked again of
    // the descriptor that is actually read.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        m_refusal = _("it is not a regular file");
        return false;
    }
    char buffer[4096];
    ssize_t got = 0;
    // The size is checked again while reading, as the file may have grown since stat(). Stopping
    // early leaves `got` above 0, so this is reported below as too large and not as a read error.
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
    std::string text;
    {
        wxMemoryOutputStream stream;
        // Characters the encoding cannot hold show up as complaints here, and nothing on disk has
        // been touched yet. The block ends the capture before the file work starts.
        const ToolkitComplaints complaints;
        m_config->Save(stream, *m_conversion);
        if (complaints.Any())
            return fail(wxString::Format(_("%s cannot hold the text of the settings in its encoding"), m_path));
        text.resize(stream.GetLength());
        stream.CopyTo(text.data(), text.size());
    }
    if (m_byteOrderMark)
        text.insert(0, kByteOrderMark);
    struct stat old = {};
    const bool exists = stat(m_target.c_str(), &old) == 0;
    // The mark is back in place by now, so the comparison is with the whole file as last read or
    // written. An absent file is not created for an empty store, but one deleted meanwhile is
    // written again.
    if (exists ? text == m_bytes : text.empty())
        return true;
    // The permissions may have changed since the file was opened. Once m_readOnly is set, later
    // calls return true at the top without trying again.
    if (exists && !PermitsWriting(m_target)) {
        m_readOnly = true;
        return fail(wxString::Format(_("%s is read-only"), m_path));
    }
    const std::string folder = FolderOf(m_target);
    const wxString folderName(folder.c_str(), *wxConvFileName);
    if (!wxFileName::DirExists(folderName) && !wxFileName::Mkdir(folderName, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
        return fail(wxString::Format(_("cannot create the folder %s"), folderName));

    // The temporary file is in the target's own folder because rename() replaces a file in one
    // step only within a file system. mkostemp() writes the name it chose over the X's.
    std::string temporary = m_target + ".XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return fail(wxString::Format(_("cannot write a new file in the folder %s: %s"), folderName,
                                     wxString(std::strerror(errno))));
    // The old file's mode (and owner, where allowed) go to the new one; a new file gets what the umask gives.
    bool written = fchmod(fd, exists ? old.st_mode & 07777 : NewFileMode()) == 0;
    // Changing the owner usually takes privileges, so a failure here does not fail the save.
    if (exists && (old.st_uid != geteuid() || old.st_gid != getegid()))
        (void)!fchown(fd, old.st_uid, old.st_gid);
    // The text must be on the disk before the rename, or a crash could leave the new name on a
    // file with missing content.
    written = written && WriteAll(fd, text) && fsync(fd) == 0;
    const int savedErrno = errno;
    // close() stands first so that it runs even after an earlier failure. Its own failure counts
    // too, as it can report a late write error.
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
    // The next Save() compares with this text and returns early if nothing has changed since.
    m_bytes = text;
    return true;
}
