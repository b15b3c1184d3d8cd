#include "cli/CommonOptions.h"

#include "audio/CodecTypes.h"
#include "platform/ProfileValues.h"

#include <algorithm>
#include <arpa/inet.h>
#include <charconv>
#include <netdb.h>

namespace {

constexpr CommonOption kOptions[] = {
    {"--profile", "FILE", "use this profile file instead of VorTool's own", 0},
    {"--phone", "ADDR", "the phone's address (\"Peer\"/\"IPAddress\"); again for more phones",
     kUsesLink},
    {"--phones", "FILE", "the phones of the run, one address a line (# begins a comment)",
     kUsesLink},
    {"--parallel", "N", "phones served at a time in a run on several, 1 to 64 (default 8)",
     kUsesLink},
    {"--tcp", nullptr, "connect over TCP/IP", kUsesLink},
    {"--rs232", nullptr, "connect over the RS232 port", kUsesLink},
    {"--com", "1|2", "the RS232 port", kUsesLink},
    {"--device", "PATH", "the serial device that stands for the chosen port in this run",
     kUsesLink},
    {"--page", "N", "the flash page, 0 to 15", kUsesFlash},
    {"--flash-type", "N", "the flash chip type, 0 to 5", kUsesFlash},
    {"--length", "N", "the SDRAM save length, 0 to 640000", kUsesLength},
    {"--codec", "N", "the codec type, 0 to 7 (5 and 6 set the save length, as in VorTool)",
     kUsesCodec},
    {"--acm", nullptr, "use the audio compression service", kUsesAudioFlags},
    {"--no-acm", nullptr, "use the codec library instead of the audio compression service",
     kUsesAudioFlags},
    {"--vad", nullptr, "voice activity detection for G.729 and G.723.1", kUsesAudioFlags},
    {"--no-vad", nullptr, "no voice activity detection", kUsesAudioFlags},
    {"--high-rate", nullptr, "the 6.3 kbit/s rate of G.723.1", kUsesAudioFlags},
    {"--no-high-rate", nullptr, "the 5.3 kbit/s rate of G.723.1", kUsesAudioFlags},
    {"--yes", nullptr, "answer yes to the command's questions", kUsesYes},
    {"--progress", "bar|plain|none", "how progress shows (bar on a terminal, else plain)",
     kUsesProgress},
    {"--json", nullptr, "print one JSON object per result on stdout, also on failure", 0},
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

std::span<const CommonOption> CommonOptions() {
    return kOptions;
}

const CommonOption* FindCommonOption(std::string_view name) {
    for (const CommonOption& option : kOptions)
        if (name == option.name)
            return &option;
    return nullptr;
}

std::string OptionHelpLine(std::string_view option, std::string_view value, std::string_view help) {
    constexpr std::size_t kColumn = 22;
    std::string line = "  " + std::string(option);
    if (!value.empty())
        line += " " + std::string(value);
    line.resize(std::max(line.size() + 2, kColumn), ' ');
    return line + std::string(help) + "\n";
}

std::string CommonOptionsHelp(unsigned uses) {
    std::string text;
    for (const CommonOption& option : kOptions)
        if (option.group == 0 || (option.group & uses))
            text += OptionHelpLine(option.name, option.value ? option.value : "", option.help);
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
            // Choosing G.729 or G.723.1 sets the save length, as the main window's codec list
            // does; a --length after it changes it again.
            if (name == "--codec")
                profile.WriteProfileInt(
                    "Sdram", "SaveLength",
                    SaveLengthOfCodec(number, profile.GetProfileInt("Sdram", "SaveLength", 0)));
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
