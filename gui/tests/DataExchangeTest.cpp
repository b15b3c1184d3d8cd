#include "gui/tests/TestDialog.h"

#include "gui/IpAddressCtrl.h"
#include "gui/PhoneText.h"
#include "platform/Prompt.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <gtest/gtest.h>

namespace {

// The prompt is declared before the dialog because members are initialised in that order and the
// dialog is constructed from the prompt.
class DataExchangeTest : public testing::Test {
protected:
    DataExchangeTest() { dlg.Create(); }
    ScriptedPrompt prompt;
    CTestDlg dlg{prompt};
};

} // namespace

TEST_F(DataExchangeTest, IntegersAreWholeDecimalNumbers) {
    struct Case {
        const char* text;
        bool accepted;
        int value;
    } cases[] = {
        {"42", true, 42},
        {"  -17\t", true, -17},
        {"+5", true, 5},
        {"0", true, 0},
        {"2147483647", true, 2147483647},
        {"", false, 0},
        {"   ", false, 0},
        {"12x", false, 0},
        {"x12", false, 0},
        {"1 2", false, 0},
        {"0x10", false, 0},
        {"2147483648", false, 0},
        {"-", false, 0},
    };
    for (const Case& c : cases) {
        // 99 is in none of the cases, so finding it afterwards proves that a refused text left the
        // variable alone.
        int value = 99;
        // The lambda refers to this pass's value, so it has to be set anew on each pass, before
        // UpdateData runs it.
        dlg.exchange = [&](CDataExchange& dx) { DDX_Text(dx, 100, value); };
        dlg.SetDlgItemText(100, c.text);
        // Messages pile up over the loop, so a refusal is recognised by the count growing by
        // exactly one.
        size_t before = prompt.Messages().size();
        EXPECT_EQ(dlg.UpdateData(true), c.accepted) << '"' << c.text << '"';
        EXPECT_EQ(value, c.accepted ? c.value : 99) << '"' << c.text << '"';
        if (!c.accepted) {
            ASSERT_EQ(prompt.Messages().size(), before + 1);
            EXPECT_EQ(prompt.Messages().back().text, "Please enter an integer.");
            EXPECT_EQ(prompt.Messages().back().style, MB_OK | MB_ICONWARNING);
        }
    }
}

TEST_F(DataExchangeTest, UnsignedRefusesASign) {
    unsigned value = 3;
    dlg.exchange = [&](CDataExchange& dx) { DDX_Text(dx, 100, value); };
    dlg.SetDlgItemText(100, "-1");
    EXPECT_FALSE(dlg.UpdateData(true));
    EXPECT_EQ(value, 3u);
    EXPECT_EQ(prompt.MessageTexts().back(), "Please enter a positive integer.");
    dlg.SetDlgItemText(100, "4294967295");
    EXPECT_TRUE(dlg.UpdateData(true));
    EXPECT_EQ(value, 4294967295u);

    dlg.exchange = [&](CDataExchange& dx) {
        DDX_Text(dx, 100, value);
        DDV_MinMaxUInt(dx, value, 1, 255);
    };
    dlg.SetDlgItemText(100, "256");
    EXPECT_FALSE(dlg.UpdateData(true));
    EXPECT_EQ(value, 4294967295u);
    EXPECT_EQ(prompt.MessageTexts().back(), "Count: please enter an integer between 1 and 255.");
}

