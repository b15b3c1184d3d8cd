// Builder defaults that ship as a data file instead of living in the code: the phone's
// built-in passwords. The file, "settings-defaults.ini", is an INI file whose section
// [PhoneSettings] holds Key=Value lines. Its values are compiled into every program
// (BuiltInDefaults.h); a copy installed in share/vortool/ beside the program's folder may
// change them, key by key.
#pragma once

#include <optional>
#include <string>
#include <string_view>

inline constexpr std::string_view kShippedDefaultsName = "settings-defaults.ini";

// The built-in defaults, changed by the keys the file at path names; false (and the
// built-in defaults alone) when it cannot be read.
bool LoadBuilderDefaults(const std::string& path);

// The shipped default of a "PhoneSettings" key, if there is one. The installed file is
// read the first time a default is asked for, unless LoadBuilderDefaults came first.
std::optional<std::string> ShippedBuilderDefault(std::string_view key);
