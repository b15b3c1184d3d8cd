// The system's side of writing a file whole: the content goes to a staging file, and only a
// complete staging file takes the destination's place. One implementation per system
// (FileReplacementPosix.cpp here).
//
// The rules every implementation keeps:
// - a destination reached through symbolic links is written where the links point, and the
//   links stay;
// - an existing destination that cannot be opened for writing is refused, as one that
//   cannot be created is; a folder is refused;
// - a replaced destination keeps its permissions, and its owner where the user may keep it;
//   a hard-linked destination, or one in a folder the user may not write, is written over
//   in place once the new content is complete, so every name of it sees the new content;
//   a device or pipe is written directly;
// - a new file gets the usual permissions, or the owner's only for files that hold secrets;
// - a staging file is removed when the write is abandoned, on SIGINT, SIGTERM and SIGHUP,
//   and, when a process was killed without its chance to clean up, at the next write of the
//   same destination (staging files are named ".NAME.vortool-PID-XXXXXX").
#pragma once

#include <cstdio>
#include <memory>
#include <string>

enum class NewFileAccess {
    Everyone,  // as an ordinary new file, after the user's umask
    OwnerOnly, // files holding passwords: readable and writable by the owner alone
};

class CFileReplacement {
public:
    CFileReplacement();
    ~CFileReplacement();
    CFileReplacement(const CFileReplacement&) = delete;
    CFileReplacement& operator=(const CFileReplacement&) = delete;

    // Prepares to replace path; false when it cannot be written (nothing changed then).
    bool Begin(const std::string& path, NewFileAccess access);
    // Where the content goes, between Begin and Finish or Abandon; null otherwise.
    std::FILE* Stream() const;
    // Flushes the content and puts it in the destination's place; false when any of it
    // failed, with the old destination as it was.
    bool Finish();
    // Drops the staging file; the destination stays as it was.
    void Abandon();

    struct State;

private:
    std::unique_ptr<State> m_state;
};
