/*
 * Moves settings between a 4096-byte area and the profile, driven by the rows of RecordFields.
 * Loading keeps the block as the image, derives the protocol type and current flag bytes from it,
 * then writes the profile keys that this protocol loads. Building goes the other way: it copies
 * the image and lays the profile values over it, so bytes without a key come from the image alone.
 * The flag bytes are held apart from the image and carry over from one build to the next. A
 * changed protocol type reaches a built block only after StoreProtocolType has put it into the
 * image.
 */
#include "settings/SettingsImage.h"

#include "platform/ParseNumber.h"
#include "settings/BuilderDefaults.h"
#include "settings/RecordBytes.h"

#include <algorithm>
#include <cstdio>

namespace {

// The offset must be one of kFlagByteOffsets: 43 gives 0 and 354 gives 3, but an unlisted one
// gives 4, which is past the end of FlagBytes.
std::size_t FlagIndex(std::size_t offset) {
    const auto it = std::find(kFlagByteOffsets.begin(), kFlagByteOffsets.end(), offset);
    return static_cast<std::size_t>(it - kFlagByteOffsets.begin());
}

bool LoadsUnder(const RecordField& field, std::uint8_t protocol) {
    // A Choice row is governed by its counts and its loadUnder is ignored. "LocalAlias" has 6
    // choices under H.323, 0 under SIP and 2 under MGCP, so SIP skips it.
    if (field.kind == FieldKind::Choice)
        return field.choices[ProtocolSlot(protocol)] != 0;
    return Includes(field.loadUnder, protocol);
}

// 0 to 6 stay, 7 to 127 become 6; bytes that are negative as signed bytes stay as they are.
std::uint8_t LoadedProtocolType(std::uint8_t byte) {
    // The signed reading decides the result: 9 is not below 7 and becomes 6, while 200 reads as
    // -56 and is returned unchanged.
    const auto value = static_cast<std::int8_t>(byte);
    return value >= static_cast<std::int8_t>(kProtocolCount) ? kProtocolCount - 1 : byte;
}

// A flag byte becomes current when the protocol loads any of its bits.
void LoadFlagBytes(std::span<const std::uint8_t, kSettingsAreaSize> block, std::uint8_t protocol,
                   CSettingsImage::FlagBytes& flagBytes) {
    for (std::size_t offset : kFlagByteOffsets)
        for (const RecordField& field : RecordFields())
            if (field.offset == offset && LoadsUnder(field, protocol)) {
                // One matching row is enough because the whole byte is copied, including bits that
                // belong to other protocols. With no match the earlier value stays: byte 70 has
                // rows for SIP and IAX2 only, so a block loaded under H.323 leaves it alone.
                flagBytes[FlagIndex(offset)] = block[offset];
                break;
            }
}

void LoadField(const RecordField& field, const std::uint8_t* bytes, std::uint8_t protocol,
               IProfile& profile) {
    const std::string_view section = kPhoneSettingsSection;
    const std::string_view key = field.profileKey;
    switch (field.kind) {
    case FieldKind::MacByte: {
        char text[8];
        std::snprintf(text, sizeof text, "0x%02x", bytes[0]);
        profile.WriteProfileString(section, key, text);
        break;
    }
    case FieldKind::Address:
        profile.WriteProfileInt(section, key, static_cast<int>(ReadAddress(bytes)));
        break;
    case FieldKind::YesNo:
        profile.WriteProfileInt(section, key, bytes[0] == 1 ? 1 : 0);
        break;
    case FieldKind::Choice: {
        const std::uint8_t choices = field.choices[ProtocolSlot(protocol)];
        // LoadsUnder has already rejected rows with 0 choices, so the upper bound cannot be -1.
        // With 3 choices, a byte of 5 is written as 2.
        profile.WriteProfileInt(section, key, std::min<int>(bytes[0], choices - 1));
        break;
    }
    case FieldKind::Byte:
        profile.WriteProfileInt(section, key, bytes[0]);
        break;
    case FieldKind::Word:
        profile.WriteProfileInt(section, key, static_cast<int>(ReadWord(bytes)));
        break;
    case FieldKind::FlagBit:
        profile.WriteProfileInt(section, key, (bytes[0] & field.mask) ? 1 : 0);
        break;
    case FieldKind::TimeZone:
        // Bit 7 of this byte is the daylight flag, which has a row and key of its own.
        profile.WriteProfileInt(section, key, bytes[0] & 0x7F);
        break;
    case FieldKind::Text:
        profile.WriteProfileString(section, key, ReadFixedText(bytes, field.size));
        break;
    case FieldKind::Protocol:
        break;
    }
}

// Profile value of a flag bit: 1 sets it, 0 clears it, anything else keeps it.
std::uint8_t ApplyFlag(std::uint8_t flags, std::uint8_t mask, int value) {
    if (value == 1)
        return flags | mask;
    if (value == 0)
        return flags & static_cast<std::uint8_t>(~mask);
    return flags;
}

// A shipped default takes precedence over the text in the table row. MacByte rows do not come
// through here and use the table text directly.
std::string TextDefault(const RecordField& field) {
    if (auto shipped = ShippedBuilderDefault(field.profileKey))
        return *shipped;
    return std::string(field.text);
}

void BuildField(const RecordField& field, std::uint8_t* bytes, const IProfile& profile,
                CSettingsImage::FlagBytes& flagBytes) {
    const std::string_view section = kPhoneSettingsSection;
    const std::string_view key = field.profileKey;
    // The row's number is the default for a missing key. Flag rows leave it at 0, so a missing
    // flag key clears its bit rather than keeping it.
    const auto number = [&] {
        return profile.GetProfileInt(section, key, static_cast<int>(field.number));
    };
    switch (field.kind) {
    case FieldKind::MacByte:
        bytes[0] = static_cast<std::uint8_t>(
            ParseNumber(profile.GetProfileString(section, key, field.text)));
        break;
    case FieldKind::Address:
        StoreAddress(bytes, static_cast<std::uint32_t>(number()));
        break;
    case FieldKind::YesNo:
    case FieldKind::Choice:
    case FieldKind::Byte:
        bytes[0] = static_cast<std::uint8_t>(number());
        break;
    case FieldKind::Word:
        StoreWord(bytes, number());
        break;
    case FieldKind::FlagBit: {
        // The reference lets rows of the same byte build on each other: from 0, "UseVAD" gives
        // 0x20 and "UseAEC" then gives 0xA0. Each row writes the byte as it stands, so the last
        // one leaves it complete.
        std::uint8_t& flags = flagBytes[FlagIndex(field.offset)];
        flags = ApplyFlag(flags, field.mask, number());
        bytes[0] = flags;
        break;
    }
    case FieldKind::TimeZone:
        // This replaces the whole byte, daylight bit included, so its row must come before
        // "UseDaylight". Zone 8 gives 0x08, and the flag row then makes it 0x88.
        bytes[0] = flagBytes[FlagIndex(field.offset)] = static_cast<std::uint8_t>(number());
        break;
    case FieldKind::Text:
        StoreFixedText(bytes, field.size,
                       profile.GetProfileString(section, key, TextDefault(field)));
        break;
    case FieldKind::Protocol:
        break;
    }
}

} // namespace

