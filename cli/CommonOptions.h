// The options every vortool-cli command takes: the values VorTool's main window keeps in
// its controls. Each one sets its profile key for the run (see OverlayProfile).
#pragma once

#include "platform/Profile.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

// The groups of common options a command takes (Command::uses): --profile and --json always,
// the groups below when the command declares them. The parser refuses the others.
enum CommonOptionGroup : unsigned {
    kUsesPhone = 1u << 0,      // --phone
    kUsesTcp = 1u << 1,        // --tcp
    kUsesRs232 = 1u << 2,      // --rs232, --com, --device
    kUsesFlash = 1u << 3,      // --page, --flash-type
    kUsesLength = 1u << 4,     // --length
    kUsesCodec = 1u << 5,      // --codec
    kUsesAudioFlags = 1u << 6, // --acm, --no-acm, --vad, --no-vad, --high-rate, --no-high-rate
    kUsesYes = 1u << 7,        // --yes
    kUsesProgress = 1u << 8,   // --progress
    // A command that calls the phone over either connection.
    kUsesLink = kUsesPhone | kUsesTcp | kUsesRs232,
};

struct CommonOption {
    const char* name;
    const char* value; // the value's name; null for a flag
    const char* help;
    unsigned group;                // 0: every command
    const char* choices = nullptr; // the values, space-separated, when they are few
    bool takesValue() const { return value != nullptr; }
    std::vector<std::string> Choices() const;
};

// The table, for parsing, "help", the manual page and the completion.
const CommonOption* FindCommonOption(std::string_view name);
std::span<const CommonOption> CommonOptions();
// The options every command takes, as "  --name VALUE  help" lines.
std::string CommonOptionsHelp();
// One help line: the option and its value in a column of their own, then the help.
std::string OptionHelpLine(std::string_view option, std::string_view value, std::string_view help);

// Applies one common option to the run's profile; false with a message in error when the
// value is not acceptable.
bool ApplyCommonOption(IProfile& profile, std::string_view name, const std::string& value,
                       std::string& error);

// "192.168.1.1" (or a host name) to the host-order address the profile keeps.
bool ParsePhoneAddress(const std::string& text, std::uint32_t& address);
// "ADDR" or "ADDR:PORT"; port stays 0 without one. False when the port is not 1 to 65535.
bool SplitPhonePort(const std::string& text, std::string& address, int& port);
