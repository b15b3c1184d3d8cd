#include "gui/PhoneText.h"

#include <gtest/gtest.h>

namespace {

class PhoneTextTest : public testing::Test {
protected:
    ~PhoneTextTest() override { SetPhoneCodePage("WINDOWS-1252"); }
};

} // namespace

TEST_F(PhoneTextTest, WesternCodePage) {
    ASSERT_TRUE(SetPhoneCodePage("WINDOWS-1252"));
    EXPECT_EQ(PhoneTextToUi("caf\xE9 \x80"), QString::fromUtf8("café €"));
    EXPECT_EQ(UiTextToPhone(QString::fromUtf8("café €")), "caf\xE9 \x80");
    // Bytes the code page leaves undefined still show, as themselves.
    EXPECT_EQ(PhoneTextToUi("a\x81z"), QString("a") + QChar(0x81) + "z");
    // Characters it cannot hold become '?'.
    EXPECT_EQ(UiTextToPhone(QString::fromUtf8("a电b")), "a?b");
}

TEST_F(PhoneTextTest, ChineseCodePage) {
    ASSERT_TRUE(SetPhoneCodePage("GBK"));
    EXPECT_EQ(PhoneTextToUi("\xB5\xE7\xBB\xB0\xB1\xA1 ok"), QString::fromUtf8("电话薄 ok"));
    EXPECT_EQ(UiTextToPhone(QString::fromUtf8("电话薄 ok")), "\xB5\xE7\xBB\xB0\xB1\xA1 ok");
}

TEST_F(PhoneTextTest, UnknownCodePageIsRefused) {
    EXPECT_FALSE(SetPhoneCodePage("NO-SUCH-PAGE"));
    EXPECT_EQ(PhoneCodePage(), "WINDOWS-1252");
}

// ASCII text skips the converter only where the code page keeps ASCII as it is.
TEST_F(PhoneTextTest, AsciiIsConvertedWhereTheCodePageChangesIt) {
    ASSERT_TRUE(SetPhoneCodePage("IBM037")); // EBCDIC: byte 0x41 is a no-break space
    EXPECT_EQ(PhoneTextToUi("A"), QString(QChar(0xA0)));
    ASSERT_TRUE(SetPhoneCodePage("WINDOWS-1252"));
    EXPECT_EQ(PhoneTextToUi("plain 0x10E5\r\n"), QStringLiteral("plain 0x10E5\r\n"));
}
