// What the installation holds: every program and the files they and the desktop need, in
// the places where the system looks for them.
#include "dist/tests/StagedInstall.h"

#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// The three folders come from the build as macros and are relative to the prefix, because Staged()
// takes such a path; with a folder of "bin" the first program is looked for as "bin/VorTool".
const std::string kBin = VORTOOL_INSTALL_BINDIR;
const std::string kLib = VORTOOL_INSTALL_LIBDIR;
const std::string kData = VORTOOL_INSTALL_DATADIR;

// Each name stands for the program file and for its page NAME.1.gz, so a program added here needs
// a manual page as well.
const char* const kPrograms[] = {"VorTool", "vortool-cli", "buildimg", "vx_check", "phonesim"};

// The script goes through bash -c so that it can set variables for one command, use $(...) and
// chain steps with &&; the relative file names in it start from workDir.
ProgramResult Shell(const std::string& script, const std::string& workDir = {}) {
    return RunProgram("/bin/bash", {"-c", script}, workDir);
}

} // namespace

TEST(InstalledFiles, EveryProgramWithItsManualPage) {
    for (const char* program : kPrograms) {
        const fs::path path = Staged(kBin + "/" + program);
        EXPECT_TRUE(fs::is_regular_file(path)) << path;
        // Tests the execute bit of users who are neither the owner nor in the group. For a missing
        // file status() gives perms::unknown, which has every bit set, so the check above is the
        // one that reports it.
        EXPECT_NE(fs::status(path).permissions() & fs::perms::others_exec, fs::perms::none) << path;
        const fs::path page =
            Staged(std::string(VORTOOL_INSTALL_MANDIR) + "/man1/" + program + ".1.gz");
        EXPECT_TRUE(fs::is_regular_file(page)) << page;
    }
}

TEST(InstalledFiles, DataDesktopAndPackageFiles) {
    const std::string files[] = {
        kData + "/vortool/settings-defaults.ini",
        kData + "/applications/VorTool.desktop",
        kData + "/metainfo/org.vortool.VorTool.metainfo.xml",
        kData + "/icons/hicolor/16x16/apps/vortool.png",
        kData + "/icons/hicolor/32x32/apps/vortool.png",
        kData + "/bash-completion/completions/vortool-cli",
        kData + "/doc/vortool/copyright",
        kData + "/doc/vortool/changelog.gz",
        std::string(VORTOOL_INSTALL_INCLUDEDIR) + "/vx_voice.h",
        kLib + "/pkgconfig/vx_voice.pc",
        // Where the programs look for their helpers and modules, from their own folder.
        "libexec/vortool/vortool-audio-plot",
        kLib + "/vortool/libvortool_audio_chart.so",
        kLib + "/vortool/libvortool_qt_profile.so",
    };
    // EXPECT rather than ASSERT, so one run lists every missing file. is_regular_file() follows
    // symbolic links, so a link to a regular file passes too.
    for (const std::string& file : files)
        EXPECT_TRUE(fs::is_regular_file(Staged(file))) << file;
}

TEST(InstalledFiles, TheIconsAreTheWindowsInTheirSizes) {
    for (int size : {16, 32}) {
        const std::string size_text = std::to_string(size);
        const std::string png = ReadFile(
            Staged(kData + "/icons/hicolor/" + size_text + "x" + size_text + "/apps/vortool.png"));
        // The checks below read up to index 23: 8 bytes of signature, 4 of chunk length, 4 of
        // chunk type, then 4 each of width and height make 24. A shorter file has to stop the test
        // here.
        ASSERT_GE(png.size(), 24u) << size;
        EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
        // The IHDR chunk: width and height, big-endian.
        EXPECT_EQ(static_cast<unsigned char>(png[19]), size);
        // The width fills bytes 16 to 19 and the height 20 to 23, so 19 and 23 are their lowest
        // bytes, which hold 16 or 32 whole.
        EXPECT_EQ(static_cast<unsigned char>(png[23]), size);
    }
}

TEST(InstalledFiles, TheDesktopEntryAndTheMetainfoValidate) {
    ProgramResult desktop = RunProgram("/usr/bin/desktop-file-validate",
                                       {Staged(kData + "/applications/VorTool.desktop")});
    EXPECT_EQ(desktop.status, 0) << desktop.out << desktop.err;
    // Any text on either stream fails the test even with status 0, so a mere warning or hint
    // counts too.
    EXPECT_EQ(desktop.out + desktop.err, "");
    // With --no-net the validator does not fetch the links in the metainfo, so the result does not
    // depend on the network.
    ProgramResult metainfo = RunProgram(
        "/usr/bin/appstreamcli",
        {"validate", "--no-net", Staged(kData + "/metainfo/org.vortool.VorTool.metainfo.xml")});
    EXPECT_EQ(metainfo.status, 0) << metainfo.out << metainfo.err;
}

