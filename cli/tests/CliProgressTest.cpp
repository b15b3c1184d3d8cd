// The progress output of vortool-cli with a clock the test moves and output into a file.
#include "cli/CliProgress.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Ties a CliProgress to a temporary file and to a clock that stands still until now is moved. A
// test drives progress, mostly through Transfer, and then reads back what was drawn with Text or
// Pieces.
class ProgressOutput {
public:
    ProgressOutput(ProgressMode mode, int columns = 60)
        : m_file(std::tmpfile(), &std::fclose),
          progress(
              mode, m_file.get(), [this] { return now; }, columns) {}

    std::string Text() {
        // Flushing and rewinding are needed before the stream may change from writing to reading.
        std::fflush(m_file.get());
        std::rewind(m_file.get());
        std::string text;
        for (int c; (c = std::fgetc(m_file.get())) != EOF;)
            text += static_cast<char>(c);
        // Back to the end, so that a test can look at the text in the middle of a run and later
        // drawings are still appended.
        std::fseek(m_file.get(), 0, SEEK_END);
        return text;
    }

    // The bar's drawings ("\r..." pieces) or the plain lines.
    std::vector<std::string> Pieces(char separator) {
        std::vector<std::string> pieces;
        const std::string text = Text();
        std::size_t start = 0;
        for (std::size_t end; (end = text.find(separator, start)) != std::string::npos;
             start = end + 1)
            if (end > start)
                pieces.push_back(text.substr(start, end - start));
        // A bar starts each drawing with "\r" and ends it with none, so its last drawing is found
        // only here.
        if (start < text.size())
            pieces.push_back(text.substr(start));
        return pieces;
    }

    // A transfer of blocks of blockSize bytes, each one taking perBlock.
    void Transfer(int blocks, int blockSize, CliProgress::Clock::duration perBlock,
                  const std::string& status = "Write data") {
        progress.Open();
        progress.SetStep(blockSize);
        // The range counts bytes and one StepIt is one block: 64 blocks of 1024 give a range of
        // 65,536.
        progress.SetRange(0, blocks * blockSize);
        for (int i = 0; i < blocks; ++i) {
            progress.SetStatus(status);
            // The clock moves before the step, so progress sees each block at the time it is
            // finished.
            now += perBlock;
            progress.StepIt();
        }
    }

    CliProgress::Clock::time_point now{};

private:
    // Declared before progress, which keeps using its raw pointer: members are built in this order
    // and destroyed in reverse, so the file is open as long as progress exists.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> m_file;

public:
    CliProgress progress;
};

using std::chrono::microseconds;
using std::chrono::milliseconds;

} // namespace

TEST(CliProgress, BarRedrawsAtMostTenTimesASecondWithinTheWidth) {
    // 10,001 blocks in 0.2 s.
    ProgressOutput output(ProgressMode::Bar, 50);
    // The steps last 0.20002 s, just past the second tenth, and a status of 200 characters cannot
    // fit into 50 columns.
    output.Transfer(10001, 64, microseconds(20), std::string(200, 's'));
    output.progress.Close();
    // The first drawing, one per tenth of a second, and the last one at Close.
    EXPECT_LE(output.progress.Draws(), 4);
    EXPECT_GE(output.progress.Draws(), 2);
    const std::vector<std::string> pieces = output.Pieces('\r');
    ASSERT_FALSE(pieces.empty());
    for (const std::string& piece : pieces) {
        // The newline that ends the bar belongs to the last piece and is cut off before measuring.
        const std::string line = piece.substr(0, piece.find('\n'));
        // One of the 50 columns stays free. As the lines are equally long, each covers the one
        // drawn before it.
        EXPECT_EQ(line.size(), 49u) << line;
    }
    EXPECT_TRUE(output.Text().ends_with("\n"));
    EXPECT_NE(pieces.back().find("100% 640,064/640,064 bytes"), std::string::npos) << pieces.back();
}

TEST(CliProgress, ShowsBytesOfTheTotalTheRateAndTheTime) {
    ProgressOutput output(ProgressMode::Bar, 120);
    output.Transfer(64, 1024, microseconds(31250)); // 64 KiB in 2 s
    output.progress.Close();
    const std::string last = output.Pieces('\r').back();
    // 65,536 bytes in 2 s are 32,768 a second, which is 32.0 KiB/s.
    EXPECT_NE(last.find("100% 65,536/65,536 bytes 32.0 KiB/s 2.0 s Write data"), std::string::npos)
        << last;
    EXPECT_DOUBLE_EQ(output.progress.TransferSeconds(), 2.0);
}

TEST(CliProgress, PlainPrintsAtMostALineASecond) {
    ProgressOutput output(ProgressMode::Plain);
    output.Transfer(350, 128, milliseconds(10)); // 3.5 s
    output.progress.Close();
    const std::vector<std::string> lines = output.Pieces('\n');
    // Close at 3.5 s adds no line of its own.
    EXPECT_EQ(lines.size(), 4u) << output.Text(); // at 0, 1, 2 and 3 s
    EXPECT_EQ(output.Text().find('\r'), std::string::npos);
    // The total is 350 * 128 = 44,800. No rate is shown yet, as no time has passed.
    EXPECT_TRUE(lines.front().starts_with("Write data   0% 0/44,800 bytes 0.0 s")) << lines.front();
}

TEST(CliProgress, AMessageStartsOnALineOfItsOwn) {
    ProgressOutput output(ProgressMode::Bar);
    output.Transfer(10, 128, milliseconds(1));
    output.progress.BreakLine();
    const std::size_t ended = output.Text().size();
    EXPECT_TRUE(output.Text().ends_with("\n"));
    // Nothing more is drawn on the closed line: the bar of a failed transfer stays as it
    // was above its message.
    output.progress.Close();
    EXPECT_EQ(output.Text().size(), ended);
    // A second BreakLine must not add an empty line.
    output.progress.BreakLine();
    EXPECT_EQ(output.Text().size(), ended);
}

TEST(CliProgress, NoneDrawsNothing) {
    ProgressOutput output(ProgressMode::None);
    output.Transfer(100, 128, milliseconds(300));
    output.progress.Close();
    EXPECT_EQ(output.Text(), "");
}

TEST(CliProgress, SummaryLine) {
    // 65,536 / 3.2 is 20,480 bytes a second, or 20.0 KiB/s; a rate below 1024 stays in B/s.
    EXPECT_EQ(TransferSummary(true, 65536, "127.0.0.2", 3.2),
              "Wrote 65,536 bytes to 127.0.0.2 in 3.2 s (20.0 KiB/s)");
    EXPECT_EQ(TransferSummary(false, 100, "COM1", 0.5),
              "Read 100 bytes from COM1 in 0.5 s (200 B/s)");
    // With a time of 0 there is no rate to work out, so the brackets are left off.
    EXPECT_EQ(TransferSummary(false, 640000, "COM1", 0), "Read 640,000 bytes from COM1 in 0.0 s");
    EXPECT_EQ(GroupedNumber(1234567), "1,234,567");
    EXPECT_EQ(GroupedNumber(999), "999");
    EXPECT_EQ(RateText(3 * 1024 * 1024), "3.0 MiB/s");
}
