/*
 * Checks how a flash image gets its name and its layout: the stamp read from a version header, the
 * joining of the name's parts, the test for a plain name and the lookup of a layout by model. The
 * stamp tests write inc/version.h into a scratch folder and pass that folder's path with a slash
 * at its end.
 */
#include "tools/buildimg/BuildImg.h"
#include "convert/FlashImage.h"
#include "platform/TextFile.h"
#include "testsupport/RunProgram.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

const std::string kMarker = "/*########  version  ########*/\n";
const std::string kDefines = "#define SOFT_VER_HIGH 1\n#define SOFT_VER_LOW 67\n"
                             "#define SOFT_VER_BUILD 2\n#define ENG_BUILD_HIGH 0\n"
                             "#define ENG_BUILD_MID 0\n";

TEST(ReadVersionStampTest, ValuesAfterTheMarkerInFileOrder) {
    struct Case {
        const char* name;
        // In the CRLF row the marker is cut to its first ten characters and still counts. The
        // indented SOFT_VER_LOW line is skipped like OTHER, which leaves 3 and 7, so "37".
        std::string header;
        std::string stamp;
    } cases[] = {
        {"in table order", kMarker + kDefines + "#define ENG_BUILD_LOW 5\n", "1672005"},
        {"low build first", kMarker + "#define ENG_BUILD_LOW 5\n" + kDefines, "5167200"},
        {"defines before the marker", "#define SOFT_VER_HIGH 9\n" + kMarker + kDefines, "167200"},
        {"crlf, tabs and other lines",
         "// header\r\n" + kMarker.substr(0, 10) +
             "\r\n#define\tSOFT_VER_HIGH\t\t3\r\n"
             "#define OTHER 4\r\n  #define SOFT_VER_LOW 5\r\n#define   SOFT_VER_BUILD 7\r\n",
         "37"},
        {"text after the value stays", kMarker + "#define SOFT_VER_HIGH 2 /* major */\n",
         "2 /* major */"},
        {"no marker", kDefines, ""},
    };
    ScratchDir dir;
    std::filesystem::create_directory(dir.Path() / "inc");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one file, so a failed write must stop the test, or the next line would
        // check the previous row's header.
        ASSERT_TRUE(WriteWholeFile(dir / "inc/version.h", c.header));
        EXPECT_EQ(ReadVersionStamp(dir.Path().string() + "/"), c.stamp);
    }
}

// A missing file gives "Unknown", while a header without the marker gives an empty stamp.
TEST(ReadVersionStampTest, MissingHeaderIsUnknown) {
    ScratchDir dir;
    EXPECT_EQ(ReadVersionStamp(dir.Path().string() + "/"), "Unknown");
}

TEST(ImageNameTest, VariantUnknownMeansNone) {
    EXPECT_EQ(ImageName("va350d", "sip", "cn", "Unknown", "1672005"), "va350d_sip_cn_1672005");
    EXPECT_EQ(ImageName("RE350R", "h323", "en", "x2", "7"), "RE350R_h323_en_x2_7");
    // Only the exact spelling "Unknown" drops the variant; as a stamp the same word stays in the
    // name.
    EXPECT_EQ(ImageName("va350d", "sip", "cn", "unknown", "Unknown"),
              "va350d_sip_cn_unknown_Unknown");
}

TEST(ImageNameTest, PlainNamesHoldNoSeparatorOrColon) {
    EXPECT_TRUE(IsPlainImageName("va350d_sip_cn_x2_1672005"));
    for (const char* name : {"a/b", "a\\b", "C:x", "va350d_sip_cn_a:b_1"})
        EXPECT_FALSE(IsPlainImageName(name)) << name;
}

TEST(LayoutForModelTest, ModelsInAnyCase) {
    struct Case {
        const char* model;
        std::string_view layout; // empty: not in the table
    } cases[] = {{"va350d", "1MFlash"},  {"RE350R", "2MFlash"}, {"model04", "2MFlash"},
                 {"Model18", "1MFlash"}, {"ru350ru", "004T"},   {"model23", "004T"},
                 {"model25", "F040"},    {"va350", ""},         {"model26", ""}};
    for (const Case& c : cases) {
        // A null result is compared as "". The "va350" row shows that the beginning of a listed
        // model is not enough.
        const FlashLayout* layout = LayoutForModel(c.model);
        EXPECT_EQ(layout ? layout->tag : "", c.layout) << c.model;
    }
}

} // namespace
