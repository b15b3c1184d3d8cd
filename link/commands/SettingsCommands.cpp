// The commands that move the phone's settings area: edit it in the Phone Settings dialog,
// keep its record or its phone book in a text file, and load either back from one. The
// area is always read whole over TCP/IP and written back whole with command byte 0x80.
#include "link/commands/CommandSteps.h"
#include "link/commands/FileChoices.h"
#include "link/commands/Verify.h"

#include "link/PhoneLink.h"
#include "platform/Prompt.h"
#include "platform/TextFile.h"
#include "settings/PhoneBook.h"
#include "settings/SettingsImage.h"
#include "settings/SettingsText.h"

CommandOutcome UploadSettingsArea(PhoneCommandContext& context, const SettingsArea& block,
                                  const char* updatingText, const char* refusedText) {
    if (!context.link.TcpUpload(block.data(), kSettingsAreaSize, kSettingsCommand))
        return Failed();
    if (!context.link.ConfirmUpdateStarted(updatingText, refusedText))
        return Failed();
    if (context.verify && !VerifySettingsArea(context, block))
        return Failed();
    return Done(kSettingsAreaSize);
}

namespace {

// Save Settings and Save Phonebook read over TCP/IP whatever the connection choice.
CommandOutcome SaveSettingsText(PhoneCommandContext& context, const RememberedFile& file,
                                std::string (*toText)(const SettingsArea& block)) {
    const auto path = ChooseRememberedFile(file, context.profile, context.prompt);
    if (!path)
        return Cancelled();
    SaveControls(context);
    SettingsArea block{};
    if (!context.link.TcpRead(block.data(), true))
        return Failed(); // the file is not touched
    const std::string text = toText(block);
    if (!WriteDestinationText(*path, text, context.prompt))
        return Failed();
    return Done(text.size());
}

} // namespace

CommandOutcome PhoneSettings(PhoneCommandContext& context, const std::function<int()>& runDialog) {
    SaveControls(context);
    if (!context.link.RequireTcp())
        return Failed();
    SettingsArea block{};
    // An unreachable phone still lets the user see and edit the settings kept in the
    // profile, but nothing is sent to it.
    const bool read = context.link.TcpRead(block.data(), true);
    if (read)
        context.settings.LoadSettingsImage(block, context.profile);
    if (runDialog() != IDOK)
        return Cancelled();
    if (!read)
        return FailWith(context.prompt, kSettingsNotRead);
    if (!context.prompt.AskYesNo("Update settings to phone now?"))
        return Cancelled();
    context.settings.BuildSettingsBlock(block, context.profile);
    return UploadSettingsArea(context, block, "New settings updated", "Invalid settings method");
}

CommandOutcome SaveSettings(PhoneCommandContext& context) {
    return SaveSettingsText(context, kSaveSettingsFile, [](const SettingsArea& block) {
        return WriteSettingsText(std::span(block).first<kSettingsRecordSize>());
    });
}

CommandOutcome SavePhonebook(PhoneCommandContext& context) {
    return SaveSettingsText(context, kSaveAddressFile,
                            [](const SettingsArea& block) { return WritePhoneBookText(block); });
}

CommandOutcome LoadSettings(PhoneCommandContext& context) {
    // The phone's current area is the base that the file's lines change.
    SettingsArea block{};
    if (!ReadPhoneArea(context, block))
        return Failed();
    context.settings.m_protocolType = block[kProtocolOffset];
    const auto path = ChooseRememberedFile(kLoadSettingsFile, context.profile, context.prompt);
    if (!path)
        return Cancelled();
    // "[SETTING]" names the one record a settings file holds.
    if (!ReadSettingsFile(*path, std::span(block).first(kSettingsRecordSize), ']', context.prompt))
        return Failed();
    return UploadSettingsArea(context, block, kUpdatingText, "Invalid update method");
}

CommandOutcome LoadPhonebook(PhoneCommandContext& context) {
    SettingsArea block{};
    if (!ReadPhoneArea(context, block))
        return Failed();
    const auto path = ChooseRememberedFile(kLoadAddressFile, context.profile, context.prompt);
    if (!path)
        return Cancelled();
    {
        TextReader file;
        if (!file.Open(*path))
            return FailWith(context.prompt, kCannotOpenSource, *path);
        BusyCursor busy(context.prompt);
        PhoneBookLineKind kind = PhoneBookLineKind::None;
        std::string line;
        // A rejected line ends the load: nothing is sent.
        while (file.ReadLine(line)) {
            if (file.LineTooLong()) {
                context.prompt.MessageBox(LongLineMessage(*path, file.LineNumber()), MB_OK);
                return Failed();
            }
            if (!ReadPhoneBookLine(block, line, kind, context.prompt))
                return Failed();
        }
    }
    return UploadSettingsArea(context, block, kUpdatingText, "Invalid update method");
}
