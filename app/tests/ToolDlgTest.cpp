/*
 * Drives the toolbox's main window in-process, with a profile held in memory and a prompt that
 * records messages instead of showing them. Values travel from the profile into the controls when
 * the window is created, and back only when SaveControls runs, so several tests check that clicks
 * alone leave the profile empty. A test therefore fills the profile before Start and reads it
 * after SaveControls. The other tests hold the controls to the dialog template: their places,
 * whether their texts fit in both languages, and the command bound to each button.
 */
#include "app/ToolDlg.h"

#include "app/ToolCommands.h"
#include "gui/ControlFactory.h"
#include "gui/IpAddressCtrl.h"
#include "gui/tests/DialogTestSupport.h"
#include "gui/tests/TypeKeys.h"
#include "platform/Profile.h"
#include "res/ToolDialogResource.h"
#include "res/UiLanguage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace tool_ids;

namespace {

class ToolDlgTest : public testing::Test {
protected:
    // May be called again in a test: the new window is built from the profile as it is then, and
    // replaces the old one. Profile values written after this call do not show in the controls.
    CToolDlg& Start() {
        dlg = std::make_unique<CToolDlg>(profile, prompt);
        dlg->Create();
        return *dlg;
    }
    bool Checked(int id) const { return dlg->IsDlgButtonChecked(id); }
    bool Enabled(int id) const { return dlg->GetDlgItem(id)->isEnabled(); }
    // Sends a real mouse click, which Qt does not pass to a disabled control. A test must first
    // enable what it wants to click.
    void Click(int id) { QTest::mouseClick(dlg->GetDlgItem(id), Qt::LeftButton); }
    // As the user picks a codec from the list.
    void ChooseCodec(int index) {
        dlg->Item<QComboBox>(IDC_CODEC)->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user.
        // Without this line the window would not react as it does to a real pick.
        emit dlg->Item<QComboBox>(IDC_CODEC)->activated(index);
    }
    QString Text(int id) const { return dlg->GetDlgItemText(id); }

    MemoryProfile profile;
    ScriptedPrompt prompt;
    // Declared last so that it is destroyed first, while the profile and prompt it was given still
    // exist.
    std::unique_ptr<CToolDlg> dlg;
};

} // namespace

TEST_F(ToolDlgTest, FirstStartShowsEveryDefaultAndWritesNothing) {
    Start();
    EXPECT_EQ(dlg->windowTitle(), "ZI350V Software Toolbox 1.67");
    EXPECT_TRUE(Checked(kPageRadios[1]));
    EXPECT_TRUE(Checked(kFlashTypeRadios[4]));
    EXPECT_EQ(Text(kFlashTypeRadios[4]), "AM29LV008T");
    EXPECT_TRUE(Checked(IDC_COM1));
    EXPECT_FALSE(Checked(IDC_COM2));
    EXPECT_TRUE(Checked(IDC_TCPIP));
    EXPECT_FALSE(Checked(IDC_RS232));
    uint32_t address = 0;
    // GetAddress returns how many of the four parts are filled in and puts the address in its
    // argument.
    EXPECT_EQ(dlg->Item<CIpAddressCtrl>(IDC_PHONE_ADDRESS)->GetAddress(address), 4);
    // The first part is the highest byte: C0 A8 01 01 is 192.168.1.1.
    EXPECT_EQ(address, 0xC0A80101u);
    EXPECT_TRUE(Checked(IDC_REALTIME));
    EXPECT_TRUE(Checked(IDC_REALTIME_OUT));
    EXPECT_TRUE(Checked(IDC_NO_ACM));
    // The box keeps its check mark even while it is disabled, so the stored choice is not lost
    // with a codec that has no use for it.
    EXPECT_TRUE(Checked(IDC_USE_VAD));
    EXPECT_TRUE(Checked(IDC_USE_HIGH_RATE));
    EXPECT_FALSE(Enabled(IDC_USE_VAD)); // codec 0 has neither
    EXPECT_FALSE(Enabled(IDC_USE_HIGH_RATE));
    EXPECT_FALSE(Checked(IDC_SAVE_FILE));
    EXPECT_FALSE(Checked(IDC_DEBUG_IP_ONLY));
    EXPECT_EQ(Text(IDC_SAVE_LENGTH), "0");
    EXPECT_EQ(dlg->Item<QComboBox>(IDC_CODEC)->count(), 8);
    EXPECT_EQ(dlg->Item<QComboBox>(IDC_CODEC)->currentText(), "8k pass through");
    EXPECT_EQ(dlg->Item<QComboBox>(IDC_CODEC)->itemText(5), "ITU-T G.729 with Annex A&B");
    EXPECT_EQ(Text(IDC_PACKET_OFFSET), "0");
    EXPECT_EQ(Text(IDC_PACKET_COUNT), "0");
    EXPECT_FALSE(Enabled(IDC_COM1));
    EXPECT_FALSE(Enabled(IDC_COM2));
    EXPECT_FALSE(dlg->windowIcon().isNull());
    // Showing defaults must not store them; the profile gets its first entry from SaveControls.
    EXPECT_TRUE(profile.Empty());
    EXPECT_TRUE(prompt.Messages().empty());
}

