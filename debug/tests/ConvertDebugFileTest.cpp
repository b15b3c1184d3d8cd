#include "debug/ConvertDebugFile.h"

#include "platform/TextFile.h"
#include "testsupport/RunProgram.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

const char* const kDataFiles =
    "Data files (*.dat)|*.dat|All data files|*.dat;*.pcm;*.raw|All files (*.*)|*.*||";

std::string Read(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(path, bytes)) << path;
    return bytes;
}

TEST(ConvertDebugFile, DecodesEveryLineIntoACrLfFile) {
    ScratchDir dir;
    // LF and CR LF line ends, an empty line and a last line without an end.
    WriteWholeFile(dir / "debug.log", "0x10E5 up\r\n\nt 0x1082 3\n0x10E6");
    ScriptedPrompt prompt;
    prompt.QueueFile(dir / "debug.log");
    prompt.QueueFile(dir / "out.txt");
    MemoryProfile profile;

    ASSERT_TRUE(ConvertDebugFile(prompt, profile));
    EXPECT_EQ(Read(dir / "out.txt"),
              "handset up up\r\n\r\nt ras reg rej--invalidRASAddress 3\r\nhandset down\r\n");
    EXPECT_TRUE(prompt.Messages().empty());
    EXPECT_EQ(prompt.BusyDepth(), 0);
    EXPECT_GE(prompt.BusyCount(), 1);

    ASSERT_EQ(prompt.FileChoices().size(), 2u);
    const FileChoice& src = prompt.FileChoices()[0];
    const FileChoice& dst = prompt.FileChoices()[1];
    EXPECT_TRUE(src.open);
    EXPECT_FALSE(dst.open);
    EXPECT_EQ(src.initialName, "sdram.dat");
    EXPECT_EQ(dst.initialName, "convert.dat");
    EXPECT_EQ(src.filter, kDataFiles);
    EXPECT_EQ(dst.filter, kDataFiles);
    EXPECT_EQ(profile.GetProfileString("ConvertDebug", "SrcName"), dir / "debug.log");
    EXPECT_EQ(profile.GetProfileString("ConvertDebug", "DstName"), dir / "out.txt");
}

TEST(ConvertDebugFile, StartsFromTheRememberedNames) {
    MemoryProfile profile;
    profile.WriteProfileString("ConvertDebug", "SrcName", "/logs/a.log");
    profile.WriteProfileString("ConvertDebug", "DstName", "/logs/a.txt");
    ScriptedPrompt prompt;
    prompt.QueueFile(std::nullopt);
    EXPECT_FALSE(ConvertDebugFile(prompt, profile));
    ASSERT_EQ(prompt.FileChoices().size(), 1u);
    EXPECT_EQ(prompt.FileChoices()[0].initialName, "/logs/a.log");
    EXPECT_TRUE(prompt.Messages().empty());
    EXPECT_EQ(profile.GetProfileString("ConvertDebug", "SrcName"), "/logs/a.log");
}

TEST(ConvertDebugFile, CancelledDestinationWritesNothing) {
    ScratchDir dir;
    WriteWholeFile(dir / "debug.log", "0x10E5\n");
    ScriptedPrompt prompt;
    prompt.QueueFile(dir / "debug.log");
    prompt.QueueFile(std::nullopt);
    MemoryProfile profile;
    EXPECT_FALSE(ConvertDebugFile(prompt, profile));
    EXPECT_TRUE(prompt.Messages().empty());
    EXPECT_EQ(profile.GetProfileString("ConvertDebug", "SrcName"), dir / "debug.log");
    EXPECT_FALSE(profile.Contains("ConvertDebug", "DstName"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(ConvertDebugFile, MissingSourceIsReportedBeforeTheDestinationIsAsked) {
    ScratchDir dir;
    ScriptedPrompt prompt;
    prompt.QueueFile(dir / "missing.log");
    prompt.QueueFile(dir / "out.txt");
    MemoryProfile profile;
    EXPECT_FALSE(ConvertDebugFile(prompt, profile));
    EXPECT_EQ(prompt.MessageTexts(), std::vector<std::string>{"Can not open source file"});
    EXPECT_EQ(prompt.FileChoices().size(), 1u);
    EXPECT_FALSE(FileExists(dir / "out.txt"));
}

TEST(ConvertDebugFile, DestinationThatCannotBeWrittenIsReported) {
    ScratchDir dir;
    WriteWholeFile(dir / "debug.log", "0x10E5\n");
    std::filesystem::create_directory(dir / "taken");
    const std::string destinations[] = {dir / "no-folder/out.txt", dir / "taken"};
    for (const std::string& destination : destinations) {
        ScriptedPrompt prompt;
        prompt.QueueFile(dir / "debug.log");
        prompt.QueueFile(destination);
        MemoryProfile profile;
        EXPECT_FALSE(ConvertDebugFile(prompt, profile)) << destination;
        EXPECT_EQ(prompt.MessageTexts(), std::vector<std::string>{"Can not create dest file"})
            << destination;
        EXPECT_EQ(prompt.BusyDepth(), 0);
    }
    // Nothing but the source and the folder that was in the way is left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 2);
    EXPECT_TRUE(std::filesystem::is_empty(dir / "taken"));
}

} // namespace
