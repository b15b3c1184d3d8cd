// vortool-cli run as a user runs it, in a home folder of the test's own: HOME and
// XDG_CONFIG_HOME point into it, so no run reads or writes the profile of whoever runs the
// tests.
#pragma once

#include "testsupport/RunProgram.h"

#include <string>
#include <vector>

// vortool-cli with exactly these arguments.
ProgramResult RunCliAsGiven(const ScratchDir& home, const std::vector<std::string>& args);
// vortool-cli with args, then --profile HOME/profile.ini.
ProgramResult RunCli(const ScratchDir& home, std::vector<std::string> args);