// The stored name is compared exactly, with case. "com1" and a device path therefore both select
// COM2, and the next save replaces them with "COM2".
TEST_F(ToolDlgTest, AnyPortNameButCom1SelectsCom2) {
    struct Case {
        const char* stored;
        int checked;
        const char* written;
    } cases[] = {
        {"COM1", IDC_COM1, "COM1"},
        {"COM2", IDC_COM2, "COM2"},
        {"com1", IDC_COM2, "COM2"},
        {"/dev/ttyUSB0", IDC_COM2, "COM2"},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty profile, so no entry of the case before can decide the
        // result.
        profile = MemoryProfile();
        profile.WriteProfileString("Rs232", "Port", c.stored);
        Start();
        EXPECT_TRUE(Checked(c.checked)) << c.stored;
        dlg->SaveControls();
        EXPECT_EQ(profile.GetProfileString("Rs232", "Port"), c.written) << c.stored;
    }
}

TEST_F(ToolDlgTest, CodecChoiceSetsSaveLengthAndEnablesVadAndHighRate) {
    Start();
    dlg->SetDlgItemText(IDC_SAVE_LENGTH, "1000");
    ChooseCodec(6); // G.723.1
    // Picking codec 6 replaces the typed 1000 with that codec's own length.
    EXPECT_EQ(Text(IDC_SAVE_LENGTH), "558816");
    EXPECT_TRUE(Enabled(IDC_USE_VAD));
    EXPECT_TRUE(Enabled(IDC_USE_HIGH_RATE));

    ChooseCodec(4); // GSM 6.10
    // Codec 4 brings no length of its own, so the number left by codec 6 stays.
    EXPECT_EQ(Text(IDC_SAVE_LENGTH), "558816");
    EXPECT_FALSE(Enabled(IDC_USE_VAD));
    EXPECT_FALSE(Enabled(IDC_USE_HIGH_RATE));

    ChooseCodec(5); // G.729
    // Codec 5 sets its own length again. It has VAD but no high rate, while codec 6 has both.
    EXPECT_EQ(Text(IDC_SAVE_LENGTH), "519092");
    EXPECT_TRUE(Enabled(IDC_USE_VAD));
    EXPECT_FALSE(Enabled(IDC_USE_HIGH_RATE));

    // The box starts checked, so this first click clears it.
    Click(IDC_NO_ACM); // the windows driver after all: no VAD of our own
    EXPECT_FALSE(Checked(IDC_NO_ACM));
    EXPECT_FALSE(Enabled(IDC_USE_VAD));
    ChooseCodec(6);
    // Both conditions must hold: codec 6 offers a high rate, but not while the box is clear.
    // Checking the box again enables both options without a new codec choice.
    EXPECT_FALSE(Enabled(IDC_USE_HIGH_RATE));
    Click(IDC_NO_ACM);
    EXPECT_TRUE(Enabled(IDC_USE_VAD));
    EXPECT_TRUE(Enabled(IDC_USE_HIGH_RATE));
    EXPECT_TRUE(profile.Empty());
}

