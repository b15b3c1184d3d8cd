// Converters read and write a piece at a time, and a text reader keeps no line longer than
// 1 MiB: the peak memory of a run over 256 MiB of input is that of a run over 1 MiB, give or
// take a little, whatever the input looks like. The sources of zeros are sparse files, the
// outputs go to /dev/null, so the test costs time, not disk. The test itself holds no large
// buffer: a program's peak counts its starter's memory until the program is loaded.
#include "testsupport/CliRunner.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr std::uintmax_t kSmall = 1 << 20;
constexpr std::uintmax_t kLarge = 256 << 20;
constexpr long kMarginKb = 4 << 10;

// size zero bytes: for the text readers one line with no line end.
void Zeros(const std::string& path, std::uintmax_t size) {
    std::ofstream(path, std::ios::binary).close();
    std::filesystem::resize_file(path, size);
}

// Data words, "0x1234" a line, up to about size bytes.
void DataWords(const std::string& path, std::uintmax_t size) {
    std::ofstream out(path, std::ios::binary);
    std::string piece;
    while (piece.size() < (1 << 20))
        piece += "0x1234\n";
    for (std::uintmax_t written = 0; written < size; written += piece.size())
        out << piece;
}

// A wave file whose data chunk (zeros) makes it about size bytes long.
void Wave(const std::string& path, std::uintmax_t size) {
    const auto le32 = [](std::uint32_t v) {
        return std::string{char(v & 0xFF), char(v >> 8 & 0xFF), char(v >> 16 & 0xFF),
                           char(v >> 24)};
    };
    const std::uint32_t data = static_cast<std::uint32_t>(size);
    {
        std::ofstream out(path, std::ios::binary);
        out << "RIFF" << le32(4 + 24 + 8 + data) << "WAVE"
            << "fmt " << le32(16) << std::string(16, '\x01') << "data" << le32(data);
    }
    std::filesystem::resize_file(path, 12 + 24 + 8 + size);
}

struct LargeCase {
    const char* name;
    std::function<void(const std::string& path, std::uintmax_t size)> make;
    // The run's arguments for a source; the output goes to /dev/null.
    std::function<ProgramResult(const ScratchDir& home, const std::string& source)> run;
    bool oneLongLine = false; // a text reader, told to report the line it skipped
};

ProgramResult Convert(const ScratchDir& home, const char* command, const std::string& source) {
    return RunCli(home, {"convert", command, source, "/dev/null"}, kMeasuredMemoryEnv);
}

TEST(LargeInputCli, PeakMemoryDoesNotGrowWithTheInput) {
    const LargeCase cases[] = {
        {"binary-to-header", Zeros,
         [](const ScratchDir& h, const std::string& s) {
             return Convert(h, "binary-to-header", s);
         }},
        {"binary-to-adsp", Zeros,
         [](const ScratchDir& h, const std::string& s) { return Convert(h, "binary-to-adsp", s); }},
        {"adsp-to-header", DataWords,
         [](const ScratchDir& h, const std::string& s) { return Convert(h, "adsp-to-header", s); }},
        {"adsp-to-binary", DataWords,
         [](const ScratchDir& h, const std::string& s) { return Convert(h, "adsp-to-binary", s); }},
        {"wave-to-pcm", Wave,
         [](const ScratchDir& h, const std::string& s) { return Convert(h, "wave-to-pcm", s); }},
        {"digitmap-to-header", Zeros,
         [](const ScratchDir& h, const std::string& s) {
             return Convert(h, "digitmap-to-header", s);
         }},
        {"debug-file, one long line", Zeros,
         [](const ScratchDir& h, const std::string& s) { return Convert(h, "debug-file", s); },
         true},
        {"text-to-settings, one long line", Zeros,
         [](const ScratchDir& h, const std::string& s) {
             return Convert(h, "text-to-settings", s);
         },
         true},
        {"vx_check, one long line", Zeros,
         [](const ScratchDir& h, const std::string& s) {
             return RunProgram(BuiltProgram("tools/vx_check/vx_check"), {s, "/dev/null"},
                               h.Path().string(), kMeasuredMemoryEnv);
         },
         true},
    };
    for (const LargeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir home;
        long peaks[2] = {};
        for (int n = 0; n < 2; ++n) {
            const std::string source = home / "source";
            c.make(source, n == 0 ? kSmall : kLarge);
            const ProgramResult run = c.run(home, source);
            ASSERT_EQ(run.status, 0) << run.err;
            peaks[n] = run.peakKb;
            if (c.oneLongLine && n == 1) {
                EXPECT_NE((run.out + run.err)
                              .find(source + " line 1 is longer than 1 MiB and was skipped"),
                          std::string::npos)
                    << run.out << run.err;
            }
            std::filesystem::remove(source);
        }
        EXPECT_LT(peaks[1], peaks[0] + kMarginKb) << "1 MiB: " << peaks[0] << " kB";
    }
}

// A source read from a pipe has no size to start the header with, so binary-to-header holds
// it whole: one larger than the memory the run may take ends with "Not enough memory" and
// status 1, never an abort.
TEST(LargeInputCli, APipeTooLargeForMemorySaysSo) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer reserves more address space than the limit allows";
#else
    ScratchDir home;
    const std::string pipe = home / "source";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::signal(SIGPIPE, SIG_IGN);
    std::thread feeder([&] {
        int fd = -1;
        for (int tries = 0; tries < 1000 && fd < 0; ++tries) {
            fd = open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd < 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (fd < 0)
            return;
        fcntl(fd, F_SETFL, 0);
        const std::string zeros(1 << 20, '\0');
        for (int piece = 0; piece < 1024 && write(fd, zeros.data(), zeros.size()) > 0; ++piece) {
        }
        close(fd);
    });
    const ProgramResult run =
        RunProgram("/usr/bin/prlimit",
                   {"--as=" + std::to_string(400 << 20), BuiltProgram("cli/vortool-cli"), "convert",
                    "binary-to-header", pipe, home / "out.h", "--profile", home / "profile.ini"},
                   {}, {"HOME=" + home.Path().string()});
    feeder.join();
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("Not enough memory"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(home / "out.h"));
#endif
}

} // namespace
