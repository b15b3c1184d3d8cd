// The installation these tests run: this build tree installed once per run, with DESTDIR,
// into a staging folder outside the build tree (the fixture "staged_install"), so that its
// programs can only find what the installation holds.
#pragma once

#include "testsupport/RunProgram.h"

#include <filesystem>
#include <string>
#include <vector>

// A path of the installation, relative to its prefix ("bin/VorTool").
std::filesystem::path Staged(const std::string& relative);

// Runs the installed program bin/name in workDir (empty: the current folder); env holds
// "NAME=value" to set and "-NAME" to remove. Without a run path to find libvx_voice (a /usr
// prefix), the loader is pointed at the installation's library folder.
ProgramResult RunInstalled(const std::string& name, const std::vector<std::string>& args,
                           const std::string& workDir = {},
                           const std::vector<std::string>& env = {});

// The text of a file.
std::string ReadFile(const std::filesystem::path& path);