// The codec's own length wins over the stored one at start too: 1234 is in the profile, but codec
// 5 shows 519092.
TEST_F(ToolDlgTest, StoredG729StartsWithItsSaveLength) {
    profile.WriteProfileInt("Audio", "CodecType", 5);
    profile.WriteProfileInt("Sdram", "SaveLength", 1234);
    Start();
    EXPECT_EQ(Text(IDC_SAVE_LENGTH), "519092");
    EXPECT_EQ(dlg->Item<QComboBox>(IDC_CODEC)->currentIndex(), 5);
}

TEST_F(ToolDlgTest, ComPortsAreForRs232Only) {
    Start();
    Click(IDC_RS232);
    EXPECT_TRUE(Enabled(IDC_COM1));
    EXPECT_TRUE(Enabled(IDC_COM2));
    Click(IDC_TCPIP);
    EXPECT_FALSE(Enabled(IDC_COM1));
    EXPECT_FALSE(Enabled(IDC_COM2));
}

TEST_F(ToolDlgTest, SaveControlsWritesEveryKeyFromTheControls) {
    Start();
    // 0x0A000205 is 10.0.2.5.
    dlg->SetPhoneAddress(0x0A000205); // typed, not yet saved
    Click(kPageRadios[15]);
    Click(kFlashTypeRadios[0]);
    // Has to come before the click on COM2, because the port buttons are disabled while TCP/IP is
    // selected.
    Click(IDC_RS232);
    Click(IDC_COM2);
    Click(IDC_SAVE_FILE);
    // This box starts checked, so the click turns it off and 0 is expected below; the other boxes
    // clicked here start clear and become 1.
    Click(IDC_REALTIME);
    Click(IDC_DEBUG_IP_ONLY);
    Click(IDC_VERIFY_AFTER_WRITE);
    // Comes before the length is typed, since choosing a codec can overwrite that field.
    ChooseCodec(7);
    // 640000 is the largest length accepted; one more is refused.
    dlg->SetDlgItemText(IDC_SAVE_LENGTH, "640000");
    EXPECT_TRUE(profile.Empty());

    dlg->SaveControls();
    struct Key {
        const char* section;
        const char* key;
        int value;
    } keys[] = {
        {"Comm", "Type", 0},
        {"UdpAudio", "Realtime", 0},
        {"UdpAudio", "SaveFile", 1},
        {"UdpAudio", "RealtimeOut", 1},
        {"UdpAudio", "NoAcm", 1},
        {"UdpAudio", "UseVAD", 1},
        {"UdpAudio", "UseHighRate", 1},
        {"Peer", "IPAddress", 0x0A000205},
        {"Audio", "CodecType", 7},
        {"PFlash", "Page", 15},
        {"PFlash", "Type", 0},
        {"Sdram", "SaveLength", 640000},
        {"UdpDebug", "IPOnly", 1},
        {"Verify", "AfterWrite", 1},
    };
    // No control yields -999, so a key that was not written fails here instead of passing as some
    // default.
    for (const Key& k : keys)
        EXPECT_EQ(profile.GetProfileInt(k.section, k.key, -999), k.value)
            << k.section << "/" << k.key;
    EXPECT_EQ(profile.GetProfileString("Rs232", "Port"), "COM2");
    // The 14 numbers above plus the port name make 15 entries. An extra key written by
    // SaveControls would fail this, so a newly saved setting needs its row in the table. The
    // packet offset is not among them.
    EXPECT_EQ(profile.Size(), std::size(keys) + 1);
    EXPECT_EQ(dlg->PhoneAddress(), 0x0A000205u);
    EXPECT_TRUE(prompt.Messages().empty());
}

