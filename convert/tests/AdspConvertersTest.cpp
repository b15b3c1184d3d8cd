// The DSP data converters: their line forms, the word order and the sign extension.
#include "convert/AdspConverters.h"
#include "convert/tests/ConverterTestSupport.h"
#include "platform/Prompt.h"
#include "platform/TextFile.h"

#include <gtest/gtest.h>

namespace {

// One conversion as whole-file text: source is written to the input file as it stands, and
// expected is compared with every byte of the output, so line ends count.
struct TextCase {
    const char* name;
    std::string source;
    std::string expected;
};

// The text of a line goes between "0x" and a comma with CR LF, even when it is empty, which gives
// "0x,". LF and CR LF sources come out alike, and a last line without a line end still counts.
TEST(AdspDataToHeader, EveryLineBecomesAnInitialiserWithCrLf) {
    const TextCase cases[] = {
        {"one word", "1A2B\n", "0x1A2B,\r\n"},
        {"crlf source, no last line end", "1A2B\r\n00ff", "0x1A2B,\r\n0x00ff,\r\n"},
        {"empty line kept", "1234\n\n5678\n", "0x1234,\r\n0x,\r\n0x5678,\r\n"},
        {"empty file", "", ""},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        ASSERT_TRUE(WriteWholeFile(dir / "demo.dat", c.source));
        ScriptedPrompt prompt;
        EXPECT_TRUE(AdspDataToHeader(dir / "demo.h", dir / "demo.dat", prompt));
        EXPECT_EQ(FileText(dir / "demo.h"), c.expected);
        EXPECT_TRUE(prompt.Messages().empty());
        // The busy cursor came up once and was released again: a depth above 0 would mean that it
        // outlived the conversion.
        EXPECT_EQ(prompt.BusyCount(), 1);
        EXPECT_EQ(prompt.BusyDepth(), 0);
    }
}

// Comparing text cannot show that a C compiler accepts the lines, so here they fill the
// initialiser of an array in a small program that prints the words back.
TEST(AdspDataToHeader, TheInitialisersCompileToTheWords) {
    if (!HaveGcc())
        GTEST_SKIP() << "gcc not found";
    ScratchDir dir;
    ASSERT_TRUE(WriteWholeFile(dir / "demo.dat", "1A2B\r\nffff\r\n0001\r\n"));
    ScriptedPrompt prompt;
    ASSERT_TRUE(AdspDataToHeader(dir / "demo.h", dir / "demo.dat", prompt));
    std::string output, error;
    // The array takes its length from the lines included, so a lost or doubled one shows in the
    // output. The format "%04x" turns 1A2B into 1a2b and keeps the zeros of 0001.
    ASSERT_TRUE(CompileAndRun(dir,
                              "#include <stdio.h>\nstatic const unsigned words[] = {\n"
                              "#include \"demo.h\"\n};\nint main(void) {\n"
                              "    for (unsigned i = 0; i < sizeof words / sizeof *words; ++i)\n"
                              "        printf(\"%04x \", words[i]);\n    return 0;\n}\n",
                              output, error))
        << error;
    EXPECT_EQ(output, "1a2b ffff 0001 ");
}

// A line of "0x" and four hex digits gives two bytes, the low one first: 0x2468 becomes 68 24. An
// empty line gives no bytes here, while AdspDataToHeader makes an initialiser of it.
TEST(AdspDataToBinary, FourDigitWordsGiveLowByteFirst) {
    const TextCase cases[] = {
        {"the two words", "0x2468\n0xA1B2\n", Bytes({0x68, 0x24, 0xB2, 0xA1})},
        {"lower case, crlf, no last line end", "0xa1b2\r\n0x00ff", Bytes({0xB2, 0xA1, 0xFF, 0x00})},
        {"empty lines pass", "\n0x0102\n\n", Bytes({0x02, 0x01})},
        {"empty file", "", ""},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        ASSERT_TRUE(WriteWholeFile(dir / "ADSP.txt", c.source));
        ScriptedPrompt prompt;
        EXPECT_TRUE(AdspDataToBinary(dir / "demo.dat", dir / "ADSP.txt", prompt));
        EXPECT_EQ(FileText(dir / "demo.dat"), c.expected);
        EXPECT_TRUE(prompt.Messages().empty());
    }
}

// One bad line refuses the whole file, even after a good one such as 0x1111. A line with a single
// blank is not an empty line and is refused too.
TEST(AdspDataToBinary, OtherLinesAreNamedAndNothingIsWritten) {
    struct BadCase {
        const char* name;
        std::string source;
        std::vector<std::string> named; // the line reports the message holds
    };
    const BadCase cases[] = {
        // What BinaryToAdsp writes holds six digits after "0x": it does not read back.
        {"six digits", "0x002468\n0xffa1b2\n", {"line 1: 0x002468", "line 2: 0xffa1b2"}},
        {"no 0x", "0x1111\n1A2B\n", {"line 2: 1A2B"}},
        {"trailing comma", "0x1A2B,\n", {"line 1: 0x1A2B,"}},
        {"trailing blank", "0x1A2B \n", {"line 1: 0x1A2B "}},
        {"upper-case 0X", "0X1A2B\n", {"line 1: 0X1A2B"}},
        {"not a hex digit", "0x1A2G\n", {"line 1: 0x1A2G"}},
        {"three digits", "0x1A2\n", {"line 1: 0x1A2"}},
        {"blank only", " \n", {"line 1:  "}},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        ASSERT_TRUE(WriteWholeFile(dir / "ADSP.txt", c.source));
        // The destination exists beforehand, so the last check can tell a file left alone from one
        // emptied before the source was found bad.
        ASSERT_TRUE(WriteWholeFile(dir / "demo.dat", "old"));
        ScriptedPrompt prompt;
        EXPECT_FALSE(AdspDataToBinary(dir / "demo.dat", dir / "ADSP.txt", prompt));
        ASSERT_EQ(prompt.Messages().size(), 1u);
        const std::string& message = prompt.Messages()[0].text;
        EXPECT_NE(message.find(dir / "ADSP.txt"), std::string::npos) << message;
        // The line feed in front makes sure that each report starts a line of its own in the
        // message.
        for (const std::string& named : c.named)
            EXPECT_NE(message.find("\n" + named), std::string::npos) << message;
        EXPECT_EQ(FileText(dir / "demo.dat"), "old");
    }
}

// Lines count from 1 and the texts from 0, so the tenth line named is bad9, and 25 - 10 = 15 are
// left for the count.
TEST(AdspDataToBinary, AMessageNamesTenLinesAndCountsTheRest) {
    ScratchDir dir;
    std::string source;
    for (int i = 0; i < 25; ++i)
        source += "bad" + std::to_string(i) + "\n";
    ASSERT_TRUE(WriteWholeFile(dir / "ADSP.txt", source));
    ScriptedPrompt prompt;
    EXPECT_FALSE(AdspDataToBinary(dir / "demo.dat", dir / "ADSP.txt", prompt));
    ASSERT_EQ(prompt.Messages().size(), 1u);
    const std::string& message = prompt.Messages()[0].text;
    EXPECT_NE(message.find("line 10: bad9"), std::string::npos) << message;
    EXPECT_EQ(message.find("line 11:"), std::string::npos) << message;
    EXPECT_NE(message.find("and 15 more lines"), std::string::npos) << message;
    EXPECT_FALSE(FileExists(dir / "demo.dat"));
}

// Two bytes, low one first, make a 16-bit word whose top bit fills the eight bits above it: B2 A1
// is 0xa1b2 and becomes 0xffa1b2, while 68 24 stays 0x002468. An odd last byte is the low half of
// a word with a high half of 0, so even 0x80 is not extended.
TEST(BinaryToAdsp, WordsAreSignExtendedTo24Bits) {
    const TextCase cases[] = {
        {"the two words", Bytes({0x68, 0x24, 0xB2, 0xA1}), "0x002468\r\n0xffa1b2\r\n"},
        {"0x7fff and 0x8000", Bytes({0xFF, 0x7F, 0x00, 0x80}), "0x007fff\r\n0xff8000\r\n"},
        {"odd length: high byte 0", Bytes({0x68, 0x24, 0xFE}), "0x002468\r\n0x0000fe\r\n"},
        {"one byte", Bytes({0x80}), "0x000080\r\n"},
        {"empty file", "", ""},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        ASSERT_TRUE(WriteWholeFile(dir / "adsp.dat", c.source));
        ScriptedPrompt prompt;
        EXPECT_TRUE(BinaryToAdsp(dir / "adsp.txt", dir / "adsp.dat", prompt));
        EXPECT_EQ(FileText(dir / "adsp.txt"), c.expected);
        EXPECT_TRUE(prompt.Messages().empty());
    }
}

} // namespace
