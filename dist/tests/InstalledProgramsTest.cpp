// The installed programs, run from the staging folder as a user runs them from /usr/bin.
#include "dist/tests/StagedInstall.h"
#include "tools/phonesim/PhoneSimProcess.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// The parent folders are made first, since a stream does not create them. Binary mode keeps CR LF
// pairs and NULs as given, and the temporary stream is closed on return, so a program started next
// reads the whole file.
void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace

TEST(InstalledPrograms, VortoolCliPrintsItsVersion) {
    ProgramResult version = RunInstalled("vortool-cli", {"version"});
    EXPECT_EQ(version.status, 0) << version.err;
    // The whole output is compared, so an additional line fails the test as well.
    EXPECT_EQ(version.out, std::string("vortool-cli ") + VORTOOL_VERSION + "\n");
}

TEST(InstalledPrograms, BuildimgBuildsTheImagesOfASmallTree) {
    ScratchDir tree;
    // The six numbers in their order, 1 67 2 0 0 5, make the 1672005 in the names of the images
    // read below; change one and those names change too.
    WriteFile(tree.Path() / "inc/version.h",
              "/*########*/\r\n#define SOFT_VER_HIGH 1\r\n#define SOFT_VER_LOW 67\r\n"
              "#define SOFT_VER_BUILD 2\r\n#define ENG_BUILD_HIGH 0\r\n"
              "#define ENG_BUILD_MID 0\r\n#define ENG_BUILD_LOW 5\r\n");
    // The record holds 4 bytes for address 0. Its checksum brings the sum of all bytes to zero:
    // 04+01+02+03+04 is 0x0E, and 0x100 - 0x0E is 0xF2.
    WriteFile(tree.Path() / "page0/page0.hex", ":0400000001020304F2\r\n:00000001FF\r\n");
    ProgramResult run = RunInstalled("buildimg", {}, tree.Path().string());
    EXPECT_EQ(run.status, 0) << run.err;
    // The tree has a hex file for page0 alone, so the program must name the absent ones on its
    // error stream and still end with status 0.
    EXPECT_NE(run.err.find("can not open hex file"), std::string::npos) << "the other pages";
    const std::string base = ReadFile(tree.Path() / "va350d_sip_cn_1672005.bin");
    const std::string full = ReadFile(tree.Path() / "va350d_sip_cn_1672005_all.bin");
    EXPECT_EQ(base.size(), 15u * 65536);
    // The full image is one block of 65536 bytes longer than the base image, which has 15 of them.
    ASSERT_EQ(full.size(), 16u * 65536);
    // The first four bytes are the record's data; the fifth, which no record sets, shows the 0xFF
    // fill.
    EXPECT_EQ(full.substr(0, 5), std::string("\x01\x02\x03\x04\xFF"));
}

TEST(InstalledPrograms, VxCheckFiltersAListing) {
    ScratchDir folder;
    WriteFile(folder.Path() / "page0.m51",
              "BL51 BANKED LINKER\r\nnoise\r\nProgram Size: data=9\r\n");
    ProgramResult run =
        RunInstalled("vx_check", {"page0.m51", "check.txt"}, folder.Path().string());
    EXPECT_EQ(run.status, 0) << run.err;
    // Of the three listing lines only "Program Size" is kept; the title and the noise are dropped.
    // The heading and the end line are written with CR LF, so the file is compared byte by byte.
    EXPECT_EQ(ReadFile(folder.Path() / "check.txt"),
              "Check result:\r\n\r\nProgram Size: data=9\r\n\r\n\r\nCheck end\r\n");
}

// QT_QPA_PLATFORM and DISPLAY are removed, so the program must render without a display or a
// platform chosen by the test's environment. HOME is the scratch folder, which keeps the files in
// the user's own home out of the test.
TEST(InstalledPrograms, VorToolRendersAWindowWithTheInstalledDefaults) {
    ScratchDir folder;
    const fs::path shot = folder.Path() / "settings.png";
    // The Phone Settings dialog shows the shipped defaults; the trace says when they are
    // not where the installed program looks.
    ProgramResult run = RunInstalled(
        "VorTool", {"--screenshot", shot.string(), "--dialog", "130"}, {},
        {"-QT_QPA_PLATFORM", "-DISPLAY", "VORTOOL_TRACE=-", "HOME=" + folder.Path().string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("settings defaults"), std::string::npos) << run.err;
    EXPECT_EQ(ReadFile(shot).substr(0, 4), "\x89PNG");
}

TEST(InstalledPrograms, VortoolCliReadsTheSettingsOfTheInstalledPhonesim) {
    ScratchDir folder;
    std::string area(4096, '\0');
    // Nine bytes replace nine, so the area keeps its 4096 bytes: a recognisable start followed by
    // zeros.
    area.replace(0, 9, "installed");
    // The state has to be on disk before the simulator starts on that folder.
    WriteFile(folder.Path() / "state/settings.bin", area);
    PhoneSimProcess phone(Staged(std::string(VORTOOL_INSTALL_BINDIR) + "/phonesim").string(),
                          (folder.Path() / "state").string(), (folder.Path() / "sim.log").string(),
                          {});
    ASSERT_TRUE(phone.Ready()) << phone.Log();
    // The port is known only once the simulator is ready, so the profile is written after it
    // starts and hands the port to vortool-cli.
    WriteFile(folder.Path() / "profile.ini",
              "[Peer]\nLoaderPort=" + std::to_string(phone.Port()) + "\n");
    ProgramResult run = RunInstalled("vortool-cli",
                                     {"read-settings-area", "--profile", (folder / "profile.ini"),
                                      "--phone", "127.0.0.2", "--progress", "none", "area.bin"},
                                     folder.Path().string(), {"HOME=" + folder.Path().string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadFile(folder.Path() / "area.bin"), area);
    // New file names reach the profile through the installed profile module.
    run = RunInstalled("vortool-cli",
                       {"convert", "settings-to-text", "area.bin", "area.txt", "--profile",
                        (folder / "profile.ini")},
                       folder.Path().string(), {"HOME=" + folder.Path().string()});
    EXPECT_EQ(run.status, 0) << run.err;
    // The profile began with the port alone, and the first command knew nothing of area.txt, so
    // the name can only come from the conversion. That command also needs the area.bin which the
    // first one wrote.
    EXPECT_NE(ReadFile(folder.Path() / "profile.ini").find("area.txt"), std::string::npos)
        << ReadFile(folder.Path() / "profile.ini");
}
