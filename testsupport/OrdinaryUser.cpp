/*
 * Picks an unprivileged identity for tests run as root, hands files over to it and runs work under
 * it in a forked child. Without root, the current user serves and nothing is forked or changed.
 */
#include "testsupport/OrdinaryUser.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

} // namespace

uid_t OrdinaryUserId() {
    return geteuid() == 0 ? kNobody : geteuid();
}

gid_t OrdinaryGroupId() {
    return geteuid() == 0 ? kNoGroup : getegid();
}

void GiveToOrdinaryUser(const std::filesystem::path& path) {
    if (geteuid() != 0)
        return;
    (void)!lchown(path.c_str(), kNobody, kNoGroup);
    std::error_code error;
    if (std::filesystem::is_directory(std::filesystem::symlink_status(path, error)))
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path, error))
            (void)!lchown(entry.path().c_str(), kNobody, kNoGroup);
}

// As root, work runs in a child: only its true or false comes back, and changes it makes to memory
// are lost.
bool AsOrdinaryUser(const std::function<bool()>& work) {
    if (geteuid() != 0)
        return work();
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        // Groups go first, since after setuid the child may no longer change them.
        if (setgroups(0, nullptr) != 0 || setgid(kNoGroup) != 0 || setuid(kNobody) != 0)
            _exit(2);
        _exit(work() ? 0 : 1);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
