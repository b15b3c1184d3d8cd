#include "cli/CommonOptions.h"

#include "platform/ProfileValues.h"

#include <arpa/inet.h>
#include <charconv>
#include <netdb.h>

namespace {

constexpr CommonOption kOptions[] = {
    {"--profile", true, "FILE  use this profile file instead of VorTool's own"},
    {"--phone", true, "ADDR  the phone's address (\"Peer\"/\"IPAddress\")"},
    {"--tcp", false, "      connect over TCP/IP"},
    {"--rs232", false, "      connect over the RS232 port"},
    {"--com", true, "1|2   the RS232 port"},
    {"--device", true, "PATH  the serial device that stands for the chosen port in this run"},
    {"--page", true, "N     the flash page, 0 to 15"},
    {"--flash-type", true, "N     the flash chip type, 0 to 5"},
    {"--length", true, "N     the SDRAM save length, 0 to 640000"},
    {"--codec", true, "N     the codec type, 0 to 7"},
    {"--acm", false, "      use the audio compression service"},
    {"--no-acm", false, "      use the codec library instead of the audio compression service"},
    {"--vad", false, "      voice activity detection for G.729 and G.723.1"},
    {"--no-vad", false, "      no voice activity detection"},
    {"--high-rate", false, "      the 6.3 kbit/s rate of G.723.1"},
    {"--no-high-rate", false, "      the 5.3 kbit/s rate of G.723.1"},
    {"--yes", false, "      answer yes to the command's questions"},
    {"--progress", true, "MODE  bar, plain or none (bar on a terminal, else plain)"},
    {"--json", false, "      print one JSON object per result on stdout"},
};

bool ParseRange(const std::string& text, int low, int high, int& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= low &&
           value <= high;
}

// The same ranges as the profile's values are checked against when they are read.
struct RangedKey {
    const char* option;
    const ProfileIntKey& key;
};

constexpr RangedKey kRangedKeys[] = {
    {"--page", kFlashPageKey},
    {"--flash-type", kFlashTypeKey},
    {"--length", kSaveLengthKey},
    {"--codec", kCodecTypeKey},
};

struct FlagKey {
    const char* option;
    const char* section;
    const char* key;
    int value;
};

constexpr FlagKey kFlagKeys[] = {
    {"--tcp", "Comm", "Type", 1},
    {"--rs232", "Comm", "Type", 0},
    {"--acm", "UdpAudio", "NoAcm", 0},
    {"--no-acm", "UdpAudio", "NoAcm", 1},
    {"--vad", "UdpAudio", "UseVAD", 1},
    {"--no-vad", "UdpAudio", "UseVAD", 0},
    {"--high-rate", "UdpAudio", "UseHighRate", 1},
    {"--no-high-rate", "UdpAudio", "UseHighRate", 0},
};

} // namespace

const CommonOption* FindCommonOption(std::string_view name) {
    for (const CommonOption& option : kOptions)
        if (name == option.name)
            return &option;
    return nullptr;
}

std::string CommonOptionsHelp() {
    std::string text;
    for (const CommonOption& option : kOptions)
        text += "  " + std::string(option.name) + " " + option.help + "\n";
    return text;
}

bool ParsePhoneAddress(const std::string& text, std::uint32_t& address) {
    in_addr parsed{};
    if (inet_pton(AF_INET, text.c_str(), &parsed) == 1) {
        address = ntohl(parsed.s_addr);
        return true;
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (getaddrinfo(text.c_str(), nullptr, &hints, &found) != 0 || !found)
        return false;
    address = ntohl(reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr.s_addr);
    freeaddrinfo(found);
    return true;
}

bool ApplyCommonOption(IProfile& profile, std::string_view name, const std::string& value,
                       std::string& error) {
    for (const FlagKey& flag : kFlagKeys)
        if (name == flag.option) {
            profile.WriteProfileInt(flag.section, flag.key, flag.value);
            return true;
        }
    for (const RangedKey& ranged : kRangedKeys)
        if (name == ranged.option) {
            int number = 0;
            const ProfileIntKey& key = ranged.key;
            if (!ParseRange(value, key.low, key.high, number)) {
                error = std::string(name) + " takes a number from " + std::to_string(key.low) +
                        " to " + std::to_string(key.high);
                return false;
            }
            profile.WriteProfileInt(key.section, key.key, number);
            return true;
        }
    if (name == "--com") {
        if (value != "1" && value != "2") {
            error = "--com takes 1 or 2";
            return false;
        }
        profile.WriteProfileString("Rs232", "Port", "COM" + value);
        return true;
    }
    if (name == "--device") {
        // The device stands for the port in effect ("COM1" selects COM1, anything else COM2).
        const bool com1 = profile.GetProfileString("Rs232", "Port", "COM1") == "COM1";
        profile.WriteProfileString("Rs232", com1 ? "COM1Device" : "COM2Device", value);
        return true;
    }
    if (name == "--phone") {
        std::uint32_t address = 0;
        if (!ParsePhoneAddress(value, address)) {
            error = "--phone: unknown address " + value;
            return false;
        }
        if (!IsPhoneAddress(address)) {
            error = "--phone: " + value + " is no address of a phone";
            return false;
        }
        profile.WriteProfileInt("Peer", "IPAddress", static_cast<int>(address));
        return true;
    }
    return true; // --profile, --yes, --progress and --json belong to the run itself
}
