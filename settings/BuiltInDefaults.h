// The builder defaults compiled into every program from settings/data/settings-defaults.ini
// (the phone's built-in passwords): a program whose data file is missing still builds
// records with them. The table is generated at build time; the source holds no value.
#pragma once

#include <span>
#include <string_view>

struct BuiltInDefault {
    std::string_view key;
    std::string_view value;
};

std::span<const BuiltInDefault> BuiltInBuilderDefaults();
