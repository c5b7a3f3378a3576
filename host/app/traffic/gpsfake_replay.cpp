// SPDX-License-Identifier: GPL-2.0-or-later
// The gpsfake child: started through the toolkit in its own process group, so that its gpsd goes with it.
#include "gpsfake_replay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/process.h>
#include <wx/stream.h>
#include <wx/utils.h>

namespace {
constexpr int kPollMilliseconds = 20;
// After the end of a single replay, how long gpsd stays up for late readers.
const char* const kEndWaitSeconds = "3";
// Enough of gpsfake's messages for its last one.
constexpr std::size_t kKeptMessageBytes = 4096;
// Both halves of a replay, named where one is missing: a missing gpsd is otherwise told by a Python traceback.
const char* const kPackagesNeeded =
    "gpsfake and gpsd come with the Debian packages gpsd-clients and gpsd; both are needed";
// A recording without one good sentence in this much of its start is taken to have none.
constexpr std::size_t kSentenceSearchBytes = std::size_t{16} * 1024 * 1024;
// Run in front of gpsfake, and by gpsfake in front of its gpsd: each dies with the process that started it, so
// that neither outlives the host, however the host ends.
const char* const kDieWithParent[] = {"setpriv", "--pdeathsig", "KILL"};

// The last line of `said` that is gpsfake's own: its gpsd complains of things beside the point.
std::string LastWords(const std::string& said) {
    std::size_t end = said.size();
    while (end > 0) {
        const std::size_t start = said.rfind('\n', end - 1);
        const std::size_t from = start == std::string::npos ? 0 : start + 1;
        const std::string line = said.substr(from, end - from);
        if (line.find_first_not_of(" \t\r") != std::string::npos && line.rfind("gpsd:", 0) != 0)
            // Without its full stop, as it goes into a sentence of the host's.
            return line.substr(0, line.find_last_not_of(" \t\r.") + 1);
        if (start == std::string::npos)
            break;
        end = start;
    }
    return std::string();
}

bool IsExecutableFile(const std::string& file) {
    struct stat info = {};
    return stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(file.c_str(), X_OK) == 0;
}

// The folders of a colon-separated list, empty ones left out.
std::vector<std::string> Folders(const std::string& list) {
    std::vector<std::string> folders;
    std::size_t from = 0;
    while (from <= list.size()) {
        const std::size_t end = std::min(list.find(':', from), list.size());
        if (end > from)
            folders.push_back(list.substr(from, end - from));
        from = end + 1;
    }
    return folders;
}

bool InPath(const wxString& program) {
    wxPathList path;
    path.AddEnvList("PATH");
    return !path.FindAbsoluteValidPath(program).empty();
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// "$...*HH" or "!...*HH", HH the exclusive or of the characters between.
bool IsSentence(const std::string& line) {
    const std::size_t begin = line.find_first_of("$!");
    const std::size_t star = line.rfind('*');
    if (begin == std::string::npos || star == std::string::npos || star < begin + 2 || star + 2 >= line.size())
        return false;
    const int high = HexDigit(line[star + 1]);
    const int low = HexDigit(line[star + 2]);
    if (high < 0 || low < 0)
        return false;
    unsigned sum = 0;
    for (std::size_t i = begin + 1; i < star; ++i)
        sum ^= static_cast<unsigned char>(line[i]);
    return sum == static_cast<unsigned>(high * 16 + low);
}

} // namespace

// Notes its end when the toolkit learns of it; until then it must not be deleted, and once nobody waits for it
// any more it deletes itself then.
class GpsfakeProcess : public wxProcess {
public:
    bool ended = false;
    int status = 0; // the exit status, or minus the signal that ended it
    bool orphaned = false;

    void OnTerminate(int, int exitStatus) override {
        if (orphaned) {
            delete this;
            return;
        }
        ended = true;
        status = exitStatus;
    }
};

GpsfakeReplay::GpsfakeReplay() = default;

GpsfakeReplay::~GpsfakeReplay() {
    Stop();
}

std::string GpsfakeReplay::FindGpsd(const std::string& gpsdHome, const std::string& path,
                                    const std::string& lastFolder) {
    for (const std::string& folder : Folders(gpsdHome))
        for (const std::string& file : {folder + "/gpsd", folder + "/gpsd/gpsd"})
            if (IsExecutableFile(file))
                return file;
    std::vector<std::string> folders = Folders(path);
    folders.push_back(lastFolder);
    for (const std::string& folder : folders)
        if (IsExecutableFile(folder + "/gpsd"))
            return folder + "/gpsd";
    return std::string();
}

int GpsfakeReplay::FreeLoopbackPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    close(fd);
    return port;
}

