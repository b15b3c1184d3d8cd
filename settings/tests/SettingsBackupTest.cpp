// The settings backup file read back: what a backup holds comes back exactly, and a file
// that was cut short, grown or edited is refused with a message that says so.
#include "settings/SettingsBackup.h"
#include "settings/AreaByteNames.h"
#include "settings/PhoneBook.h"
#include "settings/SettingsDiff.h"

#include <gtest/gtest.h>

namespace {

// The tests below search the written text for fixed strings such as "02 5a c3" and "protocol =
// sip", so a value changed here must be changed there too.
SettingsBackup SampleBackup() {
    SettingsBackup backup;
    // As 37 is odd, each run of 256 pattern bytes holds every byte value once, so zeros, control
    // characters and bytes above 0x7f all go through the file.
    for (std::size_t i = 0; i < backup.area.size(); ++i)
        backup.area[i] = static_cast<std::uint8_t>(i * 37 + 11);
    const std::uint8_t mac[] = {0x02, 0x5a, 0xc3, 0x00, 0x00, 0x07};
    std::copy(std::begin(mac), std::end(mac), backup.area.begin());
    // The pattern would leave 85 here (258 * 37 + 11 modulo 256), while the tests look for the sip
    // protocol.
    backup.area[kProtocolOffset] = 1;
    // A name with a line feed and a bracket line in it must not confuse the reader.
    const std::string name = "a\n[END BACKUP]\r";
    std::copy(name.begin(), name.end(), backup.area.begin() + kPhoneBookOffset + 16);
    // A name that ends with a CR of its own, just before its line end.
    const std::string cr = std::string("b\r").append(14, '\0');
    // An entry is a 16-byte number and a 16-byte name, so 3 * 16 is the name of the second entry.
    // The zeros overwrite the rest of the pattern there.
    std::copy(cr.begin(), cr.end(), backup.area.begin() + kPhoneBookOffset + 3 * 16);
    backup.time = "2027-01-04T09:12:34Z";
    return backup;
}

// The file as it is on disk: CR LF line ends.
std::string OnDisk(const std::string& text) {
    std::string out;
    for (char c : text)
        out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

// Changes the first match only. When from is missing the test fails but goes on with the text
// unchanged, since ASSERT_NE cannot be used in a function that returns a value.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

} // namespace

TEST(SettingsBackup, ReadsBackTheAreaAndTimeExactlyWithEitherLineEnd) {
    const SettingsBackup backup = SampleBackup();
    const std::string text = WriteSettingsBackup(backup);
    EXPECT_TRUE(text.starts_with("VorTool settings backup 1\nmac = 02-5a-c3-00-00-07\n"));
    EXPECT_NE(text.find("[SETTING]\nprotocol = sip\n"), std::string::npos);
    for (const std::string& file : {OnDisk(text), text}) {
        SettingsBackup read;
        std::string error;
        ASSERT_TRUE(ReadSettingsBackup(file, read, error)) << error;
        EXPECT_EQ(read.area, backup.area);
        EXPECT_EQ(read.time, backup.time);
    }
}

TEST(SettingsBackup, RefusesFilesThatWereCutGrownOrEdited) {
    const std::string file = OnDisk(WriteSettingsBackup(SampleBackup()));
    // Each row spoils a good file in one way or gives something else instead. The first two lines
    // take 27 and 25 bytes with CR LF, so a cut at 60 falls into the third. An area line starts
    // with the hex offset of its first byte: 0ff0 is byte 4080. The oversized row also goes on
    // after the end, but must be refused for its size.
    const struct {
        const char* what;
        std::string bytes;
        const char* message; // a part of the error
    } cases[] = {
        {"empty", "", "not a VorTool settings backup"},
        {"a settings text file", "[SETTING]\r\nprotocol = sip\r\n",
         "not a VorTool settings backup"},
        {"another format", Replaced(file, "backup 1", "backup 2"), "format"},
        {"cut in the header", file.substr(0, 60), "cut short"},
        {"cut in the area", file.substr(0, 3000), "cut short"},
        {"cut in the readable part", file.substr(0, file.size() - 300), "cut short"},
        {"last line end missing", file.substr(0, file.size() - 2), "cut short"},
        {"a line more", file + "x\r\n", "goes on after"},
        {"larger than any backup", file + std::string(kMaxBackupFileSize, 'x'), "larger"},
        {"an area byte edited", Replaced(file, "0010: ", "0010:  "), "area line of byte 16"},
        {"an area byte changed", Replaced(file, "0ff0: ", "0ff0: 00 "), "area line of byte 4080"},
        {"upper-case hex", Replaced(file, "02 5a c3", "02 5A c3"), "area line of byte 0"},
        {"the mac line edited",
         Replaced(file, "mac = 02-5a-c3-00-00-07", "mac = 02-5a-c3-00-00-08"), "mac line"},
        {"the crc edited", Replaced(file, "crc32 = ", "crc32 = 0"), "crc32"},
        {"a bad time", Replaced(file, "time = 2027", "time = 20x7"), "header"},
        {"the readable part edited", Replaced(file, "protocol = sip", "protocol = h323"),
         "is not what the area's bytes give"},
    };
    // A failed EXPECT does not end the loop, so the remaining rows are still checked.
    for (const auto& c : cases) {
        SettingsBackup read;
        std::string error;
        EXPECT_FALSE(ReadSettingsBackup(c.bytes, read, error)) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
}

// The edited line stays well formed, with two lower-case hex digits, so the check of the area
// line's form cannot catch it.
TEST(SettingsBackup, AnEditedCarriedByteIsCaughtByTheCrc) {
    const SettingsBackup backup = SampleBackup();
    const std::string file = WriteSettingsBackup(backup);
    // Byte 4095 is the last of the last area line.
    char last[4];
    std::snprintf(last, sizeof last, "%02x\n", backup.area[4095]);
    // The pattern repeats every 256 bytes, so the last byte, e6, ends other area lines too; the
    // section header after it makes the match unique. This needs the text with plain line feeds,
    // not OnDisk's.
    const std::size_t at = file.find(std::string(last) + "[SETTING]");
    ASSERT_NE(at, std::string::npos);
    std::string edited = file;
    // Always a different valid digit: here e6 becomes 06.
    edited[at] = edited[at] == '0' ? '1' : '0';
    SettingsBackup read;
    std::string error;
    EXPECT_FALSE(ReadSettingsBackup(edited, read, error));
    EXPECT_NE(error.find("crc32"), std::string::npos) << error;
}

TEST(SettingsBackup, Crc32IsTheIeeeOne) {
    const std::string check = "123456789";
    // This is the well-known check value of CRC-32 for these nine digits. The span leaves out the
    // string's closing zero.
    EXPECT_EQ(Crc32(std::span(reinterpret_cast<const std::uint8_t*>(check.data()), check.size())),
              0xCBF43926u);
}

// The offsets sit on the edges of the parts: entry 100 starts at 512 + 99 * 32 = 3680, its name
// fills 3696 to 3711, and 3712 is the first byte after the book. Byte 43 holds several flags, so
// its name joins them all.
TEST(AreaByteNames, NameTheFieldEntryOrPart) {
    const struct {
        std::size_t offset;
        const char* name;
    } cases[] = {
        {0, "Mac"},
        {5, "Mac"},
        {17, "PhoneNumber"},
        {43, "UseHighRate/UseVAD/UseAGC/UseAEC"},
        {13, "a kept byte of the record"},
        {258, "Protocol"},
        {264, "DeviceAttr"},
        {512, "phone book entry 1, number"},
        {528, "phone book entry 1, name"},
        {3711, "phone book entry 100, name"},
        {3712, "the carried bytes after the phone book"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AreaByteName(c.offset), c.name) << c.offset;
}

TEST(SettingsDiff, ShowsKeysEntriesFieldsAndCarriedRanges) {
    DiffSide a, b;
    // Equal on both sides, so it adds no difference of its own.
    a.area[kProtocolOffset] = b.area[kProtocolOffset] = 1;
    const std::string number = "55";
    std::copy(number.begin(), number.end(), b.area.begin() + 16); // PhoneNumber
    b.area[7] = 1;                                                // LocalIP
    // ESC [2J clears a terminal's screen; the diff must print the escape as visible text.
    const std::string name = "Bob\x1b[2J";
    std::copy(name.begin(), name.end(), b.area.begin() + kPhoneBookOffset + 4 * 16 + 16);
    // Neighbouring bytes are expected as one range, a lone byte as a range of its own.
    b.area[3712] = b.area[3713] = b.area[4000] = 9;
    const SettingsDifferences d = DiffSettingsAreas(a, b);
    const std::vector<std::string> expected = {
        "@@ settings @@",
        "-phonenumber = ",
        "+phonenumber = 55",
        "@@ record bytes no settings key carries @@",
        " LocalIP: bytes 7",
        "@@ phone book @@",
        "-memory3:",
        "-number3:",
        "+memory3:Bob\\x1b[2J",
        "+number3:",
        "@@ carried bytes @@",
        " bytes 3712-3713",
        " bytes 4000",
    };
    EXPECT_EQ(d.lines, expected);
    // One settings key, one field, one phone book entry and two carried ranges; an entry counts
    // once though it shows both its name and number.
    EXPECT_EQ(d.count, 5);
    EXPECT_EQ(DiffSettingsAreas(a, a).count, 0);
    // A settings text side compares the settings only.
    b.wholeArea = false;
    // Only the phone number is left to count.
    EXPECT_EQ(DiffSettingsAreas(a, b).count, 1);
}
