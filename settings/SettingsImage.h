// The only conversions between a settings area and the profile section "PhoneSettings",
// and the state they carry from one to the next. Whoever talks to a phone (the main
// window, one console run) owns its own CSettingsImage, so a half-read record of one
// never reaches the block another one builds.
#pragma once

#include "platform/Profile.h"
#include "settings/SettingsRecord.h"

class CSettingsImage {
public:
    using FlagBytes = std::array<std::uint8_t, kFlagByteOffsets.size()>;

    // Makes block (as read from the phone) the settings image, sets the protocol type and
    // the current flag bytes, and writes every field the loader knows into the profile.
    void LoadSettingsImage(std::span<const std::uint8_t, kSettingsAreaSize> block,
                           IProfile& profile);
    // The same without the profile: block becomes the base of the next build.
    void UseImage(std::span<const std::uint8_t, kSettingsAreaSize> block);

    // Fills block from the settings image and the profile (builder defaults for missing
    // keys); updates the current flag bytes. The image itself is not changed.
    void BuildSettingsBlock(std::span<std::uint8_t, kSettingsAreaSize> block,
                            const IProfile& profile);

    // Stores the protocol type into byte 258 of the image, unless the byte already stands
    // for it: a byte of 7 to 127, which loads as type 6, stays as the phone sent it.
    void StoreProtocolType();

    // The current flag byte of record byte offset (one of kFlagByteOffsets).
    std::uint8_t FlagByte(std::size_t offset) const;

    // The last settings area read from the phone, all zero before the first read. The
    // Phone Settings dialog stores the protocol type and the edited phone book into it.
    SettingsArea m_image{};
    // The protocol type of the current settings (kProtocolH323 to kProtocolEpn, or a byte
    // out of that range as the phone sent it); the Phone Settings dialog goes by it.
    std::uint8_t m_protocolType = 0;

private:
    FlagBytes m_flagBytes{};
};
