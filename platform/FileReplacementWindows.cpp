// CFileReplacement on Windows: the staging file is made beside the destination with
// CreateFileW and moved over it with MoveFileExW. Refused, with nothing written: a folder,
// and an existing destination that cannot be opened for writing (read-only, or denied).
// A file that holds secrets gets the folder's permissions there: the profile's folder is
// the user's own.
#include "platform/FileReplacement.h"
#include "platform/WindowsText.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace {

// The C library's error number for a failed call of the Windows API.
int ErrnoOf(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
        return ENOENT;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_INVALID_NAME:
        return EINVAL;
    default:
        return EACCES;
    }
}

bool Fail(DWORD error) {
    errno = ErrnoOf(error);
    return false;
}

// Whether a destination may be replaced: absent, or a file this user may write.
bool MayReplace(const std::wstring& destination) {
    const DWORD attributes = GetFileAttributesW(destination.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || Fail(error);
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        errno = EISDIR;
        return false;
    }
    if (attributes & FILE_ATTRIBUTE_READONLY) {
        errno = EACCES;
        return false;
    }
    const HANDLE file = CreateFileW(destination.c_str(), GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return Fail(GetLastError());
    CloseHandle(file);
    return true;
}

} // namespace

struct CFileReplacement::State {
    std::string destination;
    std::string stagingPath;
    std::FILE* stream = nullptr;

    ~State() {
        if (stream)
            std::fclose(stream);
        if (!stagingPath.empty())
            DeleteFileW(WidenUtf8(stagingPath).c_str());
    }
};

CFileReplacement::CFileReplacement() = default;
CFileReplacement::~CFileReplacement() = default;

bool CFileReplacement::Begin(const std::string& path, NewFileAccess) {
    Abandon();
    if (path.empty() || !MayReplace(WidenUtf8(path)))
        return false;
    auto state = std::make_unique<State>();
    state->destination = path;
    // A name of the process and a counter, tried until one is free.
    static std::atomic<unsigned> counter = 0;
    HANDLE staging = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && staging == INVALID_HANDLE_VALUE; ++attempt) {
        state->stagingPath = path + ".vortool-" + std::to_string(GetCurrentProcessId()) + "-" +
                             std::to_string(++counter);
        staging = CreateFileW(WidenUtf8(state->stagingPath).c_str(), GENERIC_WRITE, 0, nullptr,
                              CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (staging == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) {
            state->stagingPath.clear();
            return Fail(GetLastError());
        }
    }
    if (staging == INVALID_HANDLE_VALUE) {
        state->stagingPath.clear();
        return Fail(ERROR_FILE_EXISTS);
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(staging), _O_BINARY | _O_WRONLY);
    state->stream = fd < 0 ? nullptr : _fdopen(fd, "wb");
    if (!state->stream) {
        if (fd < 0)
            CloseHandle(staging);
        else
            _close(fd);
        return false;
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
    bool ok = std::fflush(state.stream) == 0 && _commit(_fileno(state.stream)) == 0;
    ok = std::fclose(state.stream) == 0 && ok;
    state.stream = nullptr;
    if (ok &&
        MoveFileExW(WidenUtf8(state.stagingPath).c_str(), WidenUtf8(state.destination).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        state.stagingPath.clear();
    } else {
        if (ok)
            errno = ErrnoOf(GetLastError());
        ok = false;
    }
    m_state.reset();
    return ok;
}

void CFileReplacement::Abandon() {
    m_state.reset();
}