TEST_F(DataExchangeTest, ARefusedEntryKeepsTheOldValueFocusesItsControlAndStops) {
    int first = 5, second = 6, length = 100;
    dlg.exchange = [&](CDataExchange& dx) {
        DDX_Text(dx, 101, first);
        DDX_Text(dx, 100, length);
        DDV_MinMaxInt(dx, length, 0, 640000);
        DDX_Text(dx, 101, second);
    };
    dlg.SetDlgItemText(101, "8");
    dlg.SetDlgItemText(100, "640001");
    EXPECT_FALSE(dlg.UpdateData(true));
    EXPECT_EQ(first, 8);    // before the refused entry: taken
    EXPECT_EQ(length, 100); // refused: as it was
    EXPECT_EQ(second, 6);   // after it: not reached
    EXPECT_EQ(prompt.MessageTexts(),
              std::vector<std::string>{"Count: please enter an integer between 0 and 640000."});
    EXPECT_EQ(dlg.focusWidget(), dlg.GetDlgItem(100));
    EXPECT_EQ(dlg.Item<QLineEdit>(100)->selectedText(), "640001");

    dlg.SetDlgItemText(100, "640000");
    EXPECT_TRUE(dlg.UpdateData(true));
    EXPECT_EQ(length, 640000);
    EXPECT_EQ(second, 8);
}

TEST_F(DataExchangeTest, TextLengthIsLimitedAndChecked) {
    QString name = "abc";
    dlg.exchange = [&](CDataExchange& dx) {
        DDX_Text(dx, 100, name);
        DDV_MaxChars(dx, name, 4);
    };
    // Showing the value also lets DDV_MaxChars set the limit of the edit field, which is why
    // maxLength is 4 afterwards.
    dlg.UpdateData(false);
    EXPECT_EQ(dlg.GetDlgItemText(100), "abc");
    EXPECT_EQ(dlg.Item<QLineEdit>(100)->maxLength(), 4);

    // With the limit of 4 still in place, the field would cut "abcde" to "abcd" and the check on
    // reading would have nothing to refuse.
    dlg.Item<QLineEdit>(100)->setMaxLength(100); // as if pasted past the limit
    dlg.SetDlgItemText(100, "abcde");
    EXPECT_FALSE(dlg.UpdateData(true));
    EXPECT_EQ(name, "abc");
    EXPECT_EQ(prompt.MessageTexts().back(), "Please enter no more than 4 characters.");
}

TEST_F(DataExchangeTest, PhoneTextsCountBytesOfTheCodePage) {
    ASSERT_TRUE(SetPhoneCodePage("GBK"));
    std::string text;
    dlg.exchange = [&](CDataExchange& dx) {
        DDX_Text(dx, 100, text);
        DDV_MaxChars(dx, text, 4);
    };
    // GBK stores each of these characters in two bytes, so two of them fill the limit of 4 exactly
    // and a third makes 6.
    dlg.SetDlgItemText(100, QString::fromUtf8("电话"));
    EXPECT_TRUE(dlg.UpdateData(true));
    EXPECT_EQ(text, "\xB5\xE7\xBB\xB0");
    dlg.SetDlgItemText(100, QString::fromUtf8("电话薄"));
    EXPECT_FALSE(dlg.UpdateData(true)); // six bytes
    EXPECT_EQ(text, "\xB5\xE7\xBB\xB0");
    SetPhoneCodePage("WINDOWS-1252");
}

TEST_F(DataExchangeTest, AnUntouchedPhoneTextKeepsItsBytesAndAnEditedOneMustFitTheCodePage) {
    const struct {
        const char* codePage;
        std::string bytes; // as the phone holds them, with bytes the code page cannot show
        const char* typed; // an edit the code page can hold, and the bytes it gives
        std::string typedBytes;
        const char* refused; // an edit it cannot hold
    } cases[] = {
        {"WINDOWS-1252", "A\x81\x8D\x8F\x90\x9D\xE9", "caf\xC3\xA9", "caf\xE9", "\xE4\xB8\xAD"},
        {"GBK", "\xD6\xD0\x81", "\xE4\xB8\xAD", "\xD6\xD0", "\xE2\x82\xAC\xF0\x9F\x99\x82"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codePage);
        ASSERT_TRUE(SetPhoneCodePage(c.codePage));
        std::string text = c.bytes;
        dlg.exchange = [&](CDataExchange& dx) { DDX_Text(dx, 100, text); };
        // Assigning to the member empties the list of messages while the dialog's reference to the
        // prompt stays good, so exactly one message is expected for each code page.
        prompt = ScriptedPrompt();
        dlg.UpdateData(false);
        // Nothing was typed between showing and reading, so the original bytes must come back,
        // even those that were shown as substitutes.
        EXPECT_TRUE(dlg.UpdateData(true));
        EXPECT_EQ(text, c.bytes) << "left as shown";

        dlg.SetDlgItemText(100, QString::fromUtf8(c.refused));
        EXPECT_FALSE(dlg.UpdateData(true));
        EXPECT_EQ(text, c.bytes);
        ASSERT_EQ(prompt.MessageTexts().size(), 1u);
        EXPECT_EQ(prompt.MessageTexts()[0],
                  "\"Count:\" holds characters that the phone's code page " +
                      std::string(c.codePage) + " cannot store.");

        dlg.SetDlgItemText(100, QString::fromUtf8(c.typed));
        EXPECT_TRUE(dlg.UpdateData(true));
        EXPECT_EQ(text, c.typedBytes);
    }
    SetPhoneCodePage("WINDOWS-1252");
}

