// Files for the harnesses whose parsers read files by name: one scratch folder per fuzzing
// process, removed when it ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A path in the scratch folder (the folder ends with the path separator).
std::string FuzzFolder();
std::string FuzzPath(const std::string& name);
// Writes the bytes to the file name of the scratch folder and returns its path.
std::string FuzzFile(const std::string& name, const std::uint8_t* data, std::size_t size);
