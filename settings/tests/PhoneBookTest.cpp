#include "settings/PhoneBook.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

SettingsArea Filled(std::uint8_t byte) {
    SettingsArea image;
    image.fill(byte);
    return image;
}

// Entry n has its number in slot 2(n-1) and its name in the slot after it: "number7" gives 12,
// "memory7" 13. The entry number is read leniently, with a leading blank or plus sign and trailing
// letters allowed, and the text starts after the first colon, so "memory12:a:b" stores "a:b".
TEST(PhoneBook, LinesStoreIntoTheSlotsOfTheirEntry) {
    const struct {
        std::vector<const char*> lines; // the last one is checked
        std::size_t slot;
        const char* text;
    } cases[] = {
        {{"number7:0123"}, 12, "0123"},
        {{"memory7:Office"}, 13, "Office"},
        {{"memory12:a:b"}, 23, "a:b"},
        {{"number1:"}, 0, ""},
        {{"memory1:x"}, 1, "x"},
        {{"memory100:last"}, 199, "last"},
        {{"number100:9"}, 198, "9"},
        {{"number 42:x"}, 82, "x"},
        {{"number+3:y"}, 4, "y"},
        {{"memory5x:z"}, 9, "z"},
        {{"memory8:0123456789abcdef"}, 15, "0123456789abcdef"},
        // A line of neither kind holds what the line before it held.
        {{"memory3:Alice", "entry_4:Bob"}, 7, "Bob"},
        {{"number3:1", "xxxxxx9:2"}, 16, "2"},
    };
    for (const auto& c : cases) {
        SettingsArea image = Filled('Z');
        ScriptedPrompt prompt;
        // The kind lives outside the loop over the lines, since a line with six other characters
        // before its number takes the kind of the line before: after "memory3:Alice",
        // "entry_4:Bob" is a name and goes to slot 7.
        PhoneBookLineKind kind = PhoneBookLineKind::None;
        for (const char* line : c.lines)
            EXPECT_TRUE(ReadPhoneBookLine(image, line, kind, prompt)) << line;
        EXPECT_EQ(SlotText(image, c.slot), c.text) << c.lines.back();
        // Flipping the lowest bit gives the other slot of the same entry, 13 for 12 and 12 for 13;
        // it must still hold its 16 filler characters.
        EXPECT_EQ(SlotText(image, c.slot ^ 1), std::string(16, 'Z')) << c.lines.back();
        EXPECT_TRUE(prompt.Messages().empty());
    }
}

TEST(PhoneBook, RejectedLinesStoreNothing) {
    const struct {
        std::string line;
        std::string message;
    } cases[] = {
        {"memory8:0123456789abcdefg", "Parameter is not the right length!"},
        {"number0:123", "Phone book line \"number0:123\" names no entry from 1 to 100!"},
        {"memory101:x", "Phone book line \"memory101:x\" names no entry from 1 to 100!"},
        {"number-1:x", "Phone book line \"number-1:x\" names no entry from 1 to 100!"},
        {"memory7", "Phone book line \"memory7\" names no entry from 1 to 100!"},
        {"number:5", "Phone book line \"number:5\" names no entry from 1 to 100!"},
        {"number99999999999999999999:x",
         "Phone book line \"number99999999999999999999:x\" names no entry from 1 to 100!"},
        {"entry7:abc", "Phone book line \"entry7:abc\" is neither a memory nor a number line!"},
        {"", "Phone book line \"\" is neither a memory nor a number line!"},
        // A long line is quoted by its first 80 characters.
        {std::string(300000, 'q'), "Phone book line \"" + std::string(80, 'q') +
                                       "...\" is neither a memory nor a number line!"},
        {std::string(80, 'q'),
         "Phone book line \"" + std::string(80, 'q') + "\" is neither a memory nor a number line!"},
    };
    for (const auto& c : cases) {
        SettingsArea image = Filled('Z');
        ScriptedPrompt prompt;
        PhoneBookLineKind kind = PhoneBookLineKind::None;
        EXPECT_FALSE(ReadPhoneBookLine(image, c.line, kind, prompt)) << c.line;
        EXPECT_EQ(image, Filled('Z')) << c.line;
        EXPECT_EQ(prompt.MessageTexts(), std::vector<std::string>{c.message});
    }
}

TEST(PhoneBook, SlotsHoldSixteenCharactersWithoutATerminatingZero) {
    SettingsArea image = Filled(0);
    ScriptedPrompt prompt;
    const std::string full = "0123456789abcdef";
    EXPECT_TRUE(StoreSlot(image, 199, full, prompt));
    // The slots start at byte 512, so slot 199 begins at 512 + 199 * 16 = 3696 and ends before
    // 3712.
    EXPECT_EQ(std::string(image.begin() + 3696, image.begin() + 3712), full);
    EXPECT_EQ(SlotText(image, 199), full);
    // Seventeen characters are refused rather than cut, and slot 0 stays empty.
    EXPECT_FALSE(StoreSlot(image, 0, full + "g", prompt));
    EXPECT_EQ(SlotText(image, 0), "");
    EXPECT_EQ(prompt.MessageTexts(),
              std::vector<std::string>{"Parameter is not the right length!"});
}

TEST(PhoneBook, TheTextFileNamesEveryEntryNameFirst) {
    SettingsArea image = Filled(0);
    ScriptedPrompt prompt;
    ASSERT_TRUE(StoreSlot(image, 12, "0123", prompt));
    ASSERT_TRUE(StoreSlot(image, 13, "Office", prompt));
    std::string expected;
    // In the file the name comes before the number, the reverse of the slot order, and empty
    // entries get their lines too.
    for (int n = 1; n <= 100; ++n) {
        const bool seventh = n == 7;
        expected += "memory" + std::to_string(n) + ":" + (seventh ? "Office" : "") + "\n";
        expected += "number" + std::to_string(n) + ":" + (seventh ? "0123" : "") + "\n";
    }
    EXPECT_EQ(WritePhoneBookText(image), expected);
}

TEST(PhoneBook, WrittenFileReadsBackIntoTheSameSlots) {
    // The fixed seed gives the same texts on every run.
    std::mt19937 random(3712);
    SettingsArea image = Filled(0);
    ScriptedPrompt prompt;
    for (std::size_t slot = 0; slot < kPhoneBookSlots; ++slot) {
        // Lengths run from 0 to 16, so both empty and completely full slots occur.
        std::string text(random() % 17, ' ');
        // The characters run from 0x20 to 0xFF: no newline that would split a line and no zero
        // that would end a text early. Colons may occur and must survive.
        for (char& c : text)
            c = static_cast<char>(0x20 + random() % 0xE0);
        ASSERT_TRUE(StoreSlot(image, slot, text, prompt));
    }
    const std::string text = WritePhoneBookText(image);

    SettingsArea read = Filled(0);
    PhoneBookLineKind kind = PhoneBookLineKind::None;
    std::size_t start = 0;
    // Only lines closed by a newline are read, so a last line without one would be lost and show
    // up as a difference below.
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        ASSERT_TRUE(ReadPhoneBookLine(read, text.substr(start, end - start), kind, prompt));
    EXPECT_EQ(read, image);
    EXPECT_TRUE(prompt.Messages().empty());
}

} // namespace
