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
    {"--phone", "ADDR[:PORT]",
     "the phone's address; with :PORT its loader is called on PORT; again for more phones",
     kUsesPhone},
    {"--phones", "FILE|discover[:SECONDS]",
     "the phones of the run: one address a line (# begins a comment), or those that answer "
     "the discovery probe",
     kUsesPhone},
    {"--parallel", "N", "phones served at a time in a run on several, 1 to 64 (default 8)",
     kUsesPhone},
    {"--tcp", nullptr, "connect over TCP/IP", kUsesTcp},
    {"--rs232", nullptr, "connect over the RS232 port", kUsesRs232},
    {"--com", "1|2", "the RS232 port", kUsesRs232, "1 2"},
    {"--device", "PATH",
     "the serial device that stands for the chosen port in this run (implies --rs232)", kUsesRs232},
    {"--page", "N", "the flash page, 0 to 15", kUsesFlash, "0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15"},
    {"--flash-type", "N", "the flash chip type, 0 to 5", kUsesFlash, "0 1 2 3 4 5"},
    {"--length", "N", "the SDRAM save length, 0 to 640000", kUsesLength},
    {"--codec", "N", "the codec type, 0 to 7 (5 and 6 set the save length, as in VorTool)",
     kUsesCodec, "0 1 2 3 4 5 6 7"},
    {"--acm", nullptr, "use the audio compression service", kUsesAudioFlags},
    {"--no-acm", nullptr, "use the codec library instead of the audio compression service",
     kUsesAudioFlags},
    {"--vad", nullptr, "voice activity detection for G.729 and G.723.1", kUsesAudioFlags},
    {"--no-vad", nullptr, "no voice activity detection", kUsesAudioFlags},
    {"--high-rate", nullptr, "the 6.3 kbit/s rate of G.723.1", kUsesAudioFlags},
    {"--no-high-rate", nullptr,
     "ask for the 5.3 kbit/s rate of G.723.1 (this encoder always sends 6.3 kbit/s frames)",
     kUsesAudioFlags},
    {"--yes", nullptr, "answer yes to the command's questions", kUsesYes},
    {"--progress", "bar|plain|none", "how progress shows (bar on a terminal, else plain)",
     kUsesProgress, "bar plain none"},
    {"--json", nullptr, "print one JSON object per result on stdout, also on failure", 0},
};

// The whole text must be a number: with bounds 0 and 15, "7" passes, while "7x" fails the end
// test, "16" the range test, and an empty or overflowing text the error test. A number out of
// range is still stored in value, so use value only after true.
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

// The limits come from the referenced keys, so the check and the error message follow a changed
// range, but the help texts in kOptions spell theirs out and do not.
constexpr RangedKey kRangedKeys[] = {
    {"--page", kFlashPageKey},
    {"--flash-type", kFlashTypeKey},
    {"--length", kSaveLengthKey},
    {"--codec", kCodecTypeKey},
};

struct ChoiceOption {
    const char* option;
    const ProfileIntKey& key;
    int value;
};

constexpr ChoiceOption kChoiceOptions[] = {
    {"--tcp", kConnectionKey, 1},
    {"--rs232", kConnectionKey, 0},
};

struct FlagOption {
    const char* option;
    const ProfileFlagKey& key;
    bool on;
};

constexpr FlagOption kFlagOptions[] = {
    {"--acm", kNoAcmKey, false},
    {"--no-acm", kNoAcmKey, true},
    {"--vad", kUseVadKey, true},
    {"--no-vad", kUseVadKey, false},
    {"--high-rate", kUseHighRateKey, true},
    {"--no-high-rate", kUseHighRateKey, false},
};

} // namespace

std::span<const CommonOption> CommonOptions() {
    return kOptions;
}

// Matches the whole name, dashes included, without abbreviations. The result points into the
// static table and is null for an unknown name.
const CommonOption* FindCommonOption(std::string_view name) {
    for (const CommonOption& option : kOptions)
        if (name == option.name)
            return &option;
    return nullptr;
}

