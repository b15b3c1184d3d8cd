// The options every vortool-cli command takes: the values VorTool's main window keeps in
// its controls. Each one sets its profile key for the run (see OverlayProfile).
#pragma once

#include "platform/Profile.h"

#include <span>
#include <string>
#include <string_view>

// Which common options a command uses, for its help (every command accepts them all):
// --profile and --json always, the groups below when the command names them.
enum CommonOptionGroup : unsigned {
    kUsesLink = 1u << 0,       // --phone, --tcp, --rs232, --com, --device
    kUsesFlash = 1u << 1,      // --page, --flash-type
    kUsesLength = 1u << 2,     // --length
    kUsesCodec = 1u << 3,      // --codec
    kUsesAudioFlags = 1u << 4, // --acm, --no-acm, --vad, --no-vad, --high-rate, --no-high-rate
    kUsesYes = 1u << 5,        // --yes
    kUsesProgress = 1u << 6,   // --progress
    kUsesAll = ~0u,
};

struct CommonOption {
    const char* name;
    const char* value; // the value's name; null for a flag
    const char* help;
    unsigned group; // 0: every command
    bool takesValue() const { return value != nullptr; }
};

// The table, for parsing, "help", the manual page and the completion.
const CommonOption* FindCommonOption(std::string_view name);
std::span<const CommonOption> CommonOptions();
// The common options of the groups uses, as "  --name VALUE  help" lines.
std::string CommonOptionsHelp(unsigned uses = kUsesAll);
// One help line: the option and its value in a column of their own, then the help.
std::string OptionHelpLine(std::string_view option, std::string_view value, std::string_view help);

// Applies one common option to the run's profile; false with a message in error when the
// value is not acceptable.
bool ApplyCommonOption(IProfile& profile, std::string_view name, const std::string& value,
                       std::string& error);

// "192.168.1.1" (or a host name) to the host-order address the profile keeps.
bool ParsePhoneAddress(const std::string& text, std::uint32_t& address);
