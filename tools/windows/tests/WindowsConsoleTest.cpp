// buildimg.exe and vx_check.exe of a Windows build, run under Wine, against buildimg and
// vx_check of this build on the same inputs: the same images and check files, the same exit
// statuses, and the same messages as a Windows console shows them (paths with the drive
// letter and backslashes, CR LF line ends, names in the console's code page).
#include "convert/FlashImage.h"
#include "platform/NativePath.h"
#include "platform/TextFile.h"
#include "testsupport/HexText.h"
#include "testsupport/RunProgram.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <utility>

namespace fs = std::filesystem;

namespace {

// The shared test data beside the source tree, or where VORTOOL_TESTDATA names it.
const fs::path kTestData =
    std::getenv("VORTOOL_TESTDATA") ? std::getenv("VORTOOL_TESTDATA") : VORTOOL_TESTDATA_DIR;

std::string WindowsBuild() {
    const char* folder = std::getenv("VORTOOL_WINDOWS_BUILD");
    return folder ? folder : "";
}

std::string WindowsExe(const std::string& program) {
    return WindowsBuild() + "/tools/" + program + "/" + program + ".exe";
}

// The Wine prefix of the runs (made once with wineboot, as scripts/test-windows does): the
// one WINEPREFIX names, else one in the Windows build's folder.
std::string WinePrefix() {
    const char* prefix = std::getenv("WINEPREFIX");
    return prefix ? prefix : WindowsBuild() + "/wine-prefix";
}

// Without a Windows build the tests skip; given one, Wine and both programs must be there.
#define SKIP_WITHOUT_WINDOWS_BUILD()                                                               \
    if (WindowsBuild().empty())                                                                    \
        GTEST_SKIP() << "no Windows build (VORTOOL_WINDOWS_BUILD)";                                \
    ASSERT_EQ(std::string(WINE_PROGRAM).find("NOTFOUND"), std::string::npos) << "no Wine";         \
    for (const char* program : {"buildimg", "vx_check"})                                           \
    ASSERT_TRUE(fs::is_regular_file(WindowsExe(program))) << WindowsExe(program)

// The Windows name of a path of this system, as Wine's drive Z: (the root) shows it.
std::string WindowsPath(const fs::path& path) {
    std::string name = "Z:" + fs::absolute(path).lexically_normal().string();
    std::ranges::replace(name, '/', '\\');
    return name;
}

// An argument of the Linux run in the form of the Windows run.
std::string WindowsArgument(std::string arg) {
    if (arg.starts_with('/'))
        return WindowsPath(arg);
    std::ranges::replace(arg, '/', '\\');
    return arg;
}

using Substitutions = std::vector<std::pair<std::string, std::string>>;

// The text of a Linux run as the Windows run must print it: each Linux form replaced by its
// Windows form, "\n" as CR LF, and characters beyond ASCII in Windows-1252, the code page
// Wine gives a program under the C.UTF-8 locale (only Latin-1 letters are used; others show
// as "?").
std::string AsWindowsConsole(std::string text, const Substitutions& forms) {
    for (const auto& [linux, windows] : forms)
        for (std::size_t at = text.find(linux); at != std::string::npos;
             at = text.find(linux, at + windows.size()))
            text.replace(at, linux.size(), windows);
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            shown += "\r\n";
        } else if ((c == 0xC2 || c == 0xC3) && i + 1 < text.size()) {
            shown += static_cast<char>(((c & 0x03) << 6) | (text[++i] & 0x3F));
        } else if (c >= 0xE0 && c < 0xF0 && i + 2 < text.size()) {
            shown += '?'; // a character of three bytes (Chinese), outside the code page
            i += 2;
        } else {
            shown += static_cast<char>(c);
        }
    }
    return shown;
}

ProgramResult RunLinux(const std::string& program, const std::vector<std::string>& args,
                       const fs::path& folder) {
    return RunProgram(BuiltProgram("tools/" + program + "/" + program), args, folder.string());
}

// The program's output goes to files, not pipes: the Wine server that its first run starts
// would hold pipes open for seconds after the program ended.
ProgramResult RunWindows(const std::string& program, const std::vector<std::string>& args,
                         const fs::path& folder) {
    std::vector<std::string> line{"-c", "cd \"$0\" && exec \"$@\"", folder.string(), WINE_PROGRAM,
                                  WindowsExe(program)};
    std::ranges::transform(args, std::back_inserter(line), WindowsArgument);
    BackgroundProgram wine("/bin/sh", line,
                           {"WINEPREFIX=" + WinePrefix(), "WINEDEBUG=-all", "LC_ALL=C.UTF-8"});
    ProgramResult result;
    result.status = wine.Wait(60000);
    result.out = wine.Out();
    result.err = wine.Err();
    return result;
}

