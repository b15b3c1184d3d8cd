// A conversion stopped in the middle of its write leaves the old destination and no staging
// file: SIGINT and SIGTERM remove it at once, and after SIGKILL the next write of the same
// destination does. The source is a pipe the test feeds, so the write is surely under way
// when the signal comes.
#include "convert/tests/ConverterTestSupport.h"
#include "platform/TextFile.h"
#include "testsupport/CliRunner.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

int StagingFiles(const ScratchDir& folder) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        count += entry.path().filename().string().starts_with(".out.txt.vortool-");
    return count;
}

// Polls until ready() or about ten seconds have passed.
template <typename Ready> bool Eventually(Ready ready) {
    for (int tries = 0; tries < 1000; ++tries) {
        if (ready())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// The writing end of the pipe, once the program has opened the other end.
int OpenForFeeding(const std::string& pipe) {
    int fd = -1;
    Eventually([&] { return (fd = open(pipe.c_str(), O_WRONLY | O_NONBLOCK)) >= 0; });
    return fd;
}

TEST(InterruptedWriteCli, AStoppedWriteLeavesTheOldFileAndNoStagingFile) {
    for (const int signal : {SIGINT, SIGTERM, SIGKILL}) {
        SCOPED_TRACE(strsignal(signal));
        ScratchDir home;
        ASSERT_TRUE(WriteWholeFile(home / "out.txt", "old"));
        ASSERT_EQ(mkfifo((home / "debug.log").c_str(), 0600), 0);
        BackgroundProgram cli(BuiltProgram("cli/vortool-cli"),
                              {"convert", "debug-file", home / "debug.log", home / "out.txt",
                               "--profile", home / "profile.ini"},
                              {"HOME=" + home.Path().string()});
        ASSERT_TRUE(cli.Started());
        const int feed = OpenForFeeding(home / "debug.log");
        ASSERT_GE(feed, 0);
        const std::string line = "0x10A5 4\r\n";
        ASSERT_EQ(write(feed, line.data(), line.size()), static_cast<ssize_t>(line.size()));
        EXPECT_TRUE(Eventually([&] { return StagingFiles(home) == 1; }));
        ASSERT_TRUE(cli.Signal(signal));
        EXPECT_EQ(cli.Wait(10000), 128 + signal);
        close(feed);
        EXPECT_EQ(FileText(home / "out.txt"), "old");
        if (signal == SIGKILL) {
            EXPECT_EQ(StagingFiles(home), 1) << "nothing runs at SIGKILL";
            ASSERT_TRUE(WriteWholeFile(home / "again.log", "0x1024\n"));
            const ProgramResult again =
                RunCli(home, {"convert", "debug-file", home / "again.log", home / "out.txt"});
            EXPECT_EQ(again.status, 0) << again.err;
        }
        EXPECT_EQ(StagingFiles(home), 0);
    }
}

} // namespace
