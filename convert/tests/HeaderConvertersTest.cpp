// The C header converters: their exact layouts, and gcc compiling every header they make.
#include "convert/HeaderConverters.h"
#include "convert/tests/ConverterTestSupport.h"
#include "platform/Prompt.h"
#include "platform/TextFile.h"
#include "testsupport/HexText.h"

#include <gtest/gtest.h>

namespace {

// Makes n bytes that count up from first and wrap after 0xFF, since the cast keeps the low eight
// bits: Counting(25, 0xF0) runs from 0xF0 to 0xFF and then from 0x00 to 0x08. Neighbouring bytes
// differ, so a dropped or swapped byte shows in a comparison.
std::string Counting(std::size_t n, int first = 0) {
    std::string bytes;
    for (std::size_t i = 0; i < n; ++i)
        bytes.push_back(static_cast<char>(first + static_cast<int>(i)));
    return bytes;
}

// Spells the bytes from "from" up to but not including "to" the way the converters print them,
// with ", " after the last one too. One entry is six characters and the closing NUL, which fits
// the eight of the buffer.
std::string HexEntries(const std::string& bytes, std::size_t from, std::size_t to) {
    std::string text;
    char entry[8];
    for (std::size_t i = from; i < to; ++i) {
        // The cast matters where char is signed: 0xF0 would otherwise reach %02x as a negative
        // int, print as 0xfffffff0 and be cut short by the buffer size.
        std::snprintf(entry, sizeof entry, "0x%02x, ", static_cast<unsigned char>(bytes[i]));
        text += entry;
    }
    return text;
}

// Pins the complete text of a binary header, including the tab before the size and the CRLF line
// ends. Macro and array are named after the destination tone.h; the source name demo.dat leaves no
// trace.
TEST(BinaryToHeader, TwentyFiveBytesMakeALineOf24AndALineOf1) {
    ScratchDir dir;
    // One byte more than a full line of 24, so the last byte, 0x08, has to stand on a line of its
    // own.
    const std::string data = Counting(25, 0xF0);
    ASSERT_TRUE(WriteWholeFile(dir / "demo.dat", data));
    ScriptedPrompt prompt;
    ASSERT_TRUE(BinaryToHeader(dir / "tone.h", dir / "demo.dat", prompt));
    EXPECT_EQ(FileText(dir / "tone.h"), "#define DATA_TONE_SIZE\t25\r\n#ifdef __LOAD_SDRAM\r\n"
                                        "static CCHAR _cData_TONE[DATA_TONE_SIZE] = {\r\n" +
                                            HexEntries(data, 0, 24) + "\r\n" +
                                            HexEntries(data, 24, 25) + "\r\n};\r\n#endif\r\n");
    EXPECT_TRUE(prompt.Messages().empty());
}

// A size that is a multiple of 24 must not leave an empty line before the closing brace, and an
// empty source still gives a header, with size 0 and nothing between the braces. The destination
// has two dots: just the last extension is dropped, and the inner dot becomes '_'.
TEST(BinaryToHeader, LinesOfExactly24AndAnEmptySource) {
    const struct {
        std::size_t size;
        int dataLines;
    } cases[] = {{24, 1}, {48, 2}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        ScratchDir dir;
        const std::string data = Counting(c.size);
        ASSERT_TRUE(WriteWholeFile(dir / "demo.dat", data));
        ScriptedPrompt prompt;
        ASSERT_TRUE(BinaryToHeader(dir / "Ring.Tone.h", dir / "demo.dat", prompt));
        std::string body;
        // Each round adds one full line: for 48 bytes these are the entries 0 to 23 and 24 to 47.
        // For size 0 the loop does not run and body stays empty.
        for (int line = 0; line < c.dataLines; ++line)
            body += HexEntries(data, 24 * line, 24 * line + 24) + "\r\n";
        EXPECT_EQ(FileText(dir / "Ring.Tone.h"),
                  "#define DATA_RING_TONE_SIZE\t" + std::to_string(c.size) +
                      "\r\n#ifdef __LOAD_SDRAM\r\nstatic CCHAR "
                      "_cData_RING_TONE[DATA_RING_TONE_SIZE] = {\r\n" +
                      body + "};\r\n#endif\r\n");
    }
}

// Checks the meaning of the header where the tests above check its layout: gcc compiles it, and
// the program prints the array back.
TEST(BinaryToHeader, TheHeaderCompilesToTheSourceBytes) {
    if (!HaveGcc())
        GTEST_SKIP() << "gcc not found";
    ScratchDir dir;
    // 300 bytes cover all 256 byte values and end in a part line, as 300 is 12 lines of 24 and 12
    // bytes more.
    const std::string data = Counting(300, 7);
    ASSERT_TRUE(WriteWholeFile(dir / "demo.dat", data));
    ScriptedPrompt prompt;
    ASSERT_TRUE(BinaryToHeader(dir / "tone.h", dir / "demo.dat", prompt));
    std::string output, error;
    // The array stands inside #ifdef __LOAD_SDRAM and uses the type name CCHAR, so the program has
    // to define both before it includes the header.
    ASSERT_TRUE(CompileAndRun(dir,
                              ArrayPrinter("#define CCHAR unsigned char\n#define __LOAD_SDRAM\n"
                                           "#include \"tone.h\"",
                                           "_cData_TONE", "DATA_TONE_SIZE"),
                              output, error))
        << error;
    EXPECT_EQ(output, HexOf(data) + " 300\n");
}

// File names that are no C identifiers give identifiers with '_' for each byte outside
// [A-Za-z0-9_] and a '_' before a leading digit where the name begins one; every header
// compiles, and the file names stay as they were.
TEST(HeaderNames, NamesThatAreNoIdentifiersAreMendedAndCompile) {
    if (!HaveGcc())
        GTEST_SKIP() << "gcc not found";
    // The two bytes of the UTF-8 letter give two underscores, hence T__N_E_1. 7UP gets no '_' of
    // its own because _cData_ or DATA_ already stands before the digit, whereas 4page begins its
    // identifier and becomes _4PAGE.
    const struct {
        bool fromHex; // hex-to-header names the header after its source, binary-to-header
                      // after its destination
        std::string file, array, size;
    } cases[] = {
        {false, "my tone.h", "_cData_MY_TONE", "DATA_MY_TONE_SIZE"},
        {false, "my-tone.h", "_cData_MY_TONE", "DATA_MY_TONE_SIZE"},
        {false, "t\xc3\xb6n-e.1.h", "_cData_T__N_E_1", "DATA_T__N_E_1_SIZE"},
        {false, "7up.h", "_cData_7UP", "DATA_7UP_SIZE"},
        {true, "page 4.hex", "PAGE_4_Code", "PAGE_4_CODE_SIZE"},
        {true, "t\xc3\xb6n-e.1.hex", "T__N_E_1_Code", "T__N_E_1_CODE_SIZE"},
        {true, "4page.hex", "_4PAGE_Code", "_4PAGE_CODE_SIZE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ScratchDir dir;
        const std::string data = Counting(20, 3);
        ScriptedPrompt prompt;
        if (c.fromHex) {
            // All 20 bytes go into a single record at address 0, so the size of the array equals
            // the length of data.
            ASSERT_TRUE(WriteWholeFile(dir / c.file, HexRecord(0, data) + kEndOfFileRecord));
            ASSERT_TRUE(HexToHeader(dir / "out.h", dir / c.file, prompt));
        } else {
            ASSERT_TRUE(WriteWholeFile(dir / "demo.dat", data));
            ASSERT_TRUE(BinaryToHeader(dir / c.file, dir / "demo.dat", prompt));
        }
        // The hex case writes to out.h, yet its identifiers come from c.file. This shows that the
        // destination name plays no part there.
        const std::string header = c.fromHex ? "out.h" : c.file;
        std::string output, error;
        ASSERT_TRUE(CompileAndRun(dir,
                                  ArrayPrinter("#define CCHAR unsigned char\n#define __LOAD_SDRAM\n"
                                               "#include \"" +
                                                   header + "\"",
                                               c.array, c.size),
                                  output, error))
            << error;
        EXPECT_EQ(output, HexOf(data) + " 20\n");
    }
}

// Pins the text of a header made from a hex file. It differs from the binary one: no #ifdef around
// the array, 16 entries to a line, and nothing after the closing "};".
TEST(HexToHeader, SeventeenBytesMakeALineOf16AndALineOf1WithNoLastLineEnd) {
    ScratchDir dir;
    const std::string data = Counting(17, 0xA0);
    // The second record starts at 16, right behind the first, so the two join to 17 bytes without
    // a gap.
    ASSERT_TRUE(WriteWholeFile(dir / "page4.hex", HexRecord(0, data.substr(0, 16)) +
                                                      HexRecord(16, data.substr(16)) +
                                                      kEndOfFileRecord));
    ScriptedPrompt prompt;
    ASSERT_TRUE(HexToHeader(dir / "code.h", dir / "page4.hex", prompt));
    EXPECT_EQ(FileText(dir / "code.h"),
              "#define PAGE4_CODE_SIZE\t17\r\nstatic CCHAR PAGE4_Code[PAGE4_CODE_SIZE] = {\r\n" +
                  HexEntries(data, 0, 16) + "\r\n" + HexEntries(data, 16, 17) + "\r\n};");
    EXPECT_TRUE(prompt.Messages().empty());
}

// The array runs from address 0 to the end of the data, so a gap between records must be filled to
// keep later bytes at their own addresses.
TEST(HexToHeader, BytesNoRecordCoversAreZeroAndTheHeaderCompiles) {
    if (!HaveGcc())
        GTEST_SKIP() << "gcc not found";
    ScratchDir dir;
    // 0x20 to 0x2F are covered by no record.
    ASSERT_TRUE(WriteWholeFile(dir / "boot.hex", HexRecord(0, Counting(32, 1)) +
                                                     HexRecord(48, Bytes({0xEE, 0xFF})) +
                                                     kEndOfFileRecord));
    ScriptedPrompt prompt;
    ASSERT_TRUE(HexToHeader(dir / "boot.h", dir / "boot.hex", prompt));
    std::string output, error;
    ASSERT_TRUE(CompileAndRun(dir,
                              ArrayPrinter("#define CCHAR unsigned char\n#include \"boot.h\"",
                                           "BOOT_Code", "BOOT_CODE_SIZE"),
                              output, error))
        << error;
    // 32 bytes, a gap of 16 zeros and the last 2 bytes make the size 50, although the records
    // carry just 34 bytes.
    EXPECT_EQ(output,
              HexOf(Counting(32, 1) + std::string(16, '\0') + Bytes({0xEE, 0xFF})) + " 50\n");
}

// Each failure must return false, show one message and leave an existing header as it was. The
// damaged record fails on its checksum: its bytes add up to 0x0E, which calls for F2 and not F0.
TEST(HexToHeader, AHexFileWithoutDataWritesNothing) {
    const struct {
        const char* name;
        std::string hex; // empty: no file
        const char* message;
    } cases[] = {
        {"end record first", kEndOfFileRecord, "No data in hex file"},
        {"missing file", "", "can not open hex file"},
        {"damaged first record", ":0400000001020304F0\n", "damaged hex file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        if (!c.hex.empty()) {
            ASSERT_TRUE(WriteWholeFile(dir / "demo.hex", c.hex));
        }
        // The old content shows whether the destination was touched: a converter that opened it
        // for writing before it knew the hex file was usable would leave it empty or changed.
        ASSERT_TRUE(WriteWholeFile(dir / "demo.h", "old"));
        ScriptedPrompt prompt;
        EXPECT_FALSE(HexToHeader(dir / "demo.h", dir / "demo.hex", prompt));
        ASSERT_EQ(prompt.Messages().size(), 1u);
        // Only the beginning is compared, because the message for a damaged file goes on with
        // details such as the path and the line.
        EXPECT_TRUE(prompt.Messages()[0].text.starts_with(c.message)) << prompt.Messages()[0].text;
        EXPECT_EQ(FileText(dir / "demo.h"), "old");
    }
}

// The entries of a digit map header, one string per entry, without the line structure.
std::vector<std::string> MapEntries(const std::string& text) {
    std::vector<std::string> entries;
    std::size_t at = 0;
    while (at < text.size()) {
        // Line breaks stand between entries and belong to none, so they are stepped over one at a
        // time.
        if (text[at] == '\n') {
            ++at;
            continue;
        }
        // An entry ends with ", "; a quoted comma or blank is inside its quotes.
        std::size_t end = text[at] == '\'' ? text.find("', ", at + 1) + 1 : text.find(", ", at);
        entries.push_back(text.substr(at, end - at));
        // Skips the ", " behind the entry. The walk needs that separator after the last entry as
        // well, since it is what find looks for.
        at = end + 2;
    }
    return entries;
}

// A short map is padded to the fixed number of entries. A line feed of the map appears as 0x0a and
// the padding as a plain 0.
TEST(DigitMapHeaderText, ThreeBytesThen2045Zeros) {
    const std::string text = DigitMapHeaderText("1x\n");
    const std::vector<std::string> entries = MapEntries(text);
    ASSERT_EQ(entries.size(), kDigitMapEntries);
    EXPECT_EQ(entries[0], "'1'");
    EXPECT_EQ(entries[1], "'x'");
    EXPECT_EQ(entries[2], "0x0a");
    for (std::size_t i = 3; i < entries.size(); ++i)
        ASSERT_EQ(entries[i], "0") << i;
    EXPECT_TRUE(text.starts_with("'1', 'x', 0x0a, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, \n0, "));
    EXPECT_TRUE(text.ends_with("\n0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "));
    // 2048 entries at 16 to a line make 128 lines. The breaks only separate them, so there are 127
    // and the text does not end in one.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 127);
}

TEST(DigitMapHeaderText, CharactersThatWouldBreakTheHeaderAreEscaped) {
    // Quote and backslash get a backslash, while other bytes outside the printable range from
    // blank to '~' become \x escapes, except CR and LF, which are bare numbers. A zero byte of the
    // map reads '\x00' and so differs from the padding.
    const struct {
        std::string byte;
        const char* entry;
    } cases[] = {
        {"'", "'\\''"}, {"\\", "'\\\\'"},    {"\a", "'\\x07'"},   {std::string(1, '\0'), "'\\x00'"},
        {"\r", "0x0d"}, {"\x7f", "'\\x7f'"}, {"\xe4", "'\\xe4'"}, {",", "','"},
        {" ", "' '"},   {"~", "'~'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(MapEntries(DigitMapHeaderText(c.byte))[0], c.entry);
    }
}

// The last entry stays 0 however long the map is, so the compiled array can be read as a C string.
// The header holds bare entries, which is why the program includes it between the braces of an
// array.
TEST(DigitMapToHeader, TheMapCompilesToItsFirst2047BytesAndANul) {
    if (!HaveGcc())
        GTEST_SKIP() << "gcc not found";
    const struct {
        const char* name;
        std::string map;
    } cases[] = {
        {"every byte value",
         [] {
             std::string all;
             for (int i = 0; i < 256; ++i)
                 all.push_back(static_cast<char>(i));
             return all;
         }()},
        {"longer than the map", std::string(3000, '7')},
        {"a dial plan", "x.T\r\n[1-9]xxx\r\n'quoted'\\\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        ASSERT_TRUE(WriteWholeFile(dir / "map.txt", c.map));
        ScriptedPrompt prompt;
        ASSERT_TRUE(DigitMapToHeader(dir / "demo.h", dir / "map.txt", prompt));
        std::string output, error;
        ASSERT_TRUE(CompileAndRun(
            dir,
            ArrayPrinter(
                "#define CCHAR char\nstatic const CCHAR map[] = {\n#include \"demo.h\"\n};", "map",
                "sizeof map"),
            output, error))
            << error;
        // Works out the expected array without the converter: cut to 2047 bytes, then padded to
        // 2048. The 3000 sevens keep 2047 and a NUL; the 256 byte values are followed by 1792
        // zeros.
        std::string expected = c.map.substr(0, kDigitMapEntries - 1);
        expected.resize(kDigitMapEntries, '\0');
        EXPECT_EQ(output, HexOf(expected) + " 2048\n");
    }
}

} // namespace