// "IP Address in Chip" starts at 192.168.1.1; what the user types over it is what the next
// command saves.
TEST_F(ToolDlgTest, TheTypedPhoneAddressIsTheOneSaved) {
    const std::pair<const char*, const char*> cases[] = {
        {"127.0.0.2", "127.0.0.2"},
        {"192.168.1.100", "192.168.1.100"},
        {"255.255.255.0", "255.255.255.0"},
        {"10.0.0.2", "10.0.0.2"},
    };
    for (const auto& [keys, stored] : cases) {
        Start();
        // Keyboard focus needs a shown, active window, so this comes before setFocus.
        ShowActive(*dlg);
        dlg->Item<CIpAddressCtrl>(IDC_PHONE_ADDRESS)
            ->setFocus(Qt::TabFocusReason); // as Tab into it does
        TypeKeys(*dlg, keys);
        dlg->SaveControls();
        EXPECT_EQ(DottedAddress(profile.GetProfileInt("Peer", "IPAddress", 0)), stored) << keys;
    }
}

// The length is one above the limit. Only that value is refused: the user gets one message, the
// field goes back to the stored 4096, and the connection type is still saved.
TEST_F(ToolDlgTest, SaveControlsRefusesAnOutOfRangeLengthAndGoesOnWithTheOldOne) {
    profile.WriteProfileInt("Sdram", "SaveLength", 4096);
    Start();
    Click(IDC_RS232);
    dlg->SetDlgItemText(IDC_SAVE_LENGTH, "640001");
    dlg->SaveControls();
    EXPECT_EQ(prompt.MessageTexts(),
              std::vector<std::string>{
                  "Save Sdram Length: please enter an integer between 0 and 640000."});
    EXPECT_EQ(Text(IDC_SAVE_LENGTH), "4096"); // the control shows the length that is used
    EXPECT_EQ(profile.GetProfileInt("Sdram", "SaveLength", -1), 4096);
    EXPECT_EQ(profile.GetProfileInt("Comm", "Type", -1), 0); // the rest went on
    // The focus moves to the refused field, where the user can correct it.
    EXPECT_EQ(dlg->focusWidget(), dlg->GetDlgItem(IDC_SAVE_LENGTH));
}

// The two number fields are checked separately. Bad text in the offset gives one message and
// leaves the offset at 0, while the valid length of 1000 is saved.
TEST_F(ToolDlgTest, ABadPacketOffsetStillLetsTheSaveLengthThrough) {
    Start();
    dlg->SetDlgItemText(IDC_SAVE_LENGTH, "1000");
    dlg->SetDlgItemText(IDC_PACKET_OFFSET, "abc");
    dlg->SaveControls();
    EXPECT_EQ(prompt.MessageTexts(), std::vector<std::string>{"Please enter an integer."});
    EXPECT_EQ(dlg->WindowSettings().packetOffset, 0);
    EXPECT_EQ(profile.GetProfileInt("Sdram", "SaveLength", -1), 1000);
}

// RequireTcp both answers and tells the user: true and silent over TCP/IP, false with one message
// over RS232. The controls are saved before each question, in the order a command button uses.
TEST_F(ToolDlgTest, RequireTcpRefusesRs232) {
    Start();
    dlg->SaveControls();
    EXPECT_TRUE(dlg->RequireTcp());
    EXPECT_TRUE(prompt.Messages().empty());
    Click(IDC_RS232);
    dlg->SaveControls();
    EXPECT_FALSE(dlg->RequireTcp());
    EXPECT_EQ(prompt.MessageTexts(),
              std::vector<std::string>{"Only Tcpip connection can be used for this function"});
}

