// Writing a file whole where it is: through links, over protected or shared files, in
// folders the user may not write, on a full file system, with the permissions kept. Each case
// writes as an ordinary user (as root the write runs as nobody, since root passes every
// mode check).
#include "platform/FileNames.h"
#include "platform/TextFile.h"
#include "testsupport/OrdinaryUser.h"
#include "testsupport/RunProgram.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string Text(const fs::path& path) {
    std::string bytes;
    return ReadWholeFile(path.string(), bytes) ? bytes : "<unreadable>";
}

mode_t Mode(const fs::path& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Staging files the writer left anywhere below folder.
int StagingFiles(const fs::path& folder) {
    int count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        count += entry.path().filename().string().find(".vortool-") != std::string::npos;
    return count;
}

void Create(const fs::path& path, const std::string& text, fs::perms mode) {
    ASSERT_TRUE(WriteWholeFile(path.string(), text));
    fs::permissions(path, mode);
}

constexpr fs::perms k0600 = fs::perms::owner_read | fs::perms::owner_write;
constexpr fs::perms k0644 = k0600 | fs::perms::group_read | fs::perms::others_read;
constexpr fs::perms k0444 = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
constexpr fs::perms k0555 =
    k0444 | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;

struct WriteCase {
    const char* name;
    // Makes the files of the case in folder; gives the path to write.
    std::function<fs::path(const fs::path& folder)> prepare;
    NewFileAccess access;
    bool written;
    std::function<void(const fs::path& folder)> check;
};

TEST(FileReplacement, WritesWhereTheDestinationIsAndKeepsWhatItMust) {
    const WriteCase cases[] = {
        {"a symbolic link is written where it points, and stays a link",
         [](const fs::path& d) {
             fs::create_directory(d / "builds");
             Create(d / "builds/1MFlash.bin", "old", k0644);
             fs::create_symlink("builds/1MFlash.bin", d / "current.bin");
             return d / "current.bin";
         },
         NewFileAccess::Everyone, true,
         [](const fs::path& d) {
             EXPECT_TRUE(fs::is_symlink(d / "current.bin"));
             EXPECT_EQ(Text(d / "builds/1MFlash.bin"), "new");
         }},
        {"a link to a file not made yet makes it",
         [](const fs::path& d) {
             fs::create_symlink("later.txt", d / "link.txt");
             return d / "link.txt";
         },
         NewFileAccess::Everyone, true,
         [](const fs::path& d) {
             EXPECT_TRUE(fs::is_symlink(d / "link.txt"));
             EXPECT_EQ(Text(d / "later.txt"), "new");
         }},
        {"both names of a hard link see the new content",
         [](const fs::path& d) {
             Create(d / "a.txt", "old", k0644);
             fs::create_hard_link(d / "a.txt", d / "b.txt");
             return d / "a.txt";
         },
         NewFileAccess::Everyone, true,
         [](const fs::path& d) {
             EXPECT_EQ(Text(d / "b.txt"), "new");
             EXPECT_TRUE(fs::equivalent(d / "a.txt", d / "b.txt"));
         }},
        {"a 0600 file stays 0600",
         [](const fs::path& d) {
             Create(d / "settings.txt", "old", k0600);
             return d / "settings.txt";
         },
         NewFileAccess::Everyone, true,
         [](const fs::path& d) {
             EXPECT_EQ(Text(d / "settings.txt"), "new");
             EXPECT_EQ(Mode(d / "settings.txt"), 0600u);
         }},
        {"an existing 0644 file keeps its mode when new files would be private",
         [](const fs::path& d) {
             Create(d / "shared.dat", "old", k0644);
             return d / "shared.dat";
         },
         NewFileAccess::OwnerOnly, true,
         [](const fs::path& d) { EXPECT_EQ(Mode(d / "shared.dat"), 0644u); }},
        {"a new private file is 0600", [](const fs::path& d) { return d / "secret.dat"; },
         NewFileAccess::OwnerOnly, true,
         [](const fs::path& d) { EXPECT_EQ(Mode(d / "secret.dat"), 0600u); }},
        {"a new ordinary file follows the umask", [](const fs::path& d) { return d / "plain.h"; },
         NewFileAccess::Everyone, true,
         [](const fs::path& d) { EXPECT_EQ(Mode(d / "plain.h"), 0644u); }},
        {"a 0444 file is refused",
         [](const fs::path& d) {
             Create(d / "keep.h", "old", k0444);
             return d / "keep.h";
         },
         NewFileAccess::Everyone, false,
         [](const fs::path& d) {
             EXPECT_EQ(Text(d / "keep.h"), "old");
             EXPECT_EQ(Mode(d / "keep.h"), 0444u);
         }},
        {"a writable file in a read-only folder is written in place",
         [](const fs::path& d) {
             fs::create_directory(d / "ro");
             Create(d / "ro/image.bin", "old content", k0644);
             fs::permissions(d / "ro", k0555);
             return d / "ro/image.bin";
         },
         NewFileAccess::Everyone, true,
         [](const fs::path& d) {
             EXPECT_EQ(Text(d / "ro/image.bin"), "new");
             fs::permissions(d / "ro", fs::perms::owner_all);
         }},
        {"a new file in a read-only folder is refused",
         [](const fs::path& d) {
             fs::create_directory(d / "ro");
             fs::permissions(d / "ro", k0555);
             return d / "ro/new.bin";
         },
         NewFileAccess::Everyone, false,
         [](const fs::path& d) {
             EXPECT_FALSE(fs::exists(d / "ro/new.bin"));
             fs::permissions(d / "ro", fs::perms::owner_all);
         }},
        {"a folder is refused",
         [](const fs::path& d) {
             fs::create_directory(d / "folder");
             return d / "folder";
         },
         NewFileAccess::Everyone, false,
         [](const fs::path& d) { EXPECT_TRUE(fs::is_directory(d / "folder")); }},
    };
    const mode_t mask = umask(022);
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const fs::path target = c.prepare(dir.Path());
        GiveToOrdinaryUser(dir.Path());
        EXPECT_TRUE(AsOrdinaryUser(
            [&] { return WriteWholeFile(target.string(), "new", c.access) == c.written; }));
        c.check(dir.Path());
        EXPECT_EQ(StagingFiles(dir.Path()), 0);
    }
    umask(mask);
}

