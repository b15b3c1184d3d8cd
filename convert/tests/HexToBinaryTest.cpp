// Hex to bin: one whole page of erased flash per hex file, in the order given.
#include "convert/HexToBinary.h"
#include "convert/tests/ConverterTestSupport.h"
#include "platform/Prompt.h"
#include "platform/TextFile.h"
#include "testsupport/HexText.h"

#include <gtest/gtest.h>

namespace {

constexpr std::size_t kPage = 65536;

TEST(HexToBinary, ThreeHexFilesGiveThreePages) {
    ScratchDir dir;
    const std::vector<std::string> sources = {dir / "a.hex", dir / "b.hex", dir / "c.hex"};
    ASSERT_TRUE(WriteWholeFile(sources[0], HexRecord(0, "AAAA") + kEndOfFileRecord));
    ASSERT_TRUE(WriteWholeFile(sources[1], HexRecord(0x8000, "BB") + kEndOfFileRecord));
    // The two bytes fill 0xFFFE and 0xFFFF, the end of a page. On the third page they land at 2 *
    // 65536 + 65534 = 196606, so they are also the last bytes of the 196608-byte image.
    ASSERT_TRUE(WriteWholeFile(sources[2], HexRecord(0xFFFE, "CC") + kEndOfFileRecord));
    ScriptedPrompt prompt;
    ASSERT_TRUE(HexToBinary(dir / "demo.bin", sources, prompt));
    const std::string image = FileText(dir / "demo.bin");
    ASSERT_EQ(image.size(), 196608u);
    // Starting from 0xFF makes the comparison cover the gaps too: only eight bytes are replaced,
    // and a byte that no record sets must still read as erased. "BB" belongs at 65536 + 32768 =
    // 98304.
    std::string expected(3 * kPage, '\xFF');
    expected.replace(0, 4, "AAAA");
    expected.replace(kPage + 0x8000, 2, "BB");
    expected.replace(2 * kPage + 0xFFFE, 2, "CC");
    EXPECT_TRUE(image == expected);
    EXPECT_TRUE(prompt.Messages().empty());
}

TEST(HexToBinary, AnUnreadableHexFileIsABlankPageAndAFailure) {
    ScratchDir dir;
    ASSERT_TRUE(WriteWholeFile(dir / "a.hex", HexRecord(0, "AA") + kEndOfFileRecord));
    const std::vector<std::string> sources = {dir / "missing.hex", dir / "a.hex"};
    ScriptedPrompt prompt;
    // The missing file comes first, so the result must be false and yet a.hex must still be
    // converted. Its data has to stay at offset 65536 and not move up into the page of the failed
    // source.
    EXPECT_FALSE(HexToBinary(dir / "demo.bin", sources, prompt));
    EXPECT_EQ(prompt.MessageTexts(), std::vector<std::string>{"can not open hex file"});
    std::string expected(2 * kPage, '\xFF');
    expected.replace(kPage, 2, "AA");
    EXPECT_TRUE(FileText(dir / "demo.bin") == expected);
}

TEST(HexToBinary, NoHexFileGivesAnEmptyFile) {
    ScratchDir dir;
    ScriptedPrompt prompt;
    EXPECT_TRUE(HexToBinary(dir / "demo.bin", {}, prompt));
    EXPECT_EQ(FileText(dir / "demo.bin"), "");
}

} // namespace
