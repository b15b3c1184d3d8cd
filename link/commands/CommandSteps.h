// Steps the phone commands share.
#pragma once

#include "link/commands/PhoneCommands.h"
#include "settings/SettingsRecord.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

inline constexpr const char* kUpdatingText =
    "Updating ... please wait until the update led stops flashing";
inline constexpr const char* kCannotOpenSource = "Can not open source file";
// A settings block is only ever built over an area read from the phone in the same command:
// one built over zeros or another phone's area would cost the phone its MAC address, its
// phone book and the bytes nobody interprets.
inline constexpr const char* kSettingsNotRead =
    "The phone's settings could not be read, so nothing was sent to the phone";

// The main window's SaveControls, then the link takes the saved values from the profile.
void SaveControls(PhoneCommandContext& context);

inline CommandOutcome Failed() {
    return {CommandStatus::Failed, 0};
}
inline CommandOutcome Cancelled() {
    return {CommandStatus::Cancelled, 0};
}
inline CommandOutcome Done(std::size_t bytes) {
    return {CommandStatus::Done, bytes};
}
// Shows message (about file, when there is one) and fails.
CommandOutcome FailWith(IPrompt& prompt, const char* message, const std::string& file = {});

// The start of the commands that change the phone's settings area: SaveControls, the
// TCP/IP rule, then the area read from the phone into block. False when a step failed.
bool ReadPhoneArea(PhoneCommandContext& context, SettingsArea& block);

// Writes the settings area block to the phone (command byte 0x80), tells whether the phone
// went into its update (ConfirmUpdateStarted with the two texts) and, when the context asks
// for it, reads the area back and compares it.
inline constexpr int kSettingsCommand = 0x80;
CommandOutcome UploadSettingsArea(PhoneCommandContext& context, const SettingsArea& block,
                                  const char* updatingText, const char* refusedText);

// A zeroed buffer of size rounded up to the next multiple of multiple: every upload sends
// whole blocks up to that size, and the bytes past the data are zero.
std::vector<std::uint8_t> RoundedBuffer(std::size_t size, std::size_t multiple);

// Reads the settings text file at path into records, 512 bytes each. Lines before the
// first section line go to the first record; a section line "[SETTING" + c (compared
// upper-cased) selects record c - firstSlot, other section lines are skipped. A section
// line that names no record of records shows "Invalid source file" and ends the read;
// a file that does not open shows "Can not open source file". False in both cases, and
// when the prompt wants nothing sent after a refused value.
bool ReadSettingsFile(const std::string& path, std::span<std::uint8_t> records, char firstSlot,
                      IPrompt& prompt);

// Writes text (its "\n" as CR LF) or bytes to path; a file that cannot be written
// completely shows "Can not create dest file" and leaves an old file as it was. They hold
// passwords: a new file is readable by its owner alone.
bool WriteDestinationText(const std::string& path, const std::string& text, IPrompt& prompt);
bool WriteDestinationBytes(const std::string& path, std::span<const std::uint8_t> bytes,
                           IPrompt& prompt);