// Every file of folder whose name ends with suffix, by name, with its bytes.
std::map<std::string, std::string> Files(const fs::path& folder, const std::string& suffix) {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name.ends_with(suffix))
            ReadWholeFile(entry.path().string(), files[name]);
    }
    return files;
}

void RemoveFiles(const fs::path& folder, const std::string& suffix) {
    for (const auto& [name, bytes] : Files(folder, suffix))
        fs::remove(folder / name);
}

struct Comparison {
    ProgramResult linux, windows;
    std::map<std::string, std::string> linuxFiles, windowsFiles;
};

// Runs both programs in folder, each after the other's outputs (files ending with suffix)
// are removed, and compares what they printed and wrote.
Comparison RunBoth(const std::string& program, const std::vector<std::string>& args,
                   const fs::path& folder, const std::string& suffix, const Substitutions& forms) {
    Comparison c;
    RemoveFiles(folder, suffix);
    c.linux = RunLinux(program, args, folder);
    c.linuxFiles = Files(folder, suffix);
    RemoveFiles(folder, suffix);
    c.windows = RunWindows(program, args, folder);
    c.windowsFiles = Files(folder, suffix);
    EXPECT_EQ(c.windows.status, c.linux.status) << c.windows.err;
    EXPECT_EQ(c.windows.out, AsWindowsConsole(c.linux.out, forms));
    EXPECT_EQ(c.windows.err, AsWindowsConsole(c.linux.err, forms));
    EXPECT_TRUE(c.windowsFiles == c.linuxFiles) << "the files written differ";
    return c;
}

std::vector<fs::path> TestDataFiles(const std::string& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(kTestData / folder, error))
        files.push_back(entry.path());
    std::ranges::sort(files);
    return files;
}

// A firmware build tree in a folder with a name beyond ASCII, whose page files are the
// collected 8051 hex files (linked, read in place).
class BuildTree {
public:
    explicit BuildTree(const std::vector<fs::path>& hexFiles) : m_root(m_dir.Path() / "tré") {
        std::size_t next = 0;
        for (const FlashLayout& layout : FlashLayouts()) {
            std::vector<std::string_view> pages = layout.FullImageNeeds();
            for (int page = 0; page < layout.fullPages; ++page)
                pages.push_back(layout.PageFile(page));
            for (std::string_view page : pages) {
                const fs::path path = m_root / NativePath(page);
                if (fs::exists(fs::symlink_status(path)))
                    continue;
                fs::create_directories(path.parent_path());
                fs::create_symlink(hexFiles[next++ % hexFiles.size()], path);
                m_pages.emplace_back(NativePath(page), std::string(page));
            }
        }
        Write("inc/version.h", "/*########*/\r\n#define SOFT_VER_HIGH 2\r\n"
                               "#define SOFT_VER_LOW 10\r\n#define ENG_BUILD_LOW 7\r\n");
    }
    const fs::path& Root() const { return m_root; }
    void Write(const std::string& name, const std::string& text) const {
        fs::remove(m_root / name);
        fs::create_directories((m_root / name).parent_path());
        ASSERT_TRUE(WriteWholeFile((m_root / name).string(), text));
    }
    // The paths the messages name, in their Linux and Windows forms.
    Substitutions Forms() const {
        Substitutions forms{{m_root.string() + "/", WindowsPath(m_root) + "\\"},
                            {"inc/version.h", "inc\\version.h"}};
        forms.insert(forms.end(), m_pages.begin(), m_pages.end());
        return forms;
    }

private:
    ScratchDir m_dir;
    fs::path m_root;
    Substitutions m_pages;
};

