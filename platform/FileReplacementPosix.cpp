#include "platform/FileReplacement.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* kStagingMark = ".vortool-";
constexpr std::size_t kStagingSuffix = 6; // mkstemp's XXXXXX
// Room in a file name for the dot, the mark, a process id and the suffix.
constexpr std::size_t kNameKept = 200;
constexpr int kMostLinks = 40;

// Staging files a signal may have to remove: fixed slots, as a signal handler may neither
// allocate nor lock.
struct StagingSlot {
    std::atomic<bool> claimed{false};
    std::atomic<bool> armed{false};
    char path[PATH_MAX] = {};
};
std::array<StagingSlot, 32> g_staging;

extern "C" void RemoveStagingAndStop(int signal) {
    for (StagingSlot& slot : g_staging)
        if (slot.armed.load())
            unlink(slot.path);
    std::signal(signal, SIG_DFL);
    raise(signal); // delivered with its default action once the handler returns
}

// Installed once, and only over the default action: a program that handles a signal itself
// ends through its own code, which abandons its writes.
void InstallStopHandlers() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
            struct sigaction current {};
            if (sigaction(signal, nullptr, &current) != 0 || (current.sa_flags & SA_SIGINFO) ||
                current.sa_handler != SIG_DFL)
                continue;
            struct sigaction handler {};
            handler.sa_handler = RemoveStagingAndStop;
            sigemptyset(&handler.sa_mask);
            sigaction(signal, &handler, nullptr);
        }
    });
}

StagingSlot* Arm(const std::string& path) {
    if (path.size() >= PATH_MAX)
        return nullptr;
    for (StagingSlot& slot : g_staging) {
        bool expected = false;
        if (slot.claimed.compare_exchange_strong(expected, true)) {
            std::memcpy(slot.path, path.c_str(), path.size() + 1);
            slot.armed.store(true);
            return &slot;
        }
    }
    return nullptr; // still removed when abandoned, or at the next write
}

void Disarm(StagingSlot*& slot) {
    if (!slot)
        return;
    slot->armed.store(false);
    slot->claimed.store(false);
    slot = nullptr;
}

std::string FolderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

std::string NameOf(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// The path the links lead to; empty when they go round in circles.
std::string FollowLinks(std::string path) {
    for (int hop = 0; hop < kMostLinks; ++hop) {
        char target[PATH_MAX];
        const ssize_t length = readlink(path.c_str(), target, sizeof target);
        if (length < 0)
            return path; // no link (or no file): this is the destination
        if (length == static_cast<ssize_t>(sizeof target))
            return {};
        std::string next(target, static_cast<std::size_t>(length));
        if (next.front() != '/')
            next = FolderOf(path) + "/" + next;
        path = std::move(next);
    }
    return {};
}

std::string StagingPrefix(const std::string& name) {
    return "." + name.substr(0, kNameKept) + kStagingMark;
}

// Staging files of this destination left by processes that no longer run.
void RemoveStaleStaging(const std::string& folder, const std::string& name) {
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return;
    const std::string prefix = StagingPrefix(name);
    std::vector<std::string> stale;
    while (const dirent* entry = readdir(dir)) {
        const std::string_view file = entry->d_name;
        if (!file.starts_with(prefix))
            continue;
        const std::string_view rest = file.substr(prefix.size());
        pid_t pid = 0;
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
        const std::size_t digits = static_cast<std::size_t>(end - rest.data());
        if (error != std::errc() || digits == 0 || rest.size() != digits + 1 + kStagingSuffix ||
            rest[digits] != '-' || pid <= 0 || pid == getpid())
            continue;
        if (kill(pid, 0) != 0 && errno == ESRCH)
            stale.emplace_back(file);
    }
    for (const std::string& file : stale)
        unlinkat(dirfd(dir), file.c_str(), 0);
    closedir(dir);
}

// The umask without changing it, where the system tells it.
mode_t CurrentUmask() {
    if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        unsigned mask = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, status))
            found = std::sscanf(line, "Umask: %o", &mask) == 1;
        std::fclose(status);
        if (found)
            return static_cast<mode_t>(mask);
    }
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

bool WriteAll(int fd, const char* data, std::size_t size, off_t offset) {
    while (size > 0) {
        const ssize_t written = pwrite(fd, data, size, offset);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<std::size_t>(written);
        offset += written;
    }
    return true;
}

// Copies the staging file over the destination from offset 0 and cuts what is left after.
bool CopyOver(int staging, int destination) {
    std::vector<char> buffer(256 * 1024);
    off_t offset = 0;
    for (;;) {
        const ssize_t got = pread(staging, buffer.data(), buffer.size(), offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;
        if (!WriteAll(destination, buffer.data(), static_cast<std::size_t>(got), offset))
            return false;
        offset += got;
    }
    return ftruncate(destination, offset) == 0 && fsync(destination) == 0;
}

} // namespace