TEST_F(ToolDlgTest, ControlsSitWhereTheTemplatePutsThem) {
    Start();
    const DialogUnits& units = dlg->Units();
    EXPECT_EQ(dlg->size(), QSize(units.ToPixelsX(511), units.ToPixelsY(276)));
    const auto& controls = kToolDialogTemplate.controls;
    // The loop pairs controls and template entries by index, so a different count would compare
    // the wrong ones or run past the end.
    ASSERT_EQ(dlg->Controls().size(), controls.size());
    // Expected places come from the template, so this loop follows any change made there. The
    // literal places after it do not, and catch an unintended edit of the template.
    for (size_t i = 0; i < controls.size(); ++i) {
        const ControlTemplate& c = controls[i];
        QRect expected = units.ToPixels(c.x, c.y, c.cx, c.cy);
        QRect actual = dlg->Controls()[i]->geometry();
        if (c.kind == ControlKind::Label) {
            // A label may be wider in a wide font, and a field's label is centred on it.
            EXPECT_EQ(actual.x(), expected.x()) << c.text;
            EXPECT_LE(std::abs(actual.y() - expected.y()), units.ToPixelsY(2)) << c.text;
            EXPECT_GE(actual.width(), expected.width()) << c.text;
        } else {
            EXPECT_EQ(actual.topLeft(), expected.topLeft()) << c.id << " " << c.text;
            EXPECT_EQ(actual.width(), expected.width()) << c.id << " " << c.text;
        }
        // In a Windows dialog template the height of a drop-down list includes the list that
        // opens, so it is not the height of the closed control.
        if (c.kind != ControlKind::DropDownList) {
            EXPECT_EQ(actual.height(), expected.height()) << c.id << " " << c.text;
        }
        // Labels may grow wider than the template says, but not past the window's edge.
        EXPECT_TRUE(dlg->rect().contains(actual)) << c.id << " " << c.text;
    }
    // A few places as the window was drawn.
    EXPECT_EQ(dlg->GetDlgItem(IDC_QUIT)->geometry(), units.ToPixels(10, 243, 74, 19));
    EXPECT_EQ(dlg->GetDlgItem(kPageRadios[15])->pos(),
              QPoint(units.ToPixelsX(101), units.ToPixelsY(245)));
    EXPECT_EQ(dlg->GetDlgItem(kFlashTypeRadios[5])->pos(),
              QPoint(units.ToPixelsX(178), units.ToPixelsY(90)));
    EXPECT_EQ(dlg->GetDlgItem(IDC_PHONE_ADDRESS)->geometry(), units.ToPixels(263, 29, 128, 15));
    EXPECT_EQ(dlg->GetDlgItem(IDC_SAVE_PHONEBOOK)->geometry(), units.ToPixels(422, 132, 74, 19));
}

namespace {

// Whether a control shows its whole text on one line, or (labels) within its height.
bool TextFits(QWidget* widget) {
    QFontMetrics metrics(widget->font());
    // The "&" that marks a shortcut is not drawn, so it is left out of the width. Six pixels are
    // added for the border: a text of 60 pixels needs a button of at least 66.
    if (auto* button = qobject_cast<QPushButton*>(widget))
        return metrics.horizontalAdvance(WithoutMnemonic(button->text())) + 6 <= button->width();
    // The size hint already counts the box or circle beside the text, which the text width alone
    // would miss.
    if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget))
        return widget->sizeHint().width() <= widget->width();
    // A wrapping label has to fit in height at its present width, with one pixel to spare; any
    // other label has to fit on one line.
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->wordWrap() ? label->heightForWidth(label->width()) <= label->height() + 1
                                 : metrics.horizontalAdvance(label->text()) <= label->width();
    if (auto* group = qobject_cast<QGroupBox*>(widget))
        return metrics.horizontalAdvance(group->title()) + 12 <= group->width();
    // Controls of other kinds have no fixed text to measure here and count as fitting.
    return true;
}

} // namespace

