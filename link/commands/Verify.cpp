#include "link/commands/Verify.h"

#include "link/PhoneLink.h"
#include "platform/Progress.h"
#include "platform/Prompt.h"
#include "settings/AreaByteNames.h"

#include <cstdio>
#include <vector>

namespace {

void ShowVerified(IPrompt& prompt, std::size_t bytes) {
    prompt.MessageBox("verified: the phone holds the " + std::to_string(bytes) + " bytes written",
                      MB_OK | MB_ICONINFORMATION);
}

std::string ByteText(std::uint8_t byte) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02x", byte);
    return text;
}

} // namespace

std::optional<std::size_t> FirstDifference(std::span<const std::uint8_t> wrote,
                                           std::span<const std::uint8_t> read) {
    for (std::size_t i = 0; i < wrote.size(); ++i)
        if (i >= read.size() || wrote[i] != read[i])
            return i;
    return std::nullopt;
}

bool VerifySettingsArea(PhoneCommandContext& context, const SettingsArea& written) {
    const int seconds = GetCheckedProfileInt(context.profile, kVerifyWaitKey);
    IProgress& progress = context.progress;
    progress.Open();
    progress.SetStatus("Waiting for the phone to take the update");
    const bool answered = context.link.WaitUntilPhoneAnswers(seconds);
    progress.Close();
    if (!answered) {
        context.prompt.MessageBox("verify failed: the phone did not answer within " +
                                      std::to_string(seconds) +
                                      " seconds after the update, so it was not read back",
                                  MB_OK);
        return false;
    }
    SettingsArea read{};
    if (!context.link.TcpRead(read.data(), true))
        return false;
    if (const auto at = FirstDifference(written, read)) {
        context.prompt.MessageBox("verify failed at byte " + std::to_string(*at) +
                                      " of the settings area (" + AreaByteName(*at) + "): wrote " +
                                      ByteText(written[*at]) + ", read " + ByteText(read[*at]),
                                  MB_OK);
        return false;
    }
    ShowVerified(context.prompt, written.size());
    return true;
}

bool VerifySdram(PhoneCommandContext& context, std::span<const std::uint8_t> written) {
    CPhoneLink& link = context.link;
    // The read takes the save length, rounded up as every read is; here it is what was
    // written.
    const LinkSettings settings = link.Settings();
    LinkSettings readBackLength = settings;
    readBackLength.saveLength = static_cast<int>(written.size());
    link.UseSettings(readBackLength);
    std::vector<std::uint8_t> read(static_cast<std::size_t>(kMaxSaveLength), 0);
    const bool readBack =
        settings.Serial() ? link.SerialRead(read.data()) : link.TcpRead(read.data(), false);
    link.UseSettings(settings);
    if (!readBack)
        return false;
    if (const auto at = FirstDifference(written, read)) {
        context.prompt.MessageBox("verify failed at byte " + std::to_string(*at) +
                                      " of the SDRAM: wrote " + ByteText(written[*at]) + ", read " +
                                      ByteText(read[*at]),
                                  MB_OK);
        return false;
    }
    ShowVerified(context.prompt, written.size());
    return true;
}