std::string OptionHelpLine(std::string_view option, std::string_view value, std::string_view help) {
    constexpr std::size_t kColumn = 29; // past "  --progress bar|plain|none"
    std::string line = "  " + std::string(option);
    if (!value.empty())
        line += " " + std::string(value);
    line.resize(std::max(line.size() + 2, kColumn), ' ');
    return line + std::string(help) + "\n";
}

std::string CommonOptionsHelp() {
    std::string text;
    for (const CommonOption& option : kOptions)
        if (option.group == 0)
            text += OptionHelpLine(option.name, option.value ? option.value : "", option.help);
    return text;
}

std::vector<std::string> CommonOption::Choices() const {
    std::vector<std::string> words;
    for (std::string_view rest = choices ? choices : ""; !rest.empty();) {
        const std::size_t end = std::min(rest.find(' '), rest.size());
        words.emplace_back(rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return words;
}

bool SplitPhonePort(const std::string& text, std::string& address, int& port) {
    const std::size_t colon = text.rfind(':');
    address = text.substr(0, colon);
    port = 0;
    return colon == std::string::npos || ParseRange(text.substr(colon + 1), 1, 65535, port);
}

bool ParsePhoneAddress(const std::string& text, std::uint32_t& address) {
    in_addr parsed{};
    // Dotted addresses are settled here, without a name lookup.
    if (inet_pton(AF_INET, text.c_str(), &parsed) == 1) {
        address = ntohl(parsed.s_addr);
        return true;
    }
    addrinfo hints{};
    // Restricting the lookup to IPv4 is what makes the cast to sockaddr_in below valid. Only the
    // first address found is used.
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (getaddrinfo(text.c_str(), nullptr, &hints, &found) != 0 || !found)
        return false;
    // The address must be copied out before freeaddrinfo releases the list.
    address = ntohl(reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr.s_addr);
    freeaddrinfo(found);
    return true;
}

bool ApplyCommonOption(IProfile& profile, std::string_view name, const std::string& value,
                       std::string& error) {
    for (const ChoiceOption& choice : kChoiceOptions)
        if (name == choice.option) {
            WriteProfileValue(profile, choice.key, choice.value);
            return true;
        }
    for (const FlagOption& flag : kFlagOptions)
        if (name == flag.option) {
            WriteProfileValue(profile, flag.key, flag.on);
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
            WriteProfileValue(profile, key, number);
            // Choosing G.729 or G.723.1 sets the save length, as the main window's codec list
            // does; a --length after it changes it again.
            if (name == "--codec")
                WriteProfileValue(
                    profile, kSaveLengthKey,
                    SaveLengthOfCodec(number, GetCheckedProfileInt(profile, kSaveLengthKey)));
            return true;
        }
    if (name == "--com") {
        if (value != "1" && value != "2") {
            error = "--com takes 1 or 2";
            return false;
        }
        WriteComPort(profile, value == "2" ? 1 : 0);
        return true;
    }
    if (name == "--device") {
        // The device stands for the port in effect ("COM1" selects COM1, anything else COM2),
        // and naming one chooses the RS232 link.
        WriteProfileValue(profile, kConnectionKey, 0);
        profile.WriteProfileString("Rs232", ComPortName(GetComPort(profile)) + "Device", value);
        return true;
    }
    if (name == "--phone") {
        std::string host;
        int port = 0;
        if (!SplitPhonePort(value, host, port)) {
            error = "--phone: the port after the colon is 1 to 65535 (" + value + ")";
            return false;
        }
        std::uint32_t address = 0;
        if (!ParsePhoneAddress(host, address)) {
            error = "--phone: unknown address " + host;
            return false;
        }
        if (!IsPhoneAddress(address)) {
            error = "--phone: " + host + " is no address of a phone";
            return false;
        }
        WritePhoneAddress(profile, address);
        if (port != 0)
            WriteProfileValue(profile, kLoaderPortKey, port);
        return true;
    }
    return true; // --profile, --yes, --progress and --json belong to the run itself
}