TEST(InstalledFiles, OtherProgramsLinkLibvxVoiceThroughPkgConfig) {
    ScratchDir folder;
    // The stream is a temporary, closed at the end of this statement, so the source is complete
    // before gcc reads it. The program exits with 0 if A-law codes silence as 0x80 ^ 0x55 = 0xD5.
    std::ofstream(folder / "alaw.c")
        << "#include <vx_voice.h>\n"
           "int main(void) { return linear2alaw(0) == 0xD5 ? 0 : 1; }\n";
    // The pkg-config file names the final prefix; --define-prefix reads it from the file's
    // place in the staging folder instead.
    const std::string pkgconfig = "PKG_CONFIG_PATH=" + Staged(kLib + "/pkgconfig").string() +
                                  " pkg-config --define-prefix vx_voice";
    // The flags follow alaw.c because the linker takes libraries in order, after the code that
    // needs them. A failure of pkg-config inside $(...) does not set the status; it shows when gcc
    // misses the header or the library.
    ProgramResult build = Shell(std::string("gcc ") + VORTOOL_CLIENT_FLAGS + " alaw.c -o alaw $(" +
                                    pkgconfig + " --cflags --libs)",
                                folder.Path().string());
    ASSERT_EQ(build.status, 0) << build.err;
    // The client was linked against a library in the staging folder, where the loader does not
    // look by itself, so the folder is named for this one command.
    ProgramResult run =
        Shell("LD_LIBRARY_PATH=" + Staged(kLib).string() + " ./alaw", folder.Path().string());
    EXPECT_EQ(run.status, 0) << run.err;
    // The linker copies the soname into each program it links, so this is the name the loader will
    // ask for at run time, whatever the file is called.
    ProgramResult soname =
        RunProgram("/usr/bin/readelf", {"-d", Staged(kLib + "/libvx_voice.so").string()});
    EXPECT_NE(soname.out.find("Library soname: [libvx_voice.so.1]"), std::string::npos)
        << soname.out;
}

TEST(InstalledFiles, ProgramsFindLibvxVoiceFromTheirOwnFolder) {
    if (!VORTOOL_INSTALL_HAS_RPATH)
        GTEST_SKIP() << "installed where the system's loader finds libvx_voice (no run path)";
    // No library path is passed here, unlike in the test above: the run path inside the program
    // has to lead the loader to the library.
    ProgramResult ldd = RunProgram("/usr/bin/ldd", {Staged(kBin + "/vortool-cli").string()});
    ASSERT_EQ(ldd.status, 0) << ldd.err;
    // "\tlibvx_voice.so.1 => PATH (0x...)"
    const std::string name = "libvx_voice.so.1 => ";
    const std::size_t start = ldd.out.find(name);
    ASSERT_NE(start, std::string::npos) << ldd.out;
    // For "libvx_voice.so.1 => /x/lib/libvx_voice.so.1 (0x7f00)" the path starts right after the
    // arrow's blank and ends before the next one. An unresolved library reads "=> not found",
    // which gives "not" and fails the comparison.
    const std::size_t from = start + name.size();
    const fs::path found = ldd.out.substr(from, ldd.out.find(' ', from) - from);
    // Both sides are made canonical because a run path may hold ".." and the library name may be a
    // link: bin/../lib/x and lib/x then compare equal.
    EXPECT_EQ(fs::weakly_canonical(found),
              fs::weakly_canonical(Staged(kLib + "/libvx_voice.so.1")));
}

TEST(InstalledFiles, BashCompletionLoadsTheCompletionOfVortoolCli) {
    // bash-completion looks in every XDG data folder for a file named as the command.
    ProgramResult loaded = Shell("XDG_DATA_DIRS=" + Staged(kData).string() +
                                 " && source /usr/share/bash-completion/bash_completion"
                                 " && __load_completion vortool-cli && complete -p vortool-cli");
    // The steps are joined with &&, so a failure of any of them shows in the status; complete -p
    // then prints the registration that the loaded file made.
    EXPECT_EQ(loaded.status, 0) << loaded.err;
    EXPECT_NE(loaded.out.find("-F _vortool_cli vortool-cli"), std::string::npos) << loaded.out;
}

TEST(InstalledFiles, ThePackageChangelogStartsWithThisVersion) {
    ProgramResult changelog =
        RunProgram("/bin/zcat", {Staged(kData + "/doc/vortool/changelog.gz").string()});
    ASSERT_EQ(changelog.status, 0) << changelog.err;
    // Only the first line is compared. Without a line feed find() gives npos and substr() takes
    // the whole text.
    EXPECT_EQ(changelog.out.substr(0, changelog.out.find('\n')),
              std::string("vortool (") + VORTOOL_VERSION + ") unstable; urgency=medium");
}
