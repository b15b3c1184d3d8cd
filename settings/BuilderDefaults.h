// Builder defaults that ship as a data file instead of living in the code: the phone's
// built-in passwords. The file, "settings-defaults.ini", is an INI file whose section
// [PhoneSettings] holds Key=Value lines; it is installed in share/vortool/ beside the
// program's folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

inline constexpr std::string_view kShippedDefaultsName = "settings-defaults.ini";

// Replaces the shipped defaults by those of the file at path; false when it cannot be read.
bool LoadBuilderDefaults(const std::string& path);

// The shipped default of a "PhoneSettings" key, if the file names it. The shipped file is
// read the first time a default is asked for, unless LoadBuilderDefaults came first.
std::optional<std::string> ShippedBuilderDefault(std::string_view key);
