/*
 * Feeds small Intel HEX texts to the digit decoder, the page loader and the record reader, and
 * checks what each makes of them. Most of the ground is covered by a table of cases: every text is
 * written to a scratch file and loaded over a page filled with a known byte, so that stray writes
 * show. A good file must yield the expected page, end and status without a message. A damaged one
 * must return 0 and show a single message with the path and the line. The last test steps through
 * a file record by record.
 */
#include "convert/HexFile.h"
#include "platform/Prompt.h"
#include "platform/TextFile.h"
#include "testsupport/HexText.h"
#include "testsupport/RunProgram.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <vector>

using namespace std::string_literals;

namespace {

// The rejected characters include the direct neighbours of the valid ranges: ':' follows '9', '@'
// comes before 'A', and 'G' and 'g' follow the last digits. Failure is -1 because 0 to 255 are all
// valid results.
TEST(HexPairValueTest, DecodesBothCasesAndRejectsOtherCharacters) {
    struct Case {
        char high, low;
        int value;
    } cases[] = {{'0', '0', 0x00}, {'F', 'F', 0xFF}, {'f', 'f', 0xFF}, {'a', '5', 0xA5},
                 {'9', 'C', 0x9C}, {'G', '0', -1},   {'0', 'g', -1},   {':', '0', -1},
                 {' ', '1', -1},   {'@', '0', -1}};
    for (const Case& c : cases)
        EXPECT_EQ(HexPairValue(c.high, c.low), c.value) << c.high << c.low;
}

// A run of bytes expected in the page from address on.
struct Block {
    int address;
    std::string bytes;
};

// One hex file and what loading it must give. The trailing damagedLine can be left out by cases
// that load.
struct LoadCase {
    const char* name;
    std::string text;
    // The value LoadHexPage must return, 0 for damage. Five bytes at 0x2200 give 0x2205. A record
    // that begins below the end reached so far does not move it: 16 bytes at 0x108 after 16 at
    // 0x100 leave it at 0x110.
    int end;
    HexLoadStatus status;
    std::vector<Block> expected; // bytes in the page; everything else keeps the fill
    // Counted from 1, with blank lines and skipped records included; 0 where nothing is damaged.
    int damagedLine = 0;
};

std::string Bytes(int n, int first) {
    std::string bytes;
    for (int i = 0; i < n; ++i)
        bytes.push_back(static_cast<char>(first + i));
    return bytes;
}

// Builds the table for RecordsAndDamage. Several texts that must load have no end record, so its
// absence is not damage.
std::vector<LoadCase> LoadCases() {
    // The two blocks share no byte value, so the overlap case can tell which record wrote last.
    const std::string a16 = Bytes(16, 0x10), b16 = Bytes(16, 0x40), five = "\x01\x02\x03\x04\x05";
    // 255 is the most the count byte of a record can state. At 0xFF01 such a record ends exactly
    // at 0x10000, the page end; at 0xFF02 it would pass it by one byte.
    const std::string full = Bytes(255, 0);
    // The third argument of HexRecord is the record type: 2 and 4 set a base address, 3 and 5 a
    // start address. Type 4 with 0x0001 and type 2 with 0x1000 both mean base 0x10000, just beyond
    // the page. The s suffix keeps the zero bytes, which would otherwise end the string.
    return {
        {"end record first", kEndOfFileRecord + HexRecord(0, a16), 0, HexLoadStatus::Loaded, {}},
        {"two records",
         HexRecord(0, a16) + HexRecord(0x10, b16) + kEndOfFileRecord,
         32,
         HexLoadStatus::Loaded,
         {{0, a16}, {0x10, b16}}},
        {"one record high up",
         HexRecord(0x2200, five) + kEndOfFileRecord,
         0x2205,
         HexLoadStatus::Loaded,
         {{0x2200, five}}},
        {"overlap below the end",
         HexRecord(0x100, a16) + HexRecord(0x108, b16),
         0x110,
         HexLoadStatus::Loaded,
         {{0x100, a16.substr(0, 8)}, {0x108, b16}}},
        // Before the end record: blanks, base-0 address records and start records are
        // skipped; any other line is damage.
        {"linear address 0 first",
         HexRecord(0, "\0\0"s, 4) + HexRecord(0, a16) + kEndOfFileRecord,
         16,
         HexLoadStatus::Loaded,
         {{0, a16}}},
        {"segment address 0 between records",
         HexRecord(0, five) + HexRecord(0, "\0\0"s, 2) + HexRecord(8, five),
         13,
         HexLoadStatus::Loaded,
         {{0, five}, {8, five}}},
        {"start records",
         HexRecord(0, five) + HexRecord(0, "\0\0\x01\x00"s, 3) + HexRecord(0, "\0\0\0\x10"s, 5) +
             HexRecord(8, five) + kEndOfFileRecord,
         13,
         HexLoadStatus::Loaded,
         {{0, five}, {8, five}}},
        {"blank lines",
         HexRecord(0, five) + "\n \t\r\n" + HexRecord(8, five),
         13,
         HexLoadStatus::Loaded,
         {{0, five}, {8, five}}},
        {"linear address beyond the page",
         HexRecord(0, five) + HexRecord(0, "\0\x01"s, 4) + HexRecord(0, five),
         0,
         HexLoadStatus::Damaged,
         {},
         2},
        {"segment address beyond the page",
         HexRecord(0, "\x10\0"s, 2) + HexRecord(0, five),
         0,
         HexLoadStatus::Damaged,
         {},
         1},
        {"address record of one byte", HexRecord(0, "\0"s, 4), 0, HexLoadStatus::Damaged, {}, 1},
        {"start record of two bytes", HexRecord(0, "\0\0"s, 5), 0, HexLoadStatus::Damaged, {}, 1},
        {"unknown record type",
         HexRecord(0, five) + HexRecord(0, five, 6),
         0,
         HexLoadStatus::Damaged,
         {},
         2},
        {"address record with a bad checksum",
         ":020000040000FB\n" + HexRecord(0, five),
         0,
         HexLoadStatus::Damaged,
         {},
         1},
        {"stray line",
         HexRecord(0, five) + "page 2\n" + HexRecord(8, five),
         0,
         HexLoadStatus::Damaged,
         {},
         2},
        {"nothing read after the end record",
         HexRecord(0, five) + kEndOfFileRecord + HexRecord(8, five) + "junk\n" +
             HexRecord(0, "\0\x01"s, 4),
         5,
         HexLoadStatus::Loaded,
         {{0, five}}},
        {"crlf lines",
         ":0300300002337A1E\r\n:00000001FF\r\n",
         0x33,
         HexLoadStatus::Loaded,
         {{0x30, "\x02\x33\x7A"}}},
        {"lower-case digits",
         ":10010000214601360121470136007efe09d2190140\n",
         0x110,
         HexLoadStatus::Loaded,
         {{0x100, "\x21\x46\x01\x36\x01\x21\x47\x01\x36\x00\x7E\xFE\x09\xD2\x19\x01"s}}},
        {"255 bytes up to the page end",
         HexRecord(0xFF01, full),
         0x10000,
         HexLoadStatus::Loaded,
         {{0xFF01, full}}},
        {"data past the page end",
         HexRecord(0, five) + HexRecord(0xFF02, full),
         0,
         HexLoadStatus::Damaged,
         {},
         2},
        {"bad checksum",
         HexRecord(0, five) + ":0300300002337A1F\n" + HexRecord(8, five),
         0,
         HexLoadStatus::Damaged,
         {},
         2},
        {"non-hex data",
         HexRecord(0, five) + HexRecord(8, five) + ":03003000023X7A1E\n",
         0,
         HexLoadStatus::Damaged,
         {},
         3},
        {"line shorter than its count", ":0300300002337A\n", 0, HexLoadStatus::Damaged, {}, 1},
        {"cut header", HexRecord(0, five) + ":030030\n", 0, HexLoadStatus::Damaged, {}, 2},
        // A line the reader does not keep is no record, blank as it comes back.
        {"line longer than 1 MiB",
         HexRecord(0, five) + std::string(TextReader::kLongestLine + 1, ' ') + "\n" +
             kEndOfFileRecord,
         0,
         HexLoadStatus::Damaged,
         {},
         2},
    };
}

TEST(LoadHexPageTest, RecordsAndDamage) {
    ScratchDir dir;
    for (const LoadCase& c : LoadCases()) {
        SCOPED_TRACE(c.name);
        // The same path serves every case, so each round replaces the file of the one before.
        const std::string path = dir / "page.hex";
        ASSERT_TRUE(WriteWholeFile(path, c.text));
        // The loader must leave bytes that no record covers alone, and the fill makes a write to
        // them visible.
        std::vector<std::uint8_t> page(kFlashPageSize, 0xA5);
        ScriptedPrompt prompt;
        HexLoadStatus status;
        EXPECT_EQ(LoadHexPage(path, FlashPage(page.data(), kFlashPageSize), prompt, &status),
                  c.end);
        EXPECT_EQ(status, c.status);
        // Whatever busy state the loader enters must be left again, on damage too, so this is
        // checked before the cases part.
        EXPECT_EQ(prompt.BusyDepth(), 0);
        if (c.status == HexLoadStatus::Damaged) {
            ASSERT_EQ(prompt.Messages().size(), 1u);
            const std::string& text = prompt.Messages()[0].text;
            EXPECT_NE(text.find(path), std::string::npos) << text;
            EXPECT_NE(text.find("line " + std::to_string(c.damagedLine) + ":"), std::string::npos)
                << text;
            // The page is not compared after damage, so these cases promise nothing about its
            // contents.
            continue;
        }
        EXPECT_TRUE(prompt.Messages().empty());
        // Starts from the same fill as the page, then lays the expected blocks over it; the
        // comparison thus covers the whole page and not just the loaded bytes.
        std::vector<std::uint8_t> expected(kFlashPageSize, 0xA5);
        for (const Block& block : c.expected)
            std::copy(block.bytes.begin(), block.bytes.end(), expected.begin() + block.address);
        EXPECT_TRUE(page == expected);
    }
}

// A missing file and a file that starts with its end record both return 0. Only the status and the
// message tell them apart.
TEST(LoadHexPageTest, MissingFileShowsTheMessageAndLeavesThePage) {
    ScratchDir dir;
    std::array<std::uint8_t, kFlashPageSize> page;
    page.fill(0x00);
    ScriptedPrompt prompt;
    HexLoadStatus status;
    EXPECT_EQ(LoadHexPage(dir / "none.hex", page, prompt, &status), 0);
    EXPECT_EQ(status, HexLoadStatus::CannotOpen);
    EXPECT_EQ(prompt.MessageTexts(), std::vector<std::string>{"can not open hex file"});
    EXPECT_EQ(prompt.Messages()[0].style, MB_OK);
    EXPECT_TRUE(std::ranges::all_of(page, [](std::uint8_t b) { return b == 0; }));
}

// ReadRecord returns false at the end record as well as on damage, so a caller has to ask
// IsDamaged to know which it was.
TEST(CHexFileTest, ReadRecordHoldsTheRecordAndCountsLines) {
    ScratchDir dir;
    ASSERT_TRUE(WriteWholeFile(dir / "f.hex", ":0300300002337A1E\n:00000001FF\n"));
    CHexFile file;
    ASSERT_TRUE(file.Open(dir / "f.hex"));
    ASSERT_TRUE(file.ReadRecord());
    EXPECT_EQ(file.ByteCount(), 3);
    EXPECT_EQ(file.LoadAddress(), 0x30);
    // Copied into a vector to compare the bytes by value, and read before the next ReadRecord
    // moves on.
    EXPECT_EQ(std::vector<std::uint8_t>(file.Data().begin(), file.Data().end()),
              (std::vector<std::uint8_t>{0x02, 0x33, 0x7A}));
    EXPECT_FALSE(file.ReadRecord());
    EXPECT_FALSE(file.IsDamaged());
    // The end record counts as a line although it is not handed out as a record.
    EXPECT_EQ(file.LineNumber(), 2);
    // Reading on after the end is allowed and gives the same answer, without turning into damage.
    EXPECT_FALSE(file.ReadRecord());
    EXPECT_FALSE(file.IsDamaged());
}

} // namespace
