// Converters that write C headers for the firmware build: arrays of the firmware's type
// CCHAR with lower-case two-digit hex initialisers. Each shows its failures and returns true
// when it wrote its destination; an old destination stays as it was otherwise.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class IPrompt;

// The source's bytes as the array _cData_NAME[DATA_NAME_SIZE] inside "#ifdef __LOAD_SDRAM",
// 24 initialisers a line; NAME is the destination's file name in upper case.
bool BinaryToHeader(const std::string& destination, const std::string& source, IPrompt& prompt);

// The code of an 8051 hex page, from address 0 to the end of its data, as the array
// NAME_Code[NAME_CODE_SIZE], 16 initialisers a line, with CR LF line ends and no line end
// after the closing "};". NAME is the source's file name in upper case. A file without data
// writes nothing.
bool HexToHeader(const std::string& destination, const std::string& source, IPrompt& prompt);

// A digit map as exactly kDigitMapEntries character initialisers, 16 a line, to be included
// inside an array's braces; the last entry is always 0, so the map is a NUL-terminated text
// of at most kDigitMapEntries - 1 characters. Quotes, backslashes and bytes that do not
// print are C escapes, so the header always compiles.
inline constexpr std::size_t kDigitMapEntries = 2048;
std::string DigitMapHeaderText(std::string_view map);
bool DigitMapToHeader(const std::string& destination, const std::string& source, IPrompt& prompt);