TEST_F(DataExchangeTest, ChoicesTravelBothWays) {
    dlg.Item<QComboBox>(140)->addItems({"a", "b", "c"});
    dlg.Item<QListWidget>(180)->addItems({"y", "x", "z"}); // a sorted list: x y z
    // The radio values count from the first button of the group: speed 2 is button 110 + 2 = 112,
    // and side -1 means that neither 120 nor 121 is checked.
    int speed = 2, side = -1, loud = 1, choice = 1, level = 7, row = 0;
    uint32_t address = 0xC0A80101;
    dlg.exchange = [&](CDataExchange& dx) {
        DDX_Radio(dx, 110, speed);
        DDX_Radio(dx, 120, side);
        DDX_Check(dx, 130, loud);
        DDX_CBIndex(dx, 140, choice);
        DDX_IPAddress(dx, 150, address);
        DDX_Slider(dx, 160, level);
        DDX_LBIndex(dx, 180, row);
    };
    dlg.Item<QSlider>(160)->setRange(0, 10);
    dlg.UpdateData(false);
    EXPECT_TRUE(dlg.IsDlgButtonChecked(112));
    EXPECT_FALSE(dlg.IsDlgButtonChecked(120) || dlg.IsDlgButtonChecked(121));
    EXPECT_TRUE(dlg.IsDlgButtonChecked(130));
    EXPECT_EQ(dlg.Item<QComboBox>(140)->currentText(), "b");
    EXPECT_EQ(dlg.Item<CIpAddressCtrl>(150)->Field(0)->text(), "192");
    // Row 0 is "x" although "y" was added first, because rows count in sorted order.
    EXPECT_EQ(dlg.Item<QListWidget>(180)->currentItem()->text(), "x");

    speed = -1; // clears an exclusive group
    dlg.UpdateData(false);
    EXPECT_FALSE(dlg.IsDlgButtonChecked(110) || dlg.IsDlgButtonChecked(111) ||
                 dlg.IsDlgButtonChecked(112));

    dlg.CheckDlgButton(110, true);
    dlg.CheckDlgButton(121, true);
    dlg.CheckDlgButton(130, false);
    // No selection travels as -1, the same as for a radio group without a checked button.
    dlg.Item<QComboBox>(140)->setCurrentIndex(-1);
    // 10.0.0.2.
    dlg.Item<CIpAddressCtrl>(150)->SetAddress(0x0A000002);
    dlg.Item<QSlider>(160)->setValue(3);
    dlg.Item<QListWidget>(180)->setCurrentRow(2);
    EXPECT_TRUE(dlg.UpdateData(true));
    EXPECT_EQ(speed, 0);
    EXPECT_EQ(side, 1);
    EXPECT_EQ(loud, 0);
    EXPECT_EQ(choice, -1);
    EXPECT_EQ(address, 0x0A000002u);
    EXPECT_EQ(level, 3);
    EXPECT_EQ(row, 2);
}
