#include "gui/IpAddressCtrl.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

TEST(IpAddressCtrlTest, FirstFieldIsTheMostSignificantByte) {
    CIpAddressCtrl control;
    // 0xC0, 0xA8, 0x0A and 0x01 are 192, 168, 10 and 1.
    control.SetAddress(0xC0A80A01);
    QStringList fields;
    for (int i = 0; i < 4; ++i)
        fields << control.Field(i)->text();
    EXPECT_EQ(fields.join('.'), "192.168.10.1");
    uint32_t address = 0;
    EXPECT_EQ(control.GetAddress(address), 4);
    EXPECT_EQ(address, 0xC0A80A01u);
}

TEST(IpAddressCtrlTest, BlankFieldsCountAsZero) {
    CIpAddressCtrl control;
    EXPECT_TRUE(control.IsBlank());
    control.Field(0)->setText("10");
    control.Field(3)->setText("7");
    // Starts at a value other than the expected one; the returned count covers only the two filled
    // fields.
    uint32_t address = 1;
    EXPECT_EQ(control.GetAddress(address), 2);
    EXPECT_EQ(address, 0x0A000007u);
    control.ClearAddress();
    EXPECT_TRUE(control.IsBlank());
}

TEST(IpAddressCtrlTest, TypingMovesThroughTheFieldsAndKeepsEachToAByte) {
    CIpAddressCtrl control;
    control.show();
    control.Field(0)->setFocus();
    // Keys go where the control has put its focus.
    for (QChar c : QStringLiteral("10.1.300"))
        QTest::keyClicks(control.focusWidget(), QString(c));
    uint32_t address = 0;
    control.GetAddress(address);
    EXPECT_EQ(control.Field(2)->text(), "255");
    EXPECT_EQ(address, 0x0A01FF00u);
}
