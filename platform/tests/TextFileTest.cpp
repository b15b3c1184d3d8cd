#include "platform/TextFile.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace fs = std::filesystem;

class TextFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("vortool-textfile-" +
                 std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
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
    for (std::string line; reader.ReadLine(line);)
        lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "", "last"}));
}

TEST_F(TextFileTest, WriteTextEndsLinesWithCrLf) {
    AtomicFileWriter writer;
    ASSERT_TRUE(writer.Open(Path("out.txt")));
    ASSERT_TRUE(writer.WriteText("a\n\nb\n"));
    ASSERT_TRUE(writer.Commit());
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(Path("out.txt"), bytes));
    EXPECT_EQ(bytes, "a\r\n\r\nb\r\n");
}

TEST_F(TextFileTest, UncommittedWriteLeavesTheOldFileAndNoTemporary) {
    ASSERT_TRUE(WriteWholeFile(Path("keep.bin"), "old"));
    {
        AtomicFileWriter writer;
        ASSERT_TRUE(writer.Open(Path("keep.bin")));
        writer.Write("new", 3);
    }
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(Path("keep.bin"), bytes));
    EXPECT_EQ(bytes, "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);
}

TEST_F(TextFileTest, OpenFailsInAFolderThatDoesNotExist) {
    AtomicFileWriter writer;
    EXPECT_FALSE(writer.Open(Path("missing/out.bin")));
    EXPECT_FALSE(writer.Commit());
}

TEST_F(TextFileTest, AFolderIsNoFileToRead) {
    TextReader reader;
    EXPECT_FALSE(reader.Open(m_dir.string()));
    std::string bytes = "kept";
    EXPECT_FALSE(ReadWholeFile(m_dir.string(), bytes));
}
