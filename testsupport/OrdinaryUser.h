// Permission checks as an ordinary user would meet them. Root passes every mode check, so a
// test that runs as root gives up root for "nobody" in a child process.
#pragma once

#include <filesystem>
#include <functional>
#include <sys/types.h>

// The user the checks run as: this process's own, or nobody's when it is root.
uid_t OrdinaryUserId();
gid_t OrdinaryGroupId();
// Hands path and everything below it to that user (nothing to do when it is already his).
void GiveToOrdinaryUser(const std::filesystem::path& path);
// work's result, run as that user: in this process, or, as root, in a child process that
// gave up root first; false when the child could not change its user.
bool AsOrdinaryUser(const std::function<bool()>& work);
