/*
 * Runs the two converters between a settings binary and a settings text with scripted file
 * choices. Each converter asks for a source and then a destination, converts, and remembers both
 * names in its own profile section. One test checks the dialogs' filters and starting names over
 * two runs, the other that a cancelled choice leaves no file behind.
 */
#include "settings/SettingsConverters.h"
#include "platform/TextFile.h"
#include "testsupport/RunProgram.h"

#include <gtest/gtest.h>

namespace {

// Pairs of label and pattern separated by bars, with a double bar at the end; several patterns of
// one label are separated by semicolons.
constexpr const char* kDataFilter =
    "Data files (*.dat)|*.dat|All data files|*.dat;*.pcm;*.raw|All files (*.*)|*.*||";
constexpr const char* kTextFilter = "Text files (*.txt)|*.txt|All files (*.*)|*.*||";

TEST(SettingsConverters, FileChoicesStartFromTheRememberedNames) {
    ScratchDir folder;
    // The smallest inputs needed here: 512 zero bytes for the binary, and a text with only its
    // first and last section lines.
    ASSERT_TRUE(WriteWholeFile(folder / "in.dat", std::string(512, '\0')));
    ASSERT_TRUE(WriteWholeFile(folder / "in.txt", "[SETTING]\n[END]\n"));
    const struct {
        // Both converters have the same signature, so one loop body can run either of them with
        // its own row of expectations.
        bool (*convert)(IPrompt&, IProfile&);
        const char* section;
        std::string source, destination;
        const char *sourceFilter, *sourceExt, *sourceName;
        const char *destinationFilter, *destinationExt, *destinationName;
    } cases[] = {
        {ConvertSettingsBinaryToText, "BIN2TXT", folder / "in.dat", folder / "out.txt", kDataFilter,
         "*.dat", "options.dat", kTextFilter, "*.txt", "options.txt"},
        {ConvertSettingsTextToBinary, "TXT2BIN", folder / "in.txt", folder / "out.dat", kTextFilter,
         "*.txt", "options.txt", kDataFilter, "*.dat", "options.dat"},
    };
    for (const auto& c : cases) {
        MemoryProfile profile;
        // Both runs share the profile. The first finds no names and offers the defaults such as
        // "options.dat"; the second must offer the paths chosen in the first.
        for (int run = 0; run < 2; ++run) {
            ScriptedPrompt prompt;
            // The queue order matters: the source is asked for first.
            prompt.QueueFile(c.source);
            prompt.QueueFile(c.destination);
            ASSERT_TRUE(c.convert(prompt, profile)) << c.section;
            ASSERT_EQ(prompt.FileChoices().size(), 2u);
            const FileChoice& source = prompt.FileChoices()[0];
            const FileChoice& destination = prompt.FileChoices()[1];
            EXPECT_TRUE(source.open);
            EXPECT_EQ(source.filter, c.sourceFilter);
            EXPECT_EQ(source.defaultExt, c.sourceExt);
            EXPECT_EQ(source.initialName, run ? c.source : c.sourceName);
            EXPECT_FALSE(destination.open);
            EXPECT_EQ(destination.filter, c.destinationFilter);
            EXPECT_EQ(destination.defaultExt, c.destinationExt);
            EXPECT_EQ(destination.initialName, run ? c.destination : c.destinationName);
            // The busy state was entered once and left again, so the depth is back at 0.
            EXPECT_EQ(prompt.BusyCount(), 1);
            EXPECT_EQ(prompt.BusyDepth(), 0);
            EXPECT_TRUE(prompt.Messages().empty());
        }
        EXPECT_EQ(profile.GetProfileString(c.section, "SrcName"), c.source);
        EXPECT_EQ(profile.GetProfileString(c.section, "DstName"), c.destination);
    }
}

TEST(SettingsConverters, CancelWritesNothing) {
    ScratchDir folder;
    ASSERT_TRUE(WriteWholeFile(folder / "in.dat", std::string(512, '\0')));
    for (auto convert : {ConvertSettingsBinaryToText, ConvertSettingsTextToBinary}) {
        MemoryProfile profile;
        ScriptedPrompt prompt;
        prompt.QueueFile(folder / "in.dat");
        // An empty choice stands for a cancelled dialog, here the one for the destination.
        prompt.QueueFile(std::nullopt);
        EXPECT_FALSE(convert(prompt, profile));
        EXPECT_TRUE(prompt.Messages().empty());
    }
    // The folder still holds only in.dat, the file written above.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

} // namespace