TEST_F(ToolDlgTest, EveryTextFitsItsControlInBothLanguages) {
    for (UiLanguage language : {UiLanguage::English, UiLanguage::Chinese}) {
        // Comes before Start, because the texts are set when the window is created.
        InstallUiLanguage(language, profile);
        Start();
        for (size_t i = 0; i < dlg->Controls().size(); ++i)
            EXPECT_TRUE(TextFits(dlg->Controls()[i]))
                << (language == UiLanguage::Chinese ? "zh: " : "en: ")
                << kToolDialogTemplate.controls[i].text;
    }
    // The loop ends with Chinese, so dlg is still the Chinese window here.
    EXPECT_EQ(dlg->windowTitle(), QString::fromUtf8("ZI350V 软件工具箱 1.67"));
    EXPECT_EQ(Text(IDC_QUIT), QString::fromUtf8("退  出"));
    // Puts English back for the tests that run later in this process and compare English texts.
    // The checks above are EXPECTs, so a failure among them does not skip this line.
    InstallUiLanguage(UiLanguage::English, profile);
}

TEST_F(ToolDlgTest, EveryCommandButtonIsBoundOnceAndUnbuiltOnesDoNothing) {
    Start();
    std::set<int> bound;
    for (const ToolCommandBinding& binding : ToolCommandBindings()) {
        // insert reports false when the id is already in the set, which means that two bindings
        // share a button.
        EXPECT_TRUE(bound.insert(binding.buttonId).second) << binding.name;
        auto* button = dlg->Item<QPushButton>(binding.buttonId);
        // The lines below use the pointer, so a binding without its button ends the test.
        ASSERT_NE(button, nullptr) << binding.name;
        EXPECT_EQ(button->text(), binding.name);
        EXPECT_TRUE(button->isVisible());
        // A null run marks a command that is not built yet. Only these are clicked, since a click
        // on the others would start a real command.
        if (binding.run == nullptr)
            button->click();
    }
    // The other direction: each push button in the template has a binding, except Quit, which
    // closes the window itself.
    for (const ControlTemplate& c : kToolDialogTemplate.controls) {
        if (c.kind == ControlKind::PushButton && c.id != IDC_QUIT) {
            EXPECT_TRUE(bound.count(c.id)) << c.text;
        }
    }
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_TRUE(profile.Empty());
    EXPECT_TRUE(prompt.Messages().empty());
}

// Quit counts as cancelling: the window hides with IDCANCEL and saves nothing.
TEST_F(ToolDlgTest, QuitEndsTheWindow) {
    Start();
    Click(IDC_QUIT);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), IDCANCEL);
    EXPECT_TRUE(profile.Empty());
}

// A profile edited by hand: values the controls cannot hold start as their defaults, and
// the next command saves those.
TEST_F(ToolDlgTest, OutOfRangeProfileValuesStartAsTheirDefaults) {
    // Each value lies outside what its control can hold. The codec list, for example, has 8
    // entries, 0 to 7, so 8 is one too many, and 700000 is above the length limit of 640000.
    profile.WriteProfileInt("PFlash", "Page", 128);
    profile.WriteProfileInt("PFlash", "Type", 6);
    profile.WriteProfileInt("Comm", "Type", 2);
    profile.WriteProfileInt("Sdram", "SaveLength", 700000);
    profile.WriteProfileInt("Audio", "CodecType", 8);
    profile.WriteProfileInt("Peer", "IPAddress", 0);
    Start();
    EXPECT_TRUE(Checked(kPageRadios[1]));
    EXPECT_TRUE(Checked(kFlashTypeRadios[4]));
    EXPECT_TRUE(Checked(IDC_TCPIP));
    EXPECT_EQ(Text(IDC_SAVE_LENGTH), "0");
    EXPECT_EQ(dlg->Item<QComboBox>(IDC_CODEC)->currentIndex(), 0);
    uint32_t address = 0;
    dlg->Item<CIpAddressCtrl>(IDC_PHONE_ADDRESS)->GetAddress(address);
    EXPECT_EQ(address, 0xC0A80101u);
    dlg->SaveControls();
    // Saving overwrites the bad values with the defaults shown, and the user sees no message about
    // it.
    EXPECT_EQ(profile.GetProfileInt("PFlash", "Page", -1), 1);
    EXPECT_EQ(profile.GetProfileInt("PFlash", "Type", -1), 4);
    EXPECT_EQ(profile.GetProfileInt("Comm", "Type", -1), 1);
    EXPECT_EQ(profile.GetProfileInt("Sdram", "SaveLength", -1), 0);
    EXPECT_EQ(profile.GetProfileInt("Audio", "CodecType", -1), 0);
    EXPECT_TRUE(prompt.Messages().empty());
}

