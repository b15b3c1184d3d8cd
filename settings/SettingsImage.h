// The only conversions between a settings area and the profile section "PhoneSettings".
#pragma once

#include "Profile.h"
#include "SettingsRecord.h"

// Makes block (as read from the phone) the current settings image, sets ProtocolType and
// the current flag bytes, and writes every field the loader knows into the profile.
void LoadSettingsImage(std::span<const std::uint8_t, kSettingsAreaSize> block, IProfile& profile);

// Fills block from the current settings image and the profile (builder defaults for
// missing keys); updates the current flag bytes. The image itself is not changed.
void BuildSettingsBlock(std::span<std::uint8_t, kSettingsAreaSize> block, const IProfile& profile);