TEST(FileReplacement, RootKeepsTheOwnerOfAFileItReplaces) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";
    ScratchDir dir;
    Create(dir / "theirs.txt", "old",
           fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    GiveToOrdinaryUser(dir.Path());
    ASSERT_TRUE(WriteWholeFile(dir / "theirs.txt", "new"));
    struct stat info {};
    ASSERT_EQ(stat((dir / "theirs.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, OrdinaryUserId());
    EXPECT_EQ(info.st_gid, OrdinaryGroupId());
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(Text(dir / "theirs.txt"), "new");
}

TEST(FileReplacement, AFullFileSystemLeavesTheOldFileAndNoStagingFile) {
    ScratchDir dir;
    const fs::path small = dir.Path() / "small";
    fs::create_directory(small);
    if (mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "can not mount a small file system: " << std::strerror(errno);
    Create(small / "out.bin", "old", k0644);
    EXPECT_FALSE(WriteWholeFile((small / "out.bin").string(), std::string(256 * 1024, 'x')));
    EXPECT_EQ(Text(small / "out.bin"), "old");
    EXPECT_EQ(StagingFiles(small), 0);
    umount(small.c_str());
}

TEST(FileReplacement, SameFileFollowsLinks) {
    ScratchDir dir;
    Create(dir / "a.dat", "a", k0644);
    Create(dir / "other.dat", "o", k0644);
    fs::create_hard_link(dir / "a.dat", dir / "hard.dat");
    fs::create_symlink(dir / "a.dat", dir / "soft.dat");
    EXPECT_TRUE(IsSameFile(dir / "a.dat", dir / "a.dat"));
    EXPECT_TRUE(IsSameFile(dir / "a.dat", dir / "hard.dat"));
    EXPECT_TRUE(IsSameFile(dir / "soft.dat", dir / "a.dat"));
    EXPECT_TRUE(IsSameFile(dir / "a.dat", (dir.Path() / "." / "a.dat").string()));
    EXPECT_FALSE(IsSameFile(dir / "a.dat", dir / "other.dat"));
    EXPECT_FALSE(IsSameFile(dir / "a.dat", dir / "missing.dat"));
}

} // namespace