bool GpsfakeReplay::HoldsSentence(const std::string& file) {
    // Read in one bounded piece: a binary file may have no line end at all.
    std::ifstream in(file, std::ios::binary);
    std::string start(kSentenceSearchBytes, '\0');
    in.read(start.data(), static_cast<std::streamsize>(start.size()));
    start.resize(static_cast<std::size_t>(in.gcount()));
    std::size_t from = 0;
    while (from < start.size()) {
        std::size_t end = start.find_first_of("\r\n", from);
        if (end == std::string::npos)
            end = start.size();
        if (IsSentence(start.substr(from, end - from)))
            return true;
        from = end + 1;
    }
    return false;
}

bool GpsfakeReplay::Start(const std::string& file, int port, bool once, double paceSeconds, std::string* error) {
    Stop();
    struct stat info = {};
    if (stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || access(file.c_str(), R_OK) != 0) {
        if (error != nullptr)
            *error = "cannot read the recording " + file;
        return false;
    }
    const char* const gpsdHome = std::getenv("GPSD_HOME");
    const char* const path = std::getenv("PATH");
    if (FindGpsd(gpsdHome != nullptr ? gpsdHome : "", path != nullptr ? path : "").empty()) {
        if (error != nullptr)
            *error = std::string("cannot run gpsfake: gpsd is not installed (") + kPackagesNeeded + ")";
        return false;
    }
    if (!InPath("gpsfake")) {
        if (error != nullptr)
            *error = std::string("cannot run gpsfake: it is not installed (") + kPackagesNeeded + ")";
        return false;
    }
    const std::string portText = std::to_string(port);
    const std::string paceText = std::to_string(std::clamp(
        std::isfinite(paceSeconds) ? paceSeconds : kDefaultPaceSeconds, kFastestPaceSeconds, kSlowestPaceSeconds));
    m_command.clear();
    // Without setpriv (util-linux) the replay still runs; only the backstop for a killed host is missing.
    const bool backstop = InPath(kDieWithParent[0]);
    std::string monitor;
    for (const char* word : kDieWithParent) {
        if (backstop)
            m_command.emplace_back(word);
        monitor += std::string(monitor.empty() ? "" : " ") + word;
    }
    m_command.emplace_back("gpsfake");
    if (once)
        m_command.emplace_back("-1");
    m_command.insert(m_command.end(), {"-p", "-q", "-W", kEndWaitSeconds, "-c", paceText, "-P", portText});
    if (backstop)
        m_command.insert(m_command.end(), {"-m", monitor});
    // gpsfake would take a name beginning with '-' for an option.
    m_command.insert(m_command.end(), {"--", file});
    m_starts = 0;
    return Launch(error);
}

bool GpsfakeReplay::Launch(std::string* error) {
    ++m_starts;
    // gpsfake names its gpsd's control socket after its own process id in TMPDIR and takes the name's presence
    // for gpsd's readiness. Its gpsd leaves the socket behind when it is ended, and process ids come round again:
    // in a shared folder a later gpsfake found its name taken by a dead socket, went on before its gpsd listened,
    // and failed with "Connection refused". Each run gets a new folder of its own, removed with the run.
    std::error_code noTemporaryFolder;
    std::filesystem::path temporary = std::filesystem::temp_directory_path(noTemporaryFolder);
    if (noTemporaryFolder)
        temporary = "/tmp";
    std::string folder = (temporary / "skarvo-gpsfake-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        if (error != nullptr)
            *error = "cannot make a folder for gpsfake in " + temporary.string();
        return false;
    }
    m_folder = folder;
    // In pipe mode gpsfake copies all its gpsd says to its output, which nobody reads: that goes nowhere, and
    // only its messages come back.
    std::vector<std::string> args = {"sh", "-c", "exec \"$@\" >/dev/null", "sh", "env", "TMPDIR=" + folder};
    args.insert(args.end(), m_command.begin(), m_command.end());
    std::vector<wxString> words(args.begin(), args.end());
    std::vector<const wxChar*> argv;
    argv.reserve(words.size() + 1);
    for (const wxString& word : words)
        argv.push_back(word.wc_str());
    argv.push_back(nullptr);

    auto process = std::make_unique<GpsfakeProcess>();
    process->Redirect();
    const long pid = wxExecute(argv.data(), wxEXEC_ASYNC | wxEXEC_MAKE_GROUP_LEADER, process.get());
    if (pid <= 0) {
        RemoveFolder();
        if (error != nullptr)
            *error = std::string("cannot run gpsfake (") + kPackagesNeeded + ")";
        // The toolkit has not taken the process object on when nothing was started.
        return false;
    }
    // gpsfake reads nothing from its input.
    process->CloseOutput();
    m_process = std::move(process);
    m_pid = pid;
    m_said.clear();

    // Its input stays open for as long as the host lives; its end, however it comes, ends gpsfake's group and
    // removes the run's folder.
    auto watcher = std::make_unique<GpsfakeProcess>();
    watcher->Redirect();
    const wxString script = wxString::Format("read line; kill -s KILL -- -%ld; rm -rf -- \"$0\"", pid);
    const wxString folderName = wxString::FromUTF8(folder);
    const wxChar* const watch[] = {wxS("sh"), wxS("-c"), script.wc_str(), folderName.wc_str(), nullptr};
    const long watcherPid = wxExecute(watch, wxEXEC_ASYNC | wxEXEC_MAKE_GROUP_LEADER, watcher.get());
    if (watcherPid > 0) {
        m_watcher = std::move(watcher);
        m_watcherPid = watcherPid;
    }
    return true;
}