// What the last run saved is what the next one starts with and saves again, but for the
// " Debug IP Only" box, which always starts unchecked.
TEST_F(ToolDlgTest, StoredValuesStartInTheControlsButDebugIpOnly) {
    // Each value differs from the default of its control, so a control that ignored the profile
    // would be noticed. Codec 3 is picked with a length of 4096, which stays because this codec
    // does not set its own.
    struct Stored {
        const char* section;
        const char* key;
        int value;
    } stored[] = {
        {"Comm", "Type", 0},
        {"UdpAudio", "Realtime", 0},
        {"UdpAudio", "SaveFile", 1},
        {"UdpAudio", "RealtimeOut", 0},
        {"UdpAudio", "NoAcm", 0},
        {"UdpAudio", "UseVAD", 0},
        {"UdpAudio", "UseHighRate", 0},
        {"Peer", "IPAddress", 0x0A000205},
        {"Audio", "CodecType", 3},
        {"PFlash", "Page", 9},
        {"PFlash", "Type", 2},
        {"Sdram", "SaveLength", 4096},
        {"Verify", "AfterWrite", 1},
        {"SavePacket", "Offset", 12},
        {"UdpDebug", "IPOnly", 1},
    };
    for (const Stored& s : stored)
        profile.WriteProfileInt(s.section, s.key, s.value);
    profile.WriteProfileString("Rs232", "Port", "COM2");
    Start();
    EXPECT_TRUE(Checked(IDC_RS232));
    EXPECT_TRUE(Checked(IDC_COM2));
    EXPECT_FALSE(Checked(IDC_REALTIME));
    EXPECT_TRUE(Checked(IDC_SAVE_FILE));
    EXPECT_FALSE(Checked(IDC_REALTIME_OUT));
    EXPECT_FALSE(Checked(IDC_NO_ACM));
    EXPECT_FALSE(Checked(IDC_USE_VAD));
    EXPECT_FALSE(Checked(IDC_USE_HIGH_RATE));
    EXPECT_EQ(dlg->PhoneAddress(), 0x0A000205u);
    EXPECT_EQ(dlg->Item<QComboBox>(IDC_CODEC)->currentIndex(), 3);
    EXPECT_TRUE(Checked(kPageRadios[9]));
    EXPECT_TRUE(Checked(kFlashTypeRadios[2]));
    EXPECT_EQ(Text(IDC_SAVE_LENGTH), "4096");
    EXPECT_TRUE(Checked(IDC_VERIFY_AFTER_WRITE));
    EXPECT_EQ(Text(IDC_PACKET_OFFSET), "12");
    EXPECT_FALSE(Checked(IDC_DEBUG_IP_ONLY));

    dlg->SaveControls();
    for (const Stored& s : stored) {
        // The box ignored the stored 1 and started clear, so saving writes 0 over it. All other
        // entries must come back unchanged.
        const int saved = std::string_view(s.key) == "IPOnly" ? 0 : s.value;
        EXPECT_EQ(profile.GetProfileInt(s.section, s.key, -999), saved)
            << s.section << "/" << s.key;
    }
    EXPECT_EQ(profile.GetProfileString("Rs232", "Port"), "COM2");
}
