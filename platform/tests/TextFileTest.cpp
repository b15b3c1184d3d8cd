#include "platform/TextFile.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace fs = std::filesystem;

// Gives each test its own folder, made in SetUp and deleted with its contents in TearDown. Path is
// usable only once SetUp has set m_dir.
class TextFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name keeps the folders of different tests apart within one run.
        m_dir = fs::temp_directory_path() /
                ("vortool-textfile-" +
                 std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The same name can come up again in a later run, so leftovers of an aborted run go first.
        // remove_all does not mind a missing folder.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    std::string Path(const char* name) const { return (m_dir / name).string(); }
    fs::path m_dir;
};

TEST_F(TextFileTest, ReaderAcceptsLfAndCrLfAndALastLineWithoutEnd) {
    ASSERT_TRUE(WriteWholeFile(Path("in.txt"), "one\r\ntwo\n\r\nlast"));
    TextReader reader(Path("in.txt"));
    std::vector<std::string> lines;
    // The loop has no step of its own: ReadLine both advances and ends it by returning false.
    for (std::string line; reader.ReadLine(line);)
        lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "", "last"}));
}

// Lines around and beyond the reader's 64 KiB blocks: a CR LF split between two blocks, a
// line longer than a block, NUL bytes, empty lines, a last line without its end.
TEST_F(TextFileTest, ReaderSplitsLinesAcrossItsBlocks) {
    // The first line fills bytes 0 to 65534, so its CR is byte 65535 and its LF byte 65536, the
    // first of the next block. The explicit length 10 keeps the text behind the NUL, where a plain
    // literal would stop at 3 characters.
    const std::vector<std::string> lines = {
        std::string(65535, 'a'), // its CR is the last byte of the first block, its LF the next
        std::string(200000, 'b'),    "",     std::string("nul\0inside", 10),
        std::string(65536 - 3, 'c'), "last",
    };
    std::string text;
    // Even indexes end in CR LF, odd ones in LF, and the last line has no end.
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += lines[i] + (i + 1 == lines.size() ? "" : i % 2 ? "\n" : "\r\n");
    ASSERT_TRUE(WriteWholeFile(Path("in.txt"), text));

    TextReader copies(Path("in.txt"));
    std::vector<std::string> copied;
    for (std::string line; copies.ReadLine(line);)
        copied.push_back(line);
    EXPECT_EQ(copied, lines);

    TextReader views(Path("in.txt"));
    std::vector<std::string> viewed;
    // This is the string_view overload. Each view is copied into a string before the next
    // ReadLine, so the test does not need a view to outlive that call.
    for (std::string_view line; views.ReadLine(line);)
        viewed.emplace_back(line);
    EXPECT_EQ(viewed, lines);
}

TEST_F(TextFileTest, ReaderOfAnEmptyFileOrAClosedReaderHasNoLine) {
    ASSERT_TRUE(WriteWholeFile(Path("empty.txt"), ""));
    TextReader reader(Path("empty.txt"));
    // A failed read must clear the caller's string, hence a start value that is not empty.
    std::string line = "kept?";
    EXPECT_FALSE(reader.ReadLine(line));
    EXPECT_EQ(line, "");
    ASSERT_TRUE(WriteWholeFile(Path("one.txt"), "one\n"));
    // The same reader object is opened again on another file after reaching the end of the first.
    ASSERT_TRUE(reader.Open(Path("one.txt")));
    EXPECT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line, "one");
    EXPECT_FALSE(reader.ReadLine(line)); // no empty line after the last line feed
    reader.Close();
    EXPECT_FALSE(reader.ReadLine(line));
}

TEST_F(TextFileTest, WriteTextEndsLinesWithCrLf) {
    AtomicFileWriter writer;
    ASSERT_TRUE(writer.Open(Path("out.txt")));
    // LF is expanded one by one, so the empty line survives as its own CR LF. The later "c" gets
    // no line end added.
    ASSERT_TRUE(writer.WriteText("a\n\nb\n"));
    ASSERT_TRUE(writer.WriteText("c"));
    ASSERT_TRUE(writer.Commit());
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(Path("out.txt"), bytes));
    EXPECT_EQ(bytes, "a\r\n\r\nb\r\nc");
}

TEST_F(TextFileTest, UncommittedWriteLeavesTheOldFileAndNoTemporary) {
    ASSERT_TRUE(WriteWholeFile(Path("keep.bin"), "old"));
    {
        // The inner scope destroys the writer without a Commit, which must discard the three
        // bytes.
        AtomicFileWriter writer;
        ASSERT_TRUE(writer.Open(Path("keep.bin")));
        writer.Write("new", 3);
    }
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(Path("keep.bin"), bytes));
    EXPECT_EQ(bytes, "old");
    // Exactly one folder entry means that only keep.bin is left.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);
}

TEST_F(TextFileTest, OpenFailsInAFolderThatDoesNotExist) {
    AtomicFileWriter writer;
    // SetUp makes only m_dir, so the subfolder is absent. Commit after the failed Open must also
    // report failure.
    EXPECT_FALSE(writer.Open(Path("missing/out.bin")));
    EXPECT_FALSE(writer.Commit());
}

TEST_F(TextFileTest, AFolderIsNoFileToRead) {
    TextReader reader;
    EXPECT_FALSE(reader.Open(m_dir.string()));
    std::string bytes = "kept";
    // Only the return value is checked here; what bytes holds after the failure is left open.
    EXPECT_FALSE(ReadWholeFile(m_dir.string(), bytes));
}

// A line longer than the reader keeps comes back empty and marked, the lines around it as
// they are, numbered; the longest line kept, and one with its CR, are whole.
TEST_F(TextFileTest, ALineTooLongToKeepIsSkippedAndNamedByItsNumber) {
    constexpr std::size_t kLongest = TextReader::kLongestLine;
    const std::string longest(kLongest, 'k');
    const std::string tooLong(3 * kLongest + 5, 'x');
    ASSERT_TRUE(WriteWholeFile(Path("in.txt"), "one\n" + tooLong + "\r\n" + longest + "\r\n" +
                                                   std::string(kLongest + 1, 'y') + "\n" + longest +
                                                   "\nlast\n" + tooLong));
    const struct {
        std::string line;
        bool tooLong;
    } expected[] = {{"one", false},   {"", true},      {longest, false}, {"", true},
                    {longest, false}, {"last", false}, {"", true}};
    TextReader reader(Path("in.txt"));
    std::string_view line;
    for (int number = 1; const auto& e : expected) {
        SCOPED_TRACE(number);
        ASSERT_TRUE(reader.ReadLine(line));
        EXPECT_EQ(reader.LineNumber(), number++);
        EXPECT_EQ(reader.LineTooLong(), e.tooLong);
        EXPECT_TRUE(line == e.line) << line.size();
    }
    EXPECT_FALSE(reader.ReadLine(line));
    EXPECT_EQ(LongLineMessage("in.txt", 2), "in.txt line 2 is longer than 1 MiB and was skipped");
}