void CSettingsImage::UseImage(std::span<const std::uint8_t, kSettingsAreaSize> block) {
    std::copy(block.begin(), block.end(), m_image.begin());
    // The image keeps the raw protocol byte while m_protocolType holds the loaded form. It must be
    // set before LoadFlagBytes, which selects rows by it.
    m_protocolType = LoadedProtocolType(block[kProtocolOffset]);
    LoadFlagBytes(block, m_protocolType, m_flagBytes);
}

void CSettingsImage::LoadSettingsImage(std::span<const std::uint8_t, kSettingsAreaSize> block,
                                       IProfile& profile) {
    // Must come first, since the loop below filters by the new protocol type. Keys that this
    // protocol does not load keep their earlier profile values.
    UseImage(block);
    for (const RecordField& field : RecordFields())
        if (!field.profileKey.empty() && LoadsUnder(field, m_protocolType))
            LoadField(field, block.data() + field.offset, m_protocolType, profile);
}

void CSettingsImage::BuildSettingsBlock(std::span<std::uint8_t, kSettingsAreaSize> block,
                                        const IProfile& profile) {
    std::copy(m_image.begin(), m_image.end(), block.begin());
    // Unlike loading, building does not filter by protocol: every row with a key is written into
    // the block.
    for (const RecordField& field : RecordFields())
        if (!field.profileKey.empty())
            BuildField(field, block.data() + field.offset, profile, m_flagBytes);
}

void CSettingsImage::StoreProtocolType() {
    std::uint8_t& byte = m_image[kProtocolOffset];
    // Compares loaded forms, so a byte of 9 with type 6 is left as 9, while type 1 would overwrite
    // it with 1.
    if (LoadedProtocolType(byte) != m_protocolType)
        byte = m_protocolType;
}

std::uint8_t CSettingsImage::FlagByte(std::size_t offset) const {
    return m_flagBytes[FlagIndex(offset)];
}
