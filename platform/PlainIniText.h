// The values of a profile file read without the settings library, for the files whose
// every line is one the library writes for a plain text value: "[Section]" and "Key=value"
// with names of letters, digits and "_-.", and values of printable ASCII with no quote,
// escape, list separator, comment or leading "@" and no space at either end. Any other
// line (quoted or escaped values, byte arrays, top-level keys, comments, duplicates)
// leaves the file to the library, so a value read here is always the one it reads.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

using PlainIniValues = std::map<std::pair<std::string, std::string>, std::string, std::less<>>;

// The values of text by section and key; nothing when a line is not plain.
std::optional<PlainIniValues> ReadPlainIniText(std::string_view text);

// Whether a section or key name is one the file holds as it is, unescaped.
bool IsPlainIniName(std::string_view name);
