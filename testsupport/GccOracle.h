// gcc as the oracle of generated C headers: a test writes a small C program that includes
// the header, and what the program prints is compared with what the header must hold.
#pragma once

#include "testsupport/RunProgram.h"

#include <string>
#include <vector>

// Whether this machine has gcc to compile generated headers with.
bool HaveGcc();

// Compiles the C program source in folder (as check.c, -std=c99 -Wall -Werror, so that a
// header that only warns fails too, then flags), runs it and gives its stdout; on failure
// error says which step failed and why.
bool CompileAndRun(const ScratchDir& folder, const std::string& source, std::string& output,
                   std::string& error, const std::vector<std::string>& flags = {});
