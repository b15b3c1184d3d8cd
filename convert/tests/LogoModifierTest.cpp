// The logo of a firmware image: where it goes by image size, and the refusals that leave the
// image as it was.
#include "convert/LogoModifier.h"
#include "convert/tests/ConverterTestSupport.h"
#include "platform/Prompt.h"
#include "platform/TextFile.h"
#include "testsupport/OrdinaryUser.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

constexpr std::size_t kKiB = 1024;

// An image whose every byte differs from its neighbours, so that a write anywhere shows.
std::string Image(std::size_t size) {
    std::string image(size, '\0');
    // Neighbours differ by 7 and the cast keeps the low byte: 1, 8, 15 and so on, with index 36
    // giving 253 and index 37 giving 260 - 256 = 4. The pattern repeats every 256 bytes.
    for (std::size_t i = 0; i < size; ++i)
        image[i] = static_cast<char>(i * 7 + 1);
    return image;
}

TEST(ModifyLogo, TheFieldGoesToPages013OfAFullImageAnd13OfABaseImage) {
    // Pages are 64 KiB and the field lies at 0xBF10 within a page, so page 3 of a full image has
    // it at 0x3BF10. The base sizes 960 and 448 KiB are one page less than 1024 and 512, and their
    // offsets fit a file that starts at page 1: page 3 is then at 0x3BF10 - 0x10000 = 0x2BF10.
    const struct {
        const char* name;
        std::size_t size;
        std::string logo;
        std::vector<std::size_t> offsets;
    } cases[] = {
        {"1 MiB full image", 1024 * kKiB, "abc", {0xBF10, 0x1BF10, 0x3BF10}},
        {"512 KiB full image", 512 * kKiB, "abc", {0xBF10, 0x1BF10, 0x3BF10}},
        {"960 KiB base image", 960 * kKiB, "abc", {0xBF10, 0x2BF10}},
        {"base image just long enough", 0x2BF10 + 15, "abc", {0xBF10, 0x2BF10}},
        {"15 characters, no zero", 448 * kKiB, "ABCDEFGHIJKLMNO", {0xBF10, 0x2BF10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const std::string before = Image(c.size);
        ASSERT_TRUE(WriteWholeFile(dir / "ri3508.bin", before));
        ScriptedPrompt prompt;
        ASSERT_TRUE(ModifyLogo(dir / "ri3508.bin", c.logo, prompt));
        EXPECT_TRUE(prompt.Messages().empty());
        EXPECT_EQ(LogoOffsets(c.size), c.offsets);
        std::string field = c.logo;
        // A short logo is filled up with zeros, so "abc" also overwrites the 12 bytes behind it. A
        // logo of 15 characters takes the whole field and leaves no room for a terminating zero.
        field.resize(kLogoFieldSize, '\0');
        std::string expected = before;
        for (std::size_t offset : c.offsets)
            expected.replace(offset, kLogoFieldSize, field);
        const std::string after = FileText(dir / "ri3508.bin");
        ASSERT_EQ(after.size(), c.size);
        // Comparing inside EXPECT_TRUE keeps a failure from printing two images of up to 1 MiB.
        EXPECT_TRUE(after == expected);
    }
}

TEST(ModifyLogo, RefusalsLeaveTheImageUnchanged) {
    // In the image that is one byte short, the field at 0xBF10 would fit and only the one at
    // 0x2BF10 runs over the end. It must still stay unchanged, so every offset has to be checked
    // before anything is written. Size 0 divides evenly by any full size and needs its own
    // refusal.
    const struct {
        const char* name;
        std::size_t size;
        std::string logo;
        const char* message;
    } cases[] = {
        {"empty logo", 960 * kKiB, "", "Please input log name"},
        {"16 characters", 960 * kKiB, "ABCDEFGHIJKLMNOP", "Log name error"},
        {"base image one byte short", 0x2BF10 + 14, "abc", "Image too small for the logo"},
        {"full-size multiple that is empty", 0, "abc", "Image too small for the logo"},
        {"small image", 4 * kKiB, "abc", "Image too small for the logo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const std::string before = Image(c.size);
        ASSERT_TRUE(WriteWholeFile(dir / "ri3508.bin", before));
        ScriptedPrompt prompt;
        EXPECT_FALSE(ModifyLogo(dir / "ri3508.bin", c.logo, prompt));
        EXPECT_EQ(prompt.MessageTexts(), std::vector<std::string>{c.message});
        EXPECT_TRUE(FileText(dir / "ri3508.bin") == before);
    }
}

TEST(ModifyLogo, AnImageThatCannotBeOpenedIsRefused) {
    ScratchDir dir;
    ScriptedPrompt prompt;
    // An empty path, a missing file and a folder all end in the same message, and the one prompt
    // collects all three.
    EXPECT_FALSE(ModifyLogo("", "abc", prompt));
    EXPECT_FALSE(ModifyLogo(dir / "missing.bin", "abc", prompt));
    EXPECT_FALSE(ModifyLogo(dir.Path().string(), "abc", prompt));
    EXPECT_EQ(prompt.MessageTexts(), std::vector<std::string>(3, "Can not open source file"));
}

// The logo goes into the image file itself, as an ordinary user writes it (root passes every
// mode check, so root runs it as nobody): a link to the image, its other names, its mode
// and a read-only folder around it change nothing; a read-only image is refused.
TEST(ModifyLogo, TheImageIsWrittenInPlace) {
    namespace fs = std::filesystem;
    static constexpr fs::perms k0600 = fs::perms::owner_read | fs::perms::owner_write;
    const struct {
        const char* name;
        // Makes the image below folder; gives the path Modify is given.
        std::function<fs::path(const fs::path& folder, const std::string& image)> prepare;
        const char* message; // null: written
        std::function<void(const fs::path& folder, const std::string& expected)> check;
    } cases[] = {
        {"through a symbolic link",
         [](const fs::path& d, const std::string& image) {
             fs::create_directory(d / "builds");
             WriteWholeFile((d / "builds/1MFlash.bin").string(), image);
             fs::create_symlink("builds/1MFlash.bin", d / "current.bin");
             return d / "current.bin";
         },
         nullptr,
         [](const fs::path& d, const std::string& expected) {
             EXPECT_TRUE(fs::is_symlink(d / "current.bin"));
             EXPECT_TRUE(FileText(d / "builds/1MFlash.bin") == expected);
         }},
        {"a hard link",
         [](const fs::path& d, const std::string& image) {
             WriteWholeFile((d / "image.bin").string(), image);
             fs::create_hard_link(d / "image.bin", d / "other.bin");
             return d / "image.bin";
         },
         nullptr,
         [](const fs::path& d, const std::string& expected) {
             EXPECT_TRUE(fs::equivalent(d / "image.bin", d / "other.bin"));
             EXPECT_TRUE(FileText(d / "other.bin") == expected);
         }},
        {"mode 0600",
         [](const fs::path& d, const std::string& image) {
             WriteWholeFile((d / "image.bin").string(), image);
             fs::permissions(d / "image.bin", k0600);
             return d / "image.bin";
         },
         nullptr,
         [](const fs::path& d, const std::string& expected) {
             EXPECT_EQ(fs::status(d / "image.bin").permissions(), k0600);
             EXPECT_TRUE(FileText(d / "image.bin") == expected);
         }},
        {"a writable image in a read-only folder",
         [](const fs::path& d, const std::string& image) {
             fs::create_directory(d / "ro");
             WriteWholeFile((d / "ro/image.bin").string(), image);
             fs::permissions(d / "ro", fs::perms::owner_read | fs::perms::owner_exec);
             return d / "ro/image.bin";
         },
         nullptr,
         [](const fs::path& d, const std::string& expected) {
             EXPECT_TRUE(FileText(d / "ro/image.bin") == expected);
             EXPECT_EQ(std::distance(fs::directory_iterator(d / "ro"), fs::directory_iterator()),
                       1);
             fs::permissions(d / "ro", fs::perms::owner_all);
         }},
        {"a read-only image",
         [](const fs::path& d, const std::string& image) {
             WriteWholeFile((d / "image.bin").string(), image);
             fs::permissions(d / "image.bin", fs::perms::owner_read | fs::perms::group_read);
             return d / "image.bin";
         },
         "Can not open source file",
         [](const fs::path& d, const std::string&) {
             EXPECT_TRUE(FileText(d / "image.bin") == Image(960 * kKiB));
         }},
    };
    const std::string before = Image(960 * kKiB);
    std::string expected = before;
    for (std::size_t offset : {0xBF10, 0x2BF10})
        expected.replace(offset, kLogoFieldSize, std::string("abc") + std::string(12, '\0'));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const fs::path image = c.prepare(dir.Path(), before);
        GiveToOrdinaryUser(dir.Path());
        EXPECT_TRUE(AsOrdinaryUser([&] {
            ScriptedPrompt prompt;
            const bool changed = ModifyLogo(image.string(), "abc", prompt);
            return changed == !c.message &&
                   prompt.MessageTexts() == (c.message ? std::vector<std::string>{c.message}
                                                       : std::vector<std::string>{});
        }));
        c.check(dir.Path(), expected);
    }
}

} // namespace
