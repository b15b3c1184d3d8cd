// The commands that write new firmware or data into the phone: a flash page from a hex
// file, and over TCP/IP a program image, a ring file, a digit map and four alternate
// settings records.
#include "link/commands/CommandSteps.h"
#include "link/commands/FileChoices.h"
#include "link/commands/FlashPage.h"

#include "convert/HexFile.h"
#include "link/PhoneLink.h"
#include "platform/Profile.h"
#include "platform/Progress.h"
#include "platform/Prompt.h"
#include "platform/TextFile.h"
#include "settings/SettingsImage.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

constexpr const char* kBadHexFile = "Error Hex file to upgrade Duv1";
constexpr int kSectorEraseMs = 5000;
constexpr std::size_t kTcpRoundUp = 256;
constexpr int kAlternateRecords = 4;

void Pause(PhoneCommandContext& context, int ms) {
    if (context.pause)
        context.pause(ms);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// The phone erases and programs the page on its own after the page number; this only
// paces the user, one sector at a time, last sector first.
void ShowSectorErase(PhoneCommandContext& context, SectorRange sectors) {
    IProgress& progress = context.progress;
    progress.Open();
    progress.SetRange(sectors.first, sectors.end);
    progress.SetStep(1);
    for (int sector = sectors.end - 1; sector >= sectors.first; --sector) {
        char status[32];
        std::snprintf(status, sizeof status, "Erase sector %d", sector);
        progress.SetStatus(status);
        progress.StepIt();
        Pause(context, kSectorEraseMs);
    }
    progress.Close();
}

// The settings record goes where the chosen boot page keeps it; the bottom-boot page must
// already begin its record with the MAC address prefix. The record is built over this
// phone's own area, never over the area of an earlier read or of another phone: over TCP/IP
// the area is read in this command and loaded as Phone Settings loads it (image and
// profile), so the page keeps the phone's settings, phone book and uninterpreted bytes;
// RS232 cannot read the area, so there the base is the record the hex file holds at that
// place, with the profile's keys over it.
bool PlaceSettingsRecord(PhoneCommandContext& context, FlashPage page) {
    const CPhoneLink& link = context.link;
    const auto offset = SettingsRecordOffset(link.Settings().flashType, link.Settings().flashPage);
    if (!offset)
        return true;
    const auto record = page.subspan(*offset).first<kSettingsAreaSize>();
    if (link.Settings().flashType == kBottomBootType &&
        !std::equal(std::begin(kSettingsRecordPrefix), std::end(kSettingsRecordPrefix),
                    record.begin())) {
        FailWith(context.prompt, kBadHexFile);
        return false;
    }
    if (link.Settings().Serial()) {
        CSettingsImage fileRecord;
        fileRecord.UseImage(record);
        fileRecord.BuildSettingsBlock(record, context.profile);
        return true;
    }
    SettingsArea area{};
    if (!context.link.TcpRead(area.data(), true)) {
        FailWith(context.prompt, kSettingsNotRead);
        return false;
    }
    context.settings.LoadSettingsImage(area, context.profile);
    context.settings.BuildSettingsBlock(record, context.profile);
    return true;
}

struct FileUpdate {
    const RememberedFile& file;
    int command;
    const char* refusedText;
    bool appendLineEnd; // the digit map ends with CR LF
};

constexpr FileUpdate kProgramUpdate = {kProgramUpdateFile, 0x81, "Invalid update method", false};
constexpr FileUpdate kRingUpdate = {kRingUpdateFile, 0x82, "Invalid update ring method", false};
constexpr FileUpdate kMapUpdate = {kMapUpdateFile, 0x84, "Invalid update digitmap method", true};

CommandOutcome UpdateFromFile(PhoneCommandContext& context, const FileUpdate& update) {
    const auto path = ChooseRememberedFile(update.file, context.profile, context.prompt);
    if (!path)
        return Cancelled();
    SaveControls(context);
    if (!context.link.RequireTcp())
        return Failed();
    std::string bytes;
    if (!ReadWholeFile(*path, bytes))
        return FailWith(context.prompt, kCannotOpenSource, *path);
    if (update.appendLineEnd)
        bytes += "\r\n";
    std::vector<std::uint8_t> image = RoundedBuffer(bytes.size(), kTcpRoundUp);
    std::copy(bytes.begin(), bytes.end(), image.begin());
    const int size = static_cast<int>(bytes.size());
    if (!context.link.TcpUpload(image.data(), size, update.command))
        return Failed();
    if (!context.link.ConfirmUpdateStarted(kUpdatingText, update.refusedText))
        return Failed();
    return Done(bytes.size());
}

} // namespace

CommandOutcome UpdatePFlash(PhoneCommandContext& context) {
    const auto path = ChooseRememberedFile(kPFlashUpdateFile, context.profile, context.prompt);
    if (!path)
        return Cancelled();
    SaveControls(context);
    CPhoneLink& link = context.link;
    if (!ConfirmFlashPage(*path, link.Settings().flashType, link.Settings().flashPage,
                          context.prompt))
        return Cancelled();

    std::vector<std::uint8_t> buffer(kFlashPageSize, kErasedFlash);
    const FlashPage page(buffer.data(), kFlashPageSize);
    const int end = LoadHexPage(*path, page, context.prompt);
    if (end < 1)
        return FailWith(context.prompt, kBadHexFile);
    if (!PlaceSettingsRecord(context, page))
        return Failed();

    // Over RS232 the page ends with the programming byte 0xAA; over TCP/IP with its number.
    if (link.Settings().Serial())
        return link.SerialWrite(buffer.data(), end, true) ? Done(static_cast<std::size_t>(end))
                                                          : Failed();
    if (!link.TcpUpload(buffer.data(), end, link.Settings().flashPage))
        return Failed();
    ShowSectorErase(context,
                    FlashSectorRange(link.Settings().flashType, link.Settings().flashPage));
    return Done(static_cast<std::size_t>(end));
}

CommandOutcome UpdateProgram(PhoneCommandContext& context) {
    return UpdateFromFile(context, kProgramUpdate);
}

CommandOutcome UpdateRing(PhoneCommandContext& context) {
    return UpdateFromFile(context, kRingUpdate);
}

CommandOutcome UpdateDigitMap(PhoneCommandContext& context) {
    return UpdateFromFile(context, kMapUpdate);
}

CommandOutcome UpdateAlternate(PhoneCommandContext& context) {
    SettingsArea block{};
    if (!ReadPhoneArea(context, block))
        return Failed();
    // The line reader goes by the protocol of the phone's record; the four records start
    // as copies of it.
    context.settings.m_protocolType = block[kProtocolOffset];
    std::copy_n(block.begin(), kSettingsRecordSize, block.begin() + kSettingsRecordSize);
    std::copy_n(block.begin(), 2 * kSettingsRecordSize, block.begin() + 2 * kSettingsRecordSize);

    const auto path = ChooseRememberedFile(kAlternateUpdateFile, context.profile, context.prompt);
    if (!path)
        return Cancelled();
    const std::size_t size = kAlternateRecords * kSettingsRecordSize;
    if (!ReadSettingsFile(*path, std::span(block).first(size), '1', context.prompt))
        return Failed();
    if (!context.link.TcpUpload(block.data(), static_cast<int>(size), 0x85))
        return Failed();
    if (!context.link.ConfirmUpdateStarted(kUpdatingText, "Invalid update method"))
        return Failed();
    return Done(size);
}
