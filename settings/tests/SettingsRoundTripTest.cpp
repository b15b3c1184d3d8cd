// Random records whose every carried value lies within the reader's limits survive a
// write and a read into a zero record.
#include "settings/SettingsText.h"

#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

// Text characters the file keeps: no blanks, tabs, double quotes or "//", no line ends.
char TextChar(std::mt19937& random) {
    for (;;) {
        const auto c = static_cast<char>(0x21 + random() % (0x100 - 0x21));
        if (c != '"' && c != '/')
            return c;
    }
}

void RandomValue(const RecordField& field, const TextKey& key, std::uint8_t* bytes,
                 std::mt19937& random) {
    switch (field.kind) {
    case FieldKind::Protocol:
        break;
    case FieldKind::FlagBit: // its bit only: byte 354 also holds the time zone
        bytes[0] = static_cast<std::uint8_t>((bytes[0] & ~field.mask) | (random() & field.mask));
        break;
    case FieldKind::TimeZone:
        bytes[0] = static_cast<std::uint8_t>((random() & 0x80) | random() % key.limit);
        break;
    case FieldKind::Word:
    case FieldKind::Address:
        for (std::size_t i = 0; i < field.size; ++i)
            bytes[i] = static_cast<std::uint8_t>(random());
        break;
    case FieldKind::Text: {
        const std::size_t length = random() % (field.size + 1u);
        for (std::size_t i = 0; i < field.size; ++i)
            bytes[i] = i < length ? static_cast<std::uint8_t>(TextChar(random)) : 0;
        break;
    }
    case FieldKind::MacByte:
    case FieldKind::YesNo:
    case FieldKind::Choice:
    case FieldKind::Byte:
        bytes[0] = static_cast<std::uint8_t>(random() % key.limit);
        break;
    }
}

// Random bytes everywhere, then every field a key of the protocol carries set to a value
// the reader accepts.
SettingsRecord RandomRecord(std::uint8_t protocol, std::mt19937& random) {
    SettingsRecord record;
    for (auto& byte : record)
        byte = static_cast<std::uint8_t>(random());
    record[kProtocolOffset] = protocol;
    for (const RecordField& field : RecordFields())
        for (const TextKey& key : field.textKeys)
            if (!key.name.empty() && Includes(key.under, protocol)) {
                RandomValue(field, key, record.data() + field.offset, random);
                break;
            }
    return record;
}

TEST(SettingsRoundTrip, RandomRecordsWithinTheReadersLimitsReadBackUnchanged) {
    std::mt19937 random(20240501);
    for (int round = 0; round < 40; ++round)
        for (std::uint8_t protocol = 0; protocol < kProtocolCount; ++protocol) {
            const SettingsRecord record = RandomRecord(protocol, random);
            const std::string text = WriteSettingsText(record);

            SettingsRecord read = {};
            ScriptedPrompt prompt;
            std::size_t start = 0, lines = 0;
            for (std::size_t end; (end = text.find('\n', start)) != std::string::npos;
                 start = end + 1, ++lines) {
                const std::string line = text.substr(start, end - start);
                if (!line.starts_with('['))
                    ReadSettingsLine(read, line, prompt);
            }
            ASSERT_GT(lines, 40u);
            EXPECT_TRUE(prompt.Messages().empty())
                << "round " << round << ": " << prompt.MessageTexts().front();
            EXPECT_EQ(WriteSettingsText(read), text) << "round " << round;
        }
}

} // namespace
