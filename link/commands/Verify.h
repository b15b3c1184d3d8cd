// Verification by reading back: after a write, the phone's loader is asked for what was
// written ("dh" for SDRAM, "sh" for the settings area) and the bytes are compared. The first
// difference fails the command with "verify failed at byte N of the ...: wrote 0xNN, read
// 0xNN", naming the field or phone book entry of a settings byte. The loader cannot read
// program flash nor the alternate records, so what goes there cannot be verified.
#pragma once

#include "link/commands/PhoneCommands.h"
#include "platform/ProfileValues.h"
#include "settings/SettingsRecord.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

// How long a phone may stay busy with a settings update before it is read back.
inline constexpr ProfileIntKey kVerifyWaitKey = {"Verify", "WaitSeconds", 60, 1, 600};

// The first offset at which read differs from wrote (read holds at least as many bytes).
std::optional<std::size_t> FirstDifference(std::span<const std::uint8_t> wrote,
                                           std::span<const std::uint8_t> read);

// After a settings update the phone has gone into (ConfirmUpdateStarted said so): waits
// until it answers again, reads its settings area and compares it with written. True when
// they are the same; otherwise the message said why.
bool VerifySettingsArea(PhoneCommandContext& context, const SettingsArea& written);
// After a memory load over the chosen connection: reads the SDRAM back and compares its
// first written.size() bytes.
bool VerifySdram(PhoneCommandContext& context, std::span<const std::uint8_t> written);
