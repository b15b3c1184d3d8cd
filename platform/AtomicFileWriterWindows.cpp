// AtomicFileWriter on Windows: the staging file is made beside the destination with
// CreateFileW and moved over it with MoveFileExW. Refused, with nothing written: a folder,
// and an existing destination that cannot be opened for writing (read-only, or denied).
// Write and WriteText are shared with the other systems (TextFile.cpp).
#include "platform/TextFile.h"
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

bool AtomicFileWriter::Open(const std::string& path) {
    Discard();
    m_path = path;
    if (!MayReplace(WidenUtf8(path)))
        return false;
    // A name of the process and a counter, tried until one is free.
    static std::atomic<unsigned> counter = 0;
    HANDLE staging = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && staging == INVALID_HANDLE_VALUE; ++attempt) {
        m_tempPath = path + ".vortool-" + std::to_string(GetCurrentProcessId()) + "-" +
                     std::to_string(++counter);
        staging = CreateFileW(WidenUtf8(m_tempPath).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
        if (staging == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS)
            return Fail(GetLastError());
    }
    if (staging == INVALID_HANDLE_VALUE)
        return Fail(ERROR_FILE_EXISTS);
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(staging), _O_BINARY | _O_WRONLY);
    m_file = fd < 0 ? nullptr : _fdopen(fd, "wb");
    if (!m_file) {
        if (fd < 0)
            CloseHandle(staging);
        else
            _close(fd);
        DeleteFileW(WidenUtf8(m_tempPath).c_str());
        return false;
    }
    m_failed = false;
    return true;
}

bool AtomicFileWriter::Commit() {
    if (!m_file)
        return false;
    bool ok = !m_failed && std::fflush(m_file) == 0 && _commit(_fileno(m_file)) == 0;
    ok = std::fclose(m_file) == 0 && ok;
    m_file = nullptr;
    const std::wstring staging = WidenUtf8(m_tempPath);
    if (ok && MoveFileExW(staging.c_str(), WidenUtf8(m_path).c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    if (ok)
        errno = ErrnoOf(GetLastError());
    DeleteFileW(staging.c_str());
    return false;
}

void AtomicFileWriter::Discard() {
    if (!m_file)
        return;
    std::fclose(m_file);
    m_file = nullptr;
    DeleteFileW(WidenUtf8(m_tempPath).c_str());
}