void GpsfakeReplay::RemoveFolder() {
    if (m_folder.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
    m_folder.clear();
}

void GpsfakeReplay::Collect() {
    if (!m_process)
        return;
    // Emptied on every look: a full pipe would stall gpsfake.
    wxInputStream* const in = m_process->GetErrorStream();
    while (in != nullptr && m_process->IsErrorAvailable()) {
        const int c = in->GetC();
        if (in->LastRead() == 0)
            break;
        m_said += static_cast<char>(c);
    }
    if (m_said.size() > kKeptMessageBytes)
        m_said.erase(0, m_said.size() - kKeptMessageBytes);
}

bool GpsfakeReplay::Ended(Ending* ending) {
    if (!m_process)
        return false;
    Collect();
    if (!m_process->ended)
        return false;
    Collect();
    // The watcher first, so that it never signals a group of that number made later.
    End(m_watcher, m_watcherPid);
    // Whatever of the group is left, its gpsd above all, goes with it.
    wxProcess::Kill(static_cast<int>(m_pid), wxSIGKILL, wxKILL_CHILDREN);
    RemoveFolder();
    const int status = m_process->status;
    const std::string lastWords = LastWords(m_said);
    m_process.reset();
    m_pid = 0;
    // gpsfake's one connection to its gpsd is made at its start; it is refused when gpsfake finds the control
    // socket before gpsd listens on it, a moment gpsfake does not wait for. Another run begins the replay anew.
    if (status == 1 && lastWords.find("Connection refused") != std::string::npos && m_starts < kStartAttempts &&
        Launch(nullptr))
        return false;
    if (ending != nullptr) {
        ending->exitStatus = status >= 0 ? status : -1;
        ending->signal = status < 0 ? -status : 0;
        ending->lastWords = lastWords;
    }
    return true;
}

void GpsfakeReplay::End(std::unique_ptr<GpsfakeProcess>& process, long pid) {
    if (!process)
        return;
    // The toolkit learns of an exit when it looks at the signals that came; without an event loop, as in a test,
    // it is asked here.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kGraceMilliseconds);
    wxProcess::Kill(static_cast<int>(pid), wxSIGKILL, wxKILL_CHILDREN);
    while (!process->ended && std::chrono::steady_clock::now() < deadline) {
        if (wxAppConsole* const app = wxAppConsole::GetInstance())
            app->CheckSignal();
        if (!process->ended)
            std::this_thread::sleep_for(std::chrono::milliseconds(kPollMilliseconds));
    }
    if (process->ended)
        process.reset();
    else
        // Not yet seen to end: it goes once it is.
        process.release()->orphaned = true;
}

void GpsfakeReplay::Stop() {
    if (!m_process)
        return;
    End(m_watcher, m_watcherPid);
    const int group = static_cast<int>(m_pid);
    wxProcess::Kill(group, wxSIGTERM, wxKILL_CHILDREN);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kGraceMilliseconds);
    while (!m_process->ended && std::chrono::steady_clock::now() < deadline) {
        Collect();
        if (wxAppConsole* const app = wxAppConsole::GetInstance())
            app->CheckSignal();
        if (!m_process->ended)
            std::this_thread::sleep_for(std::chrono::milliseconds(kPollMilliseconds));
    }
    // gpsfake may ignore SIGTERM, and its gpsd must not outlive it either way.
    End(m_process, m_pid);
    m_pid = 0;
    RemoveFolder();
}