struct CFileReplacement::State {
    enum class Kind {
        Rename,   // the staging file beside the destination takes its name
        CopyOver, // the complete staging file is copied into the destination
        Direct,   // a device or pipe, written as it comes
    };
    Kind kind = Kind::Rename;
    std::string destination;
    std::string stagingPath; // empty for an anonymous staging file
    std::FILE* stream = nullptr;
    int destinationFd = -1; // CopyOver: the destination, opened for writing at Begin
    StagingSlot* slot = nullptr;

    ~State() {
        if (stream)
            std::fclose(stream);
        if (destinationFd >= 0)
            close(destinationFd);
        if (!stagingPath.empty())
            unlink(stagingPath.c_str());
        Disarm(slot);
    }
};

CFileReplacement::CFileReplacement() = default;
CFileReplacement::~CFileReplacement() = default;

bool CFileReplacement::Begin(const std::string& path, NewFileAccess access) {
    Abandon();
    if (path.empty())
        return false;
    auto state = std::make_unique<State>();
    state->destination = FollowLinks(path);
    if (state->destination.empty())
        return false;
    struct stat old {};
    const bool exists = stat(state->destination.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode))
        return false;
    if (exists && !S_ISREG(old.st_mode)) {
        const int fd = open(state->destination.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (fd < 0 || !(state->stream = fdopen(fd, "wb"))) {
            if (fd >= 0)
                close(fd);
            return false;
        }
        state->kind = State::Kind::Direct;
        m_state = std::move(state);
        return true;
    }
    if (exists) {
        // Refused as a missing file that cannot be created is: opening it for writing
        // changes nothing, and keeps it for a write in place.
        state->destinationFd = open(state->destination.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (state->destinationFd < 0)
            return false;
    }

    const std::string folder = FolderOf(state->destination);
    const std::string name = NameOf(state->destination);
    RemoveStaleStaging(folder, name);
    InstallStopHandlers();
    std::string staging = folder + "/" + StagingPrefix(name) + std::to_string(getpid()) + "-" +
                          std::string(kStagingSuffix, 'X');
    int fd = mkostemp(staging.data(), O_CLOEXEC);
    if (fd >= 0) {
        state->stagingPath = staging;
        state->slot = Arm(staging);
    } else if (exists) {
        // A folder the user may not write: stage the content where temporary files go.
        std::FILE* anonymous = std::tmpfile();
        fd = anonymous ? dup(fileno(anonymous)) : -1;
        if (anonymous)
            std::fclose(anonymous);
    }
    if (fd < 0 || !(state->stream = fdopen(fd, "w+b"))) {
        if (fd >= 0)
            close(fd);
        return false;
    }

    if (!exists) {
        fchmod(fd, access == NewFileAccess::OwnerOnly ? 0600 : 0666 & ~CurrentUmask());
        state->kind = State::Kind::Rename;
    } else if (old.st_nlink > 1 || state->stagingPath.empty()) {
        state->kind = State::Kind::CopyOver;
    } else {
        // The owner first: a change of owner clears the set-id bits the mode then restores.
        if (fchown(fd, old.st_uid, old.st_gid) != 0)
            (void)!fchown(fd, static_cast<uid_t>(-1), old.st_gid);
        fchmod(fd, old.st_mode & 07777);
        close(state->destinationFd);
        state->destinationFd = -1;
        state->kind = State::Kind::Rename;
    }
    m_state = std::move(state);
    return true;
}

std::FILE* CFileReplacement::Stream() const {
    return m_state ? m_state->stream : nullptr;
}

bool CFileReplacement::Finish() {
    if (!m_state)
        return false;
    State& state = *m_state;
    bool ok = std::fflush(state.stream) == 0;
    switch (state.kind) {
    case State::Kind::Direct:
        break;
    case State::Kind::Rename:
        ok = ok && fsync(fileno(state.stream)) == 0;
        ok = std::fclose(state.stream) == 0 && ok;
        state.stream = nullptr;
        if (ok && std::rename(state.stagingPath.c_str(), state.destination.c_str()) == 0) {
            state.stagingPath.clear();
            // The folder's entry too, so that the new name survives a crash.
            const int folder = open(FolderOf(state.destination).c_str(), O_RDONLY | O_CLOEXEC);
            if (folder >= 0) {
                fsync(folder);
                close(folder);
            }
        } else {
            ok = false;
        }
        break;
    case State::Kind::CopyOver:
        ok = ok && CopyOver(fileno(state.stream), state.destinationFd);
        ok = close(state.destinationFd) == 0 && ok;
        state.destinationFd = -1;
        break;
    }
    if (state.stream)
        ok = std::fclose(state.stream) == 0 && ok;
    state.stream = nullptr;
    m_state.reset();
    return ok;
}

void CFileReplacement::Abandon() {
    m_state.reset();
}
