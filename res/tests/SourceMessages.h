// The messages that the program's sources hand to the prompt, read from the sources
// themselves: what each call of MessageBox, MessageBoxAbout or AskYesNo shows, followed
// through the constants, local texts and helper functions it is built from. A message
// is a pattern: its fixed text with %1, %2, ... where a value (a file, a number) goes in.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct SourceMessage {
    std::string pattern; // "No data in hex file %1"
    std::string where;   // "convert/HeaderConverters.cpp:72"
};

// Every message of the C++ sources under these folders (tests/ folders left out).
std::vector<SourceMessage> MessagesInSources(const std::filesystem::path& root,
                                             const std::vector<std::string>& folders);