TEST(WindowsConsole, BuildImgWritesTheSameImagesFromCollectedHexFiles) {
    SKIP_WITHOUT_WINDOWS_BUILD();
    const std::vector<fs::path> hexFiles = TestDataFiles("hex");
    if (hexFiles.empty())
        GTEST_SKIP() << "no collected hex files";
    BuildTree tree(hexFiles);
    // Each layout, named from the arguments (variant, "Unknown", case kept), a drive in them
    // (refused), and no model.
    const std::vector<std::vector<std::string>> argumentCases = {{},
                                                                 {"RE350R", "h323", "en", "x2"},
                                                                 {"da350z", "sip", "cn", "Unknown"},
                                                                 {"model24", "mgcp", "fr"},
                                                                 {"va350d", "C:"},
                                                                 {"nosuchmodel"}};
    // The whole tree, then with a damage each: a missing page file, a damaged page file (a
    // cut record), no version header, a version that would put a backslash into the name.
    struct TreeCase {
        const char* name;
        std::string file, text; // written before the run; empty text: removed
    } treeCases[] = {
        {"whole tree", "", ""},
        {"missing page file", "main/page3.hex", ""},
        {"damaged page file", "main/page5.hex", HexRecord(0, "ok") + ":0300300002337A\r\n"},
        {"no version header", "inc/version.h", ""},
        {"backslash in the version", "inc/version.h",
         "/*########*/\r\n#define SOFT_VER_LOW 1\\x\r\n"},
    };
    int imagesCompared = 0;
    for (const TreeCase& t : treeCases) {
        if (!t.file.empty()) {
            fs::remove(tree.Root() / t.file);
            if (!t.text.empty())
                tree.Write(t.file, t.text);
        }
        for (const std::vector<std::string>& args : argumentCases) {
            SCOPED_TRACE(std::string(t.name) + ", " + (args.empty() ? "no arguments" : args[0]));
            imagesCompared +=
                RunBoth("buildimg", args, tree.Root(), ".bin", tree.Forms()).linuxFiles.size();
        }
    }
    EXPECT_GT(imagesCompared, 20);
}

TEST(WindowsConsole, VxCheckWritesTheSameCheckFilesFromCollectedListings) {
    SKIP_WITHOUT_WINDOWS_BUILD();
    const std::vector<fs::path> listings = TestDataFiles("m51");
    if (listings.empty())
        GTEST_SKIP() << "no collected listings";
    ScratchDir dir;
    // Listings named by absolute paths: on Windows with the drive letter.
    const Substitutions forms = {
        {(kTestData / "m51").string() + "/", WindowsPath(kTestData / "m51") + "\\"}};
    for (const fs::path& listing : listings) {
        SCOPED_TRACE(listing.filename().string());
        const Comparison c =
            RunBoth("vx_check", {listing.string(), "check.txt"}, dir.Path(), ".txt", forms);
        EXPECT_EQ(c.linux.status, 0);
        EXPECT_EQ(c.windowsFiles.size(), 1u);
    }
}

TEST(WindowsConsole, VxCheckFailsAndNamesFilesAsOnLinux) {
    SKIP_WITHOUT_WINDOWS_BUILD();
    ScratchDir dir;
    const std::string listing = "*** WARNING L16\r\n    SEGMENT: X\r\nProgram Size: data=9\r\n";
    for (const char* name : {"in.m51", "lé_ü.m51", "名.m51"})
        ASSERT_TRUE(WriteWholeFile(dir / name, listing));
    const Substitutions forms = {{dir.Path().string() + "/", WindowsPath(dir.Path()) + "\\"},
                                 {"no/such/folder/out.txt", "no\\such\\folder\\out.txt"}};
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int status;
    } cases[] = {
        {"usage", {"in.m51"}, 0},
        {"relative names", {"in.m51", "out.txt"}, 0},
        {"drive letter and backslashes", {dir / "in.m51", dir / "out.txt"}, 0},
        {"names beyond ASCII", {"lé_ü.m51", "sortie_é.txt"}, 0},
        {"Chinese names", {"名.m51", "检查.txt"}, 0},
        {"no listing", {"missing.m51", "out.txt"}, 255},
        {"no folder for the check file", {"in.m51", "no/such/folder/out.txt"}, 254},
        {"the listing as its own check file", {"in.m51", "in.m51"}, 254},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Comparison run = RunBoth("vx_check", c.args, dir.Path(), ".txt", forms);
        EXPECT_EQ(run.linux.status, c.status);
    }
    std::string kept;
    ASSERT_TRUE(ReadWholeFile(dir / "in.m51", kept));
    EXPECT_EQ(kept, listing);
}

// A check file the user may not write is left as it is (Windows refuses to replace a
// read-only file).
TEST(WindowsConsole, VxCheckKeepsAReadOnlyCheckFile) {
    SKIP_WITHOUT_WINDOWS_BUILD();
    ScratchDir dir;
    ASSERT_TRUE(WriteWholeFile(dir / "in.m51", "*** ERROR L1\r\n"));
    ASSERT_TRUE(WriteWholeFile(dir / "old.txt", "old"));
    fs::permissions(dir / "old.txt", fs::perms::owner_read | fs::perms::group_read);
    const ProgramResult run = RunWindows("vx_check", {"in.m51", "old.txt"}, dir.Path());
    EXPECT_EQ(run.status, 254);
    EXPECT_EQ(run.out, "check in.m51, output old.txt\r\nCan not create dest file\r\n");
    std::string kept;
    ASSERT_TRUE(ReadWholeFile(dir / "old.txt", kept));
    EXPECT_EQ(kept, "old");
    EXPECT_EQ(Files(dir.Path(), "").size(), 2u); // no staging file left
}

} // namespace
