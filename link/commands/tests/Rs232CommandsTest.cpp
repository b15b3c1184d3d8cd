// Update PFlash and the SDRAM transfers over RS232, against the simulator's serial loader
// on a pseudo-terminal.
#include "link/commands/tests/CommandTestSupport.h"

#include <algorithm>

namespace {

struct Rs232CommandTest : CommandTest {
    void StartSerial(const PhoneSim::Files& seeds = {}) {
        Start({"--serial"}, seeds);
        ASSERT_FALSE(sim->SerialDevice().empty()) << sim->Log();
        profile.WriteProfileInt("Comm", "Type", 0);
        profile.WriteProfileString("Rs232", "Port", "COM1");
        profile.WriteProfileString("Rs232", "COM1Device", sim->SerialDevice());
    }
};

} // namespace

TEST_F(Rs232CommandTest, PFlashWritesTheDataInEightByteBlocksWithoutACountdown) {
    StartSerial();
    profile.WriteProfileInt("PFlash", "Type", 5);
    profile.WriteProfileInt("PFlash", "Page", 2);
    const std::string data = PatternBytes(10, 3);
    prompt.QueueFile(File("page2.hex", HexFileText(data)));
    const CommandOutcome outcome = UpdatePFlash(context);
    EXPECT_EQ(outcome.status, CommandStatus::Done);
    EXPECT_EQ(outcome.bytes, 10u);
    // The last block is filled from the erased page.
    ASSERT_TRUE(sim->Logged("rs232: flash page write of 16 bytes")) << sim->Log();
    EXPECT_TRUE(SameBytes(sim->State("rs232-flash.bin"), data + std::string(6, '\xFF')));
    EXPECT_TRUE(Statuses("Erase sector").empty());
    EXPECT_TRUE(pauses.empty());
    EXPECT_TRUE(Messages().empty());
}

TEST_F(Rs232CommandTest, PFlashBuildsTheRecordOverTheOneInTheHexFile) {
    // The link cannot read the phone's settings: the record the hex file carries is the
    // base, never the image of an earlier read; the profile's keys go over it.
    StartSerial();
    profile.WriteProfileInt("PFlash", "Type", 2);
    profile.WriteProfileInt("PFlash", "Page", 7);
    profile.WriteProfileString("PhoneSettings", "PhoneNumber", "777");
    settings.m_image.fill(0x5A);
    const std::string data = PatternBytes(0x1200, 9);
    prompt.QueueFile(File("page7.hex", HexFileText(data)));
    EXPECT_EQ(UpdatePFlash(context).status, CommandStatus::Done);

    CSettingsImage fileRecord;
    SettingsArea block{};
    std::copy_n(data.begin() + 0x200, block.size(), block.begin());
    fileRecord.UseImage(block);
    fileRecord.BuildSettingsBlock(block, profile);
    // The simulator keeps the page once the end byte came in, which may be after we return.
    ASSERT_TRUE(sim->Logged("rs232: flash page write of 4608 bytes")) << sim->Log();
    const std::string written = sim->State("rs232-flash.bin");
    ASSERT_EQ(written.size(), data.size());
    EXPECT_EQ(written.substr(0x200 + 16, 4), std::string("777\0", 4));
    EXPECT_TRUE(
        SameBytes(written.substr(0x200, block.size()), std::string(block.begin(), block.end())));
    EXPECT_TRUE(
        SameBytes(written.substr(0x200 + 512, 4096 - 512), data.substr(0x200 + 512, 4096 - 512)));
    EXPECT_TRUE(SameBytes(written.substr(0, 0x200), data.substr(0, 0x200)));
    EXPECT_EQ(settings.m_image[0], 0x5A) << "the window's image is not changed";
}

TEST_F(Rs232CommandTest, LoadSdramFillsTheLastBlockWithZeros) {
    StartSerial();
    const std::string data = PatternBytes(20, 4);
    prompt.QueueFile(File("sdram.dat", data));
    EXPECT_EQ(LoadSdram(context).bytes, 20u);
    ASSERT_TRUE(sim->Logged("rs232: memory load of 24 bytes")) << sim->Log();
    EXPECT_TRUE(SameBytes(sim->State("sdram.bin").substr(0, 24), data + std::string(4, '\0')));
}

TEST_F(Rs232CommandTest, SaveSdramReadsEightBytePiecesAndWritesTheSaveLength) {
    const std::string sdram = PatternBytes(640000, 5);
    StartSerial({{"sdram.bin", sdram}});
    profile.WriteProfileInt("Sdram", "SaveLength", 10);
    prompt.QueueFile(scratch / "saved.dat");
    EXPECT_EQ(SaveSdram(context).bytes, 10u);
    EXPECT_TRUE(SameBytes(Read(scratch / "saved.dat"), sdram.substr(0, 10)));
    EXPECT_EQ(Statuses("Reading data"),
              (std::vector<std::string>{"Reading data 0", "Reading data 8"}));
}
