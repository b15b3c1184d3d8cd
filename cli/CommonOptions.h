// The options every vortool-cli command takes: the values VorTool's main window keeps in
// its controls. Each one sets its profile key for the run (see OverlayProfile).
#pragma once

#include "platform/Profile.h"

#include <span>
#include <string>
#include <string_view>

struct CommonOption {
    const char* name;
    bool takesValue;
    const char* help;
};

// The table, for parsing and for "help".
const CommonOption* FindCommonOption(std::string_view name);
std::string CommonOptionsHelp();
std::span<const CommonOption> CommonOptions();

// An option's help in its two parts: the name of its value ("FILE", "1|2"; empty for a
// flag) and what it does.
struct CommonOptionText {
    std::string value;
    std::string text;
};
CommonOptionText SplitCommonOptionHelp(const CommonOption& option);

// Applies one common option to the run's profile; false with a message in error when the
// value is not acceptable.
bool ApplyCommonOption(IProfile& profile, std::string_view name, const std::string& value,
                       std::string& error);

// "192.168.1.1" (or a host name) to the host-order address the profile keeps.
bool ParsePhoneAddress(const std::string& text, std::uint32_t& address);
