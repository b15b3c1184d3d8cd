#include "link/commands/CommandSteps.h"

#include "link/PhoneLink.h"
#include "platform/Prompt.h"
#include "platform/TextFile.h"
#include "settings/SettingsRecord.h"
#include "settings/SettingsText.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr std::string_view kSettingSection = "[SETTING";

std::string UpperCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

} // namespace

void SaveControls(PhoneCommandContext& context) {
    if (context.saveControls)
        context.saveControls();
    // Runs even without a callback, because the link still has to take its values from the
    // profile.
    context.link.LoadSettings();
}

bool ReadPhoneArea(PhoneCommandContext& context, SettingsArea& block) {
    SaveControls(context);
    return context.link.RequireTcp() && context.link.TcpRead(block.data(), true);
}

CommandOutcome FailWith(IPrompt& prompt, const char* message, const std::string& file) {
    prompt.MessageBoxAbout({.file = file}, message, MB_OK);
    return Failed();
}

std::vector<std::uint8_t> RoundedBuffer(std::size_t size, std::size_t multiple) {
    // Rounds up by integer division: 300 bytes in blocks of 256 give 555 / 256 = 2 blocks, so 512.
    // Size 0 gives an empty buffer; multiple must not be 0.
    return std::vector<std::uint8_t>((size + multiple - 1) / multiple * multiple, 0);
}

bool ReadSettingsFile(const std::string& path, std::span<std::uint8_t> records, char firstSlot,
                      IPrompt& prompt) {
    TextReader file;
    if (!file.Open(path)) {
        prompt.MessageBoxAbout({.file = path}, kCannotOpenSource, MB_OK);
        return false;
    }
    BusyCursor busy(prompt);
    const std::size_t slots = records.size() / kSettingsRecordSize;
    std::size_t slot = 0;
    std::string line;
    bool send = true;
    for (int number = 1; file.ReadLine(line); ++number) {
        if (file.LineTooLong()) {
            prompt.MessageBox(LongLineMessage(path, number), MB_OK);
            continue;
        }
        if (line.starts_with('[')) {
            const std::string section = UpperCase(line);
            if (!section.starts_with(kSettingSection))
                continue;
            // The character after "[SETTING" names the record; a line that ends there
            // names none.
            const int named = section.size() > kSettingSection.size()
                                  ? static_cast<unsigned char>(section[kSettingSection.size()]) -
                                        static_cast<unsigned char>(firstSlot)
                                  : -1;
            if (named < 0 || static_cast<std::size_t>(named) >= slots) {
                prompt.MessageBoxAbout({.file = path, .line = number}, "Invalid source file",
                                       MB_OK);
                return false;
            }
            slot = static_cast<std::size_t>(named);
            continue;
        }
        send &= ReadSettingsLine(
            records.subspan(slot * kSettingsRecordSize).first<kSettingsRecordSize>(), line, prompt,
            {.file = path, .line = number});
    }
    return send;
}

bool WriteDestinationText(const std::string& path, const std::string& text, IPrompt& prompt) {
    AtomicFileWriter writer;
    if (writer.Open(path, NewFileAccess::OwnerOnly) && writer.WriteText(text) && writer.Commit())
        return true;
    prompt.MessageBoxAbout({.file = path}, "Can not create dest file", MB_OK);
    return false;
}

bool WriteDestinationBytes(const std::string& path, std::span<const std::uint8_t> bytes,
                           IPrompt& prompt) {
    AtomicFileWriter writer;
    if (writer.Open(path, NewFileAccess::OwnerOnly) && writer.Write(bytes) && writer.Commit())
        return true;
    prompt.MessageBoxAbout({.file = path}, "Can not create dest file", MB_OK);
    return false;
}
