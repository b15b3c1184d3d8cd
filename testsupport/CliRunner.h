// vortool-cli run as a user runs it, in a home folder of the test's own: HOME and
// XDG_CONFIG_HOME point into it, so no run reads or writes the profile of whoever runs the
// tests.
#pragma once

#include "testsupport/RunProgram.h"

#include <string>
#include <vector>

// vortool-cli with exactly these arguments, and extraEnv ("NAME=value") added to the
// environment.
ProgramResult RunCliAsGiven(const ScratchDir& home, const std::vector<std::string>& args,
                            const std::vector<std::string>& extraEnv = {});
// vortool-cli with args, then --profile HOME/profile.ini.
ProgramResult RunCli(const ScratchDir& home, std::vector<std::string> args,
                     const std::vector<std::string>& extraEnv = {});

// For runs whose peak memory is measured: a program built with AddressSanitizer otherwise
// keeps up to 256 MB of freed memory in quarantine, which would count as its own.
inline const std::vector<std::string> kMeasuredMemoryEnv = {"ASAN_OPTIONS=quarantine_size_mb=1"};

// RunCli as an ordinary user: as root through setpriv as nobody, since root passes every
// mode check (home and the files the run uses must be that user's: GiveToOrdinaryUser).
ProgramResult RunCliAsOrdinaryUser(const ScratchDir& home, std::vector<std::string> args);
