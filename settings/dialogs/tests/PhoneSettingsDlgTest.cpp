/*
 * Drives the phone settings dialog through its controls, as a user would, and checks what reaches
 * the profile, the settings image and the prompt. Each test prepares the profile or the image
 * first, then calls Open(), which builds a dialog over them, and then clicks and reads controls.
 * The dialog keeps its edits to itself until OK, so many tests check the profile both before and
 * after that click. Sub-dialogs run modally inside the click that opens them, so they are handled
 * from within CaptionOfModal. The expected key tables and the key count must change together with
 * the dialog's field table.
 */
#include "settings/dialogs/PhoneSettingsDlg.h"
#include "gui/tests/DialogTestSupport.h"
#include "gui/tests/TypeKeys.h"

#include "gui/IpAddressCtrl.h"
#include "platform/Profile.h"
#include "platform/Prompt.h"
#include "platform/Trace.h"
#include "res/PhoneSettingsDialogResource.h"
#include "settings/PhoneBook.h"
#include "settings/SettingsImage.h"
#include "settings/dialogs/PhoneSettingsFields.h"
#include "settings/dialogs/tests/SettingsDialogTestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <tuple>

using namespace phone_settings_ids;

namespace {

// Profile section the dialog reads and writes; Key() looks only here, so a key written to another
// section counts as missing.
const std::string kSection = "PhoneSettings";

// Owns what the dialog works on. dlg is declared last and is therefore destroyed first, while the
// profile, image and prompt it was given still exist.
class PhoneSettingsDlgTest : public testing::Test {
protected:
    // The dialog, opened; beforeInit runs between construction and initialisation.
    CPhoneSettingsDlg& Open(const std::function<void(CPhoneSettingsDlg&)>& beforeInit = {}) {
        // A second Open() in the same test replaces the dialog, so control pointers taken from the
        // earlier one are dead afterwards. Profile, image and prompt carry over with whatever the
        // last round left in them.
        dlg = std::make_unique<CPhoneSettingsDlg>(profile, settings, prompt, nullptr);
        if (beforeInit)
            beforeInit(*dlg);
        // Comes after beforeInit because initialisation reads the controls: a phone book button
        // text set in beforeInit is what decides the language of the lists.
        dlg->Create();
        return *dlg;
    }
    void Click(int id) { dlg->Item<QPushButton>(id)->click(); }
    QComboBox* Combo(int id) { return dlg->Item<QComboBox>(id); }
    QString Text(int id) { return dlg->GetDlgItemText(id); }
    void Choose(int id, int index) { ChooseEntry(Combo(id), index); }
    // Gives the stored string as it is, or "<missing>" for a key that was never written, which
    // keeps an absent key apart from one stored empty.
    std::string Key(const std::string& key) { return ProfileValue(profile, kSection, key); }

    MemoryProfile profile;
    CSettingsImage settings; // nothing read from a phone
    ScriptedPrompt prompt;
    std::unique_ptr<CPhoneSettingsDlg> dlg;
};

// Size of a complete set of keys. Both expected maps and the dialog's field table are held against
// it, so a new key means changing all of them.
constexpr int kAllKeys = 38;

// Every key OK writes, as a fresh profile leaves them.
const std::map<std::string, std::string> kFreshKeys = {
    {"Mac1", "0x02"},
    {"Mac2", "0x5a"},
    {"Mac3", "0xc3"},
    {"Mac4", "0x00"},
    {"Mac5", "0x00"},
    {"Mac6", "0x00"},
    {"LocalIP", std::to_string(int(0xC0A80164))},
    {"SubnetMask", std::to_string(int(0xFFFFFF00))},
    {"RouterIP", std::to_string(int(0xC0A80101))},
    {"IPType", "0"},
    {"VlanEnable", "0"},
    {"VlanID", "60"},
    {"MicVol", "10"},
    {"SpkVol", "20"},
    {"DnsIP", std::to_string(int(0xC0A80101))},
    {"G7231Frames", "1"},
    {"DnsIP2", "0"},
    {"Password", "9070"},
    {"PPPoEID", ""},
    {"PPPoEPin", ""},
    {"UpgradeType", "0"},
    {"Codec1", "5"},
    {"Codec2", "5"},
    {"Codec3", "5"},
    {"Codec4", "5"},
    {"Codec5", "5"},
    {"Codec6", "5"},
    {"IlbcPayload", "0"},
    {"UseHighRate", "1"},
    {"UseVAD", "1"},
    {"UseAGC", "0"},
    {"UseAEC", "1"},
    {"JitterSize", "0"},
    {"TimeZone", "20"},
    {"UseDaylight", "0"},
    {"SntpIP", std::to_string(int(0x81060F1C))},
    {"UpgradeAddr", ""},
    {"SubVersion", "10"},
};

} // namespace

TEST_F(PhoneSettingsDlgTest, AFreshProfileShowsTheDialogDefaultsAndOkWritesEveryKey) {
    ASSERT_EQ(kFreshKeys.size(), size_t(kAllKeys));
    Open();
    EXPECT_EQ(Combo(IDC_TIME_ZONE)->currentIndex(), 20);
    EXPECT_EQ(Text(IDC_TIME_ZONE), "(GMT-03:00)Brasilia");
    // The fresh codec keys hold 5, the index of "iLBC" in a list of seven entries.
    for (int id : kCodecLists) {
        EXPECT_EQ(Combo(id)->count(), 7);
        EXPECT_EQ(Text(id), "iLBC") << id;
    }
    for (int id : {IDC_VAD, IDC_AEC, IDC_HIGH_RATE})
        EXPECT_TRUE(dlg->IsDlgButtonChecked(id)) << id;
    for (int id : {IDC_AGC, IDC_VLAN_SUPPORT, IDC_DAYLIGHT})
        EXPECT_FALSE(dlg->IsDlgButtonChecked(id)) << id;
    EXPECT_EQ(Text(IDC_VLAN_ID), "60");
    // The field is disabled while VLAN support is off, yet OK still writes its "60", as the
    // expected table shows.
    EXPECT_FALSE(dlg->GetDlgItem(IDC_VLAN_ID)->isEnabled());
    EXPECT_EQ(Text(IDC_IP_TYPE), "static");
    EXPECT_EQ(Text(IDC_UPGRADE_TYPE), "disable");
    EXPECT_EQ(dlg->Item<QSlider>(IDC_HANDSET_INPUT)->maximum(), 15);
    EXPECT_EQ(dlg->Item<QSlider>(IDC_HANDSET_OUTPUT)->maximum(), 31);
    EXPECT_EQ(dlg->Item<QSlider>(IDC_HANDSET_INPUT)->value(), 10);
    EXPECT_EQ(dlg->Item<QSlider>(IDC_HANDSET_OUTPUT)->value(), 20);
    EXPECT_EQ(Text(kMacEdits[1]), "0x5a");
    EXPECT_TRUE(profile.Empty()); // opening writes nothing

    Click(IDOK);
    EXPECT_EQ(dlg->result(), IDOK);
    // The exact size together with the comparison of each expected key proves that OK writes no
    // key beyond the table.
    EXPECT_EQ(profile.Size(), size_t(kAllKeys));
    for (const auto& [key, value] : kFreshKeys)
        EXPECT_EQ(Key(key), value) << key;
}

TEST_F(PhoneSettingsDlgTest, StoredKeysAreShownAndWrittenBackUnchanged) {
    // Each value differs from its fresh default, so a field that ignored its stored key would be
    // caught. Several sit on a limit: VlanID 4095, MicVol 15, G7231Frames 8, JitterSize 33, and
    // TimeZone 75 as the last of 76 entries. Mac2 "10" and Mac3 "0xA" must come back in that
    // spelling, not normalised to a two-digit hex form.
    const std::map<std::string, std::string> stored = {
        {"Mac1", "0x1f"},
        {"Mac2", "10"},
        {"Mac3", "0xA"},
        {"Mac4", "0x01"},
        {"Mac5", "0x02"},
        {"Mac6", "0x03"},
        {"LocalIP", std::to_string(int(0x0A000005))},
        {"SubnetMask", std::to_string(int(0xFFFF0000))},
        {"RouterIP", std::to_string(int(0x0A000001))},
        {"IPType", "2"},
        {"VlanEnable", "1"},
        {"VlanID", "4095"},
        {"MicVol", "15"},
        {"SpkVol", "0"},
        {"DnsIP", std::to_string(int(0x08080808))},
        {"G7231Frames", "8"},
        {"DnsIP2", std::to_string(int(0x08080404))},
        {"Password", "secret1234567890"},
        {"PPPoEID", "user@isp"},
        {"PPPoEPin", "pppsecret"},
        {"UpgradeType", "5"},
        {"Codec1", "0"},
        {"Codec2", "1"},
        {"Codec3", "2"},
        {"Codec4", "3"},
        {"Codec5", "4"},
        {"Codec6", "6"},
        {"IlbcPayload", "255"},
        {"UseHighRate", "0"},
        {"UseVAD", "0"},
        {"UseAGC", "1"},
        {"UseAEC", "0"},
        {"JitterSize", "33"},
        {"TimeZone", "75"},
        {"UseDaylight", "1"},
        {"SntpIP", std::to_string(int(0xC0000201))},
        {"UpgradeAddr", "upgrade.example.net"},
        {"SubVersion", "42"},
    };
    ASSERT_EQ(stored.size(), size_t(kAllKeys));
    for (const auto& [key, value] : stored)
        profile.WriteProfileString(kSection, key, value);
    // Must exist before Open() so that it captures the trace of loading as well as that of saving.
    TraceCapture trace;
    Open();
    EXPECT_EQ(Text(IDC_IP_TYPE), "pppoe");
    EXPECT_EQ(Text(IDC_UPGRADE_TYPE), "phonenumber");
    EXPECT_EQ(Text(IDC_TIME_ZONE), "(GMT+13:00)Nuku'alofa");
    EXPECT_EQ(Text(kCodecLists[5]), "null");
    EXPECT_TRUE(dlg->GetDlgItem(IDC_VLAN_ID)->isEnabled());
    uint32_t dns2 = 0;
    dlg->Item<CIpAddressCtrl>(IDC_DNS_IP2)->GetAddress(dns2);
    EXPECT_EQ(dns2, 0x08080404u);

    Click(IDOK);
    EXPECT_EQ(dlg->result(), IDOK);
    for (const auto& [key, value] : stored)
        EXPECT_EQ(Key(key), value) << key;
    // Both passwords were loaded and saved above, and neither may appear in the trace.
    for (const char* secret : {"secret1234567890", "pppsecret"})
        EXPECT_EQ(trace.Text().find(secret), std::string::npos);
}

// The edits hold Unicode while the profile holds bytes, so an untouched text must come back byte
// for byte even where a byte has no character. In the literal below, the "." after \x9D also ends
// the escape; a hex digit there would be read as part of it.
TEST_F(PhoneSettingsDlgTest, OkKeepsTheBytesOfTextsTheCodePageCannotShow) {
    // Windows-1252 has no characters for 81 8D 8F 90 9D.
    const std::string odd = "up\x81\x8D\x8F\x90\x9D.example";
    profile.WriteProfileString(kSection, "UpgradeAddr", odd);
    profile.WriteProfileString(kSection, "PPPoEID", "id\x81");
    Open();
    Click(IDOK);
    EXPECT_TRUE(prompt.Messages().empty());
    EXPECT_EQ(Key("UpgradeAddr"), odd);
    EXPECT_EQ(Key("PPPoEID"), "id\x81");
}

TEST_F(PhoneSettingsDlgTest, CancelWritesNothing) {
    Open();
    // Gives Cancel a real change to discard.
    dlg->SetDlgItemText(IDC_JITTER_SIZE, "7");
    Click(IDCANCEL);
    EXPECT_EQ(dlg->result(), IDCANCEL);
    EXPECT_TRUE(profile.Empty());
}

TEST_F(PhoneSettingsDlgTest, PasswordFieldsShowBulletsUntilRevealed) {
    Open();
    for (int id : {IDC_PASSWORD, IDC_PPP_PIN}) {
        auto* edit = dlg->Item<QLineEdit>(id);
        EXPECT_EQ(edit->echoMode(), QLineEdit::Password) << id;
        // Stops the test when the edit has no action, since front() on an empty list is undefined.
        // The reveal action is expected to be the first one.
        ASSERT_FALSE(edit->actions().isEmpty()) << id;
        edit->actions().front()->trigger();
        EXPECT_EQ(edit->echoMode(), QLineEdit::Normal) << id;
        edit->actions().front()->trigger();
        EXPECT_EQ(edit->echoMode(), QLineEdit::Password) << id;
    }
}

// Any nonzero attribute byte enables the attribute button, 0x80 included, although only the two
// lowest bits select a dialog. Of the protocols tried here, MGCP is the one that disables the dial
// plan.
TEST_F(PhoneSettingsDlgTest, AttributeAndDialPlanAreEnabledByTheImageAndTheProtocol) {
    struct Case {
        uint8_t attribute, protocol;
        bool attributeEnabled, dialPlanEnabled;
    } cases[] = {
        {0, kProtocolH323, false, true},
        {1, kProtocolSip, true, true},
        {3, kProtocolMgcp, true, false},
        {0x80, kProtocolEpn, true, true},
    };
    for (const Case& c : cases) {
        // Image and protocol type are set before Open() because the button states are checked
        // straight after initialisation.
        settings.m_image[kDeviceAttrOffset] = c.attribute;
        settings.m_protocolType = c.protocol;
        Open();
        EXPECT_EQ(dlg->GetDlgItem(IDC_ATTRIBUTE)->isEnabled(), c.attributeEnabled)
            << int(c.attribute);
        EXPECT_EQ(dlg->GetDlgItem(IDC_DIAL_PLAN)->isEnabled(), c.dialPlanEnabled)
            << int(c.protocol);
    }
}

// Bit one is tested before bit zero: 3 has both bits and opens the gateway dialog, 1 has only bit
// zero and opens the advanced one, and 4 has neither and opens nothing.
TEST_F(PhoneSettingsDlgTest, AttributeOpensGatewayForBitOneElseAdvancedForBitZero) {
    struct Case {
        uint8_t attribute;
        const char* caption; // "" : no dialog
    } cases[] = {
        {3, "Gateway Settings"},
        {2, "Gateway Settings"},
        {1, "Advanced Settings"},
        {0x04, ""},
    };
    for (const Case& c : cases) {
        settings.m_image[kDeviceAttrOffset] = c.attribute;
        Open();
        // Without a handler CaptionOfModal cancels the dialog it finds, so the click returns and
        // the loop can go on.
        EXPECT_EQ(CaptionOfModal([&] { Click(IDC_ATTRIBUTE); }), c.caption) << int(c.attribute);
    }
}

TEST_F(PhoneSettingsDlgTest, DialPlanOpensItsDialogWhoseOkWritesItsKeys) {
    settings.m_protocolType = kProtocolSip;
    Open();
    // The click on the dial plan button returns only once the sub-dialog has ended, so its OK is
    // pressed from the handler while that click is still running.
    const QString caption = CaptionOfModal(
        [&] { Click(IDC_DIAL_PLAN); }, [](CDialog& sub) { sub.Item<QPushButton>(IDOK)->click(); });
    EXPECT_EQ(caption, "Dial Plan Settings");
    EXPECT_EQ(Key("RingTimeout"), "5");
    EXPECT_EQ(Key("Codec1"), "<missing>"); // the Phone Settings keys wait for its own OK
}

TEST_F(PhoneSettingsDlgTest, ProtocolRunsTheDialogOfTheProtocolAndStoresTheTypeIntoTheImage) {
    const char* captions[] = {"H323 Settings",      "SIP Settings",  "MGCP Settings",
                              "Net2Phone Settings", "IAX2 Settings", "WP Settings",
                              "EPN Settings"};
    // Runs types 0 to 5, whose numbers index the captions; type 6, EPN, is the subject of the next
    // test.
    for (uint8_t protocol = 0; protocol < 6; ++protocol) {
        settings.m_protocolType = protocol;
        // 0x55 is none of the types in the loop, so finding the type here afterwards proves that
        // the click stored it, even though the dialog was cancelled.
        settings.m_image[kProtocolOffset] = 0x55;
        Open();
        EXPECT_EQ(CaptionOfModal([&] { Click(IDC_PROTOCOL); }), captions[protocol]);
        EXPECT_EQ(settings.m_image[kProtocolOffset], protocol);
    }
    EXPECT_TRUE(profile.Empty()); // "Back" in every protocol dialog
}

TEST_F(PhoneSettingsDlgTest, ProtocolKeepsAByteThatLoadsAsItsType) {
    // Bytes 7 to 127 load as EPN; Back or OK in its dialog leaves the phone's byte.
    for (const std::uint8_t byte : {6, 7, 9, 127}) {
        // Loads the byte through a whole settings block, so that the protocol type is derived from
        // it instead of being set directly as in the test above.
        SettingsArea block{};
        block[kProtocolOffset] = byte;
        settings.LoadSettingsImage(block, profile);
        Open();
        EXPECT_EQ(CaptionOfModal([&] { Click(IDC_PROTOCOL); }), "EPN Settings");
        EXPECT_EQ(settings.m_image[kProtocolOffset], byte);
        // Building a block is a second place where the byte could be replaced by the plain type 6,
        // so the result is checked as well as the image.
        SettingsArea built{};
        settings.BuildSettingsBlock(built, profile);
        EXPECT_EQ(built[kProtocolOffset], byte);
    }
}

TEST_F(PhoneSettingsDlgTest, IpTypeEnablesTheAddressDnsAndPppFields) {
    struct Case {
        int ipType;
        bool addresses, dns, ppp;
    } cases[] = {
        {0, true, true, false},
        {1, false, false, false},
        {2, false, true, true},
        {3, false, false, true},
    };
    // One dialog serves all cases, so the fields must be switched off as well as on: DNS goes off
    // for type 1, comes back for type 2 and goes off again for type 3.
    Open();
    for (const Case& c : cases) {
        Choose(IDC_IP_TYPE, c.ipType);
        for (int id : {IDC_LOCAL_IP, IDC_SUBNET_MASK, IDC_ROUTER_IP})
            EXPECT_EQ(dlg->GetDlgItem(id)->isEnabled(), c.addresses) << c.ipType << " " << id;
        for (int id : {IDC_DNS_IP, IDC_DNS_IP2})
            EXPECT_EQ(dlg->GetDlgItem(id)->isEnabled(), c.dns) << c.ipType << " " << id;
        for (int id : {IDC_PPP_ID, IDC_PPP_PIN})
            EXPECT_EQ(dlg->GetDlgItem(id)->isEnabled(), c.ppp) << c.ipType << " " << id;
    }
}

TEST_F(PhoneSettingsDlgTest, VlanSupportEnablesVlanId) {
    Open();
    // The box starts unchecked in a fresh profile, so the first click turns support on and the
    // second turns it off.
    auto* vlan = dlg->Item<QCheckBox>(IDC_VLAN_SUPPORT);
    vlan->click();
    EXPECT_TRUE(dlg->GetDlgItem(IDC_VLAN_ID)->isEnabled());
    vlan->click();
    EXPECT_FALSE(dlg->GetDlgItem(IDC_VLAN_ID)->isEnabled());
}

// Pairs the first refused number beyond a limit with the limit itself, such as 34 with 33 at the
// top and -1 with 0 at the bottom. A refusal must leave the dialog open, name the range, focus the
// field and write nothing.
TEST_F(PhoneSettingsDlgTest, NumbersOutOfRangeKeepTheDialogOpenWithTheRangeMessage) {
    struct Case {
        int id;
        const char* refused;
        const char* accepted;
        const char* message;
    } cases[] = {
        {IDC_AUDIO_FRAMES, "9", "8", "Audio frames: please enter an integer between 0 and 8."},
        {IDC_JITTER_SIZE, "34", "33", "Jitter size: please enter an integer between 0 and 33."},
        {IDC_ILBC_PAYLOAD, "256", "255",
         "Ilbc payload: please enter an integer between 0 and 255."},
        {IDC_VLAN_ID, "4096", "4095", "Vlan id: please enter an integer between 0 and 4095."},
        {IDC_JITTER_SIZE, "-1", "0", "Jitter size: please enter an integer between 0 and 33."},
    };
    for (const Case& c : cases) {
        Open();
        dlg->Item<QCheckBox>(IDC_VLAN_SUPPORT)->click(); // "vlan id" is enabled with it
        dlg->SetDlgItemText(c.id, c.refused);
        Click(IDOK);
        EXPECT_TRUE(dlg->isVisible()) << c.refused;
        ASSERT_FALSE(prompt.Messages().empty());
        // Messages pile up in the prompt over the cases, so only the newest one belongs to this
        // round.
        EXPECT_EQ(prompt.Messages().back().text, c.message);
        EXPECT_EQ(dlg->focusWidget(), dlg->GetDlgItem(c.id));
        // No key may be written while any entry is refused; the other, valid fields must not reach
        // the profile either.
        EXPECT_TRUE(profile.Empty());

        dlg->SetDlgItemText(c.id, c.accepted);
        Click(IDOK);
        EXPECT_EQ(dlg->result(), IDOK) << c.accepted;
        EXPECT_FALSE(dlg->isVisible());
        // The accepted OK has stored VlanEnable as 1. Without a fresh profile the next dialog
        // would open with the box checked, the click above would switch it off, and the check for
        // an empty profile would fail.
        profile = MemoryProfile();
    }
}

// The wrong entries are made in the order VLAN id, jitter size, audio frames, but reported in the
// reverse order, so it is the dialog's own order that counts and not that of typing. Each round
// corrects only the entry just reported, which lets the next one surface.
TEST_F(PhoneSettingsDlgTest, TheFirstRefusedEntryOfTheExchangeIsTheOneReported) {
    Open();
    dlg->Item<QCheckBox>(IDC_VLAN_SUPPORT)->click();
    dlg->SetDlgItemText(IDC_VLAN_ID, "4096");
    dlg->SetDlgItemText(IDC_JITTER_SIZE, "34");
    dlg->SetDlgItemText(IDC_AUDIO_FRAMES, "9");
    for (auto [id, message, fixed] :
         {std::tuple{IDC_AUDIO_FRAMES, "Audio frames: please enter an integer between 0 and 8.",
                     "8"},
          std::tuple{IDC_JITTER_SIZE, "Jitter size: please enter an integer between 0 and 33.",
                     "33"},
          std::tuple{IDC_VLAN_ID, "Vlan id: please enter an integer between 0 and 4095.",
                     "4095"}}) {
        Click(IDOK);
        ASSERT_FALSE(prompt.Messages().empty());
        EXPECT_EQ(prompt.Messages().back().text, message);
        EXPECT_EQ(dlg->focusWidget(), dlg->GetDlgItem(id));
        dlg->SetDlgItemText(id, fixed);
    }
    Click(IDOK);
    EXPECT_EQ(dlg->result(), IDOK);
}

// Compares the key table with the dialog template in both directions: each row with a control must
// point at a template control of the right kind, and no value control may be left without a row.
TEST_F(PhoneSettingsDlgTest, TheKeyTableHoldsEachFieldOfTheTemplateOnceAsItsKind) {
    // The control kind each way of exchanging a key needs.
    const std::map<SettingFieldKind, ControlKind> controlKinds = {
        {SettingFieldKind::Text, ControlKind::Edit},
        {SettingFieldKind::Number, ControlKind::Edit},
        {SettingFieldKind::Check, ControlKind::CheckBox},
        {SettingFieldKind::Slider, ControlKind::Slider},
        {SettingFieldKind::Choice, ControlKind::DropDownList},
        {SettingFieldKind::List, ControlKind::DropDownList},
        {SettingFieldKind::Address, ControlKind::IpAddress},
    };
    std::map<int, ControlKind> fields; // the template's controls that hold a value
    for (const ControlTemplate& control : kPhoneSettingsDialogTemplate.controls) {
        // Static texts and push buttons hold no value to store, so they need no key.
        if (control.id != IDC_STATIC && control.kind != ControlKind::PushButton &&
            control.kind != ControlKind::DefPushButton)
            fields[control.id] = control.kind;
    }
    std::set<std::string_view> keys;
    std::set<int> ids;
    for (const SettingField& field : PhoneSettingFields()) {
        // insert() reports false for a key already seen, which would mean two rows competing for
        // one profile entry.
        EXPECT_TRUE(keys.insert(field.key).second) << field.key;
        // A Kept key has no control on the dialog, marked by id 0, so it skips the control checks
        // but still counts towards the keys.
        if (field.kind == SettingFieldKind::Kept) {
            EXPECT_EQ(field.id, 0) << field.key;
            continue;
        }
        EXPECT_TRUE(ids.insert(field.id).second) << field.key;
        // Must come before fields[field.id] below: indexing with an unknown id would insert an
        // entry and falsify the final size comparison. A new field kind also needs its entry in
        // controlKinds, since at() throws without one.
        ASSERT_TRUE(fields.contains(field.id)) << field.key;
        EXPECT_EQ(fields[field.id], controlKinds.at(field.kind)) << field.key;
    }
    EXPECT_EQ(keys.size(), size_t(kAllKeys));
    EXPECT_EQ(ids.size(), fields.size()); // every field of the template has its key
}

TEST_F(PhoneSettingsDlgTest, TextsAreLimitedToTheirFieldLengths) {
    struct Case {
        int id;
        int maxChars;
        const char* key;
    } cases[] = {
        {kMacEdits[0], 4, "Mac1"},      {kMacEdits[5], 4, "Mac6"},
        {IDC_PASSWORD, 16, "Password"}, {IDC_PPP_ID, 40, "PPPoEID"},
        {IDC_PPP_PIN, 24, "PPPoEPin"},  {IDC_UPGRADE_ADDR, 32, "UpgradeAddr"},
    };
    Open();
    for (const Case& c : cases) {
        // One character more than allowed, so the edit must drop exactly one: 17 sevens become 16
        // in the password.
        dlg->SetDlgItemText(c.id, QString(c.maxChars + 1, u'7'));
        EXPECT_EQ(Text(c.id).size(), c.maxChars) << c.key;
    }
    // The PPP fields are disabled under the default "static" type, yet their texts are written
    // too, so the stored lengths can be checked without changing the type.
    Click(IDOK);
    ASSERT_EQ(dlg->result(), IDOK);
    for (const Case& c : cases)
        EXPECT_EQ(Key(c.key), std::string(c.maxChars, '7')) << c.key;
}

// The lists follow the caption on the phone book button. A caption that is neither the English nor
// the Chinese one leaves the language-dependent lists empty, and itemText() then gives an empty
// string.
TEST_F(PhoneSettingsDlgTest, ThePhoneBookButtonTextChoosesTheLanguageOfTheLists) {
    struct Case {
        const char* buttonText;
        int entries; // of the time zone list
        const char* ipType0;
        const char* zone20;
    } cases[] = {
        {"Phone Book", 76, "static", "(GMT-03:00)Brasilia"},
        {"电话薄", 76, "静态ip", "(GMT-03:00)巴西利亚"},
        {"Telefonbuch", 0, "", ""},
    };
    for (const Case& c : cases) {
        Open([&](CPhoneSettingsDlg& d) { d.SetDlgItemText(IDC_PHONE_BOOK, c.buttonText); });
        EXPECT_EQ(Combo(IDC_TIME_ZONE)->count(), c.entries) << c.buttonText;
        EXPECT_EQ(Combo(IDC_IP_TYPE)->itemText(0), c.ipType0);
        EXPECT_EQ(Combo(IDC_TIME_ZONE)->itemText(20), c.zone20);
        EXPECT_EQ(Combo(IDC_UPGRADE_TYPE)->count(), c.entries ? 6 : 0);
        EXPECT_EQ(Combo(kCodecLists[0])->count(), 7); // the codec list is the same in both
    }
}

// A list without entries has the current index -1, and that is what OK stores. The address fields
// treat -1 as they treat type 3: addresses and DNS off, PPP on.
TEST_F(PhoneSettingsDlgTest, WithoutListsOkWritesMinusOneAndTheIpFieldsFollowNoSelection) {
    Open([](CPhoneSettingsDlg& d) { d.SetDlgItemText(IDC_PHONE_BOOK, "Telefonbuch"); });
    EXPECT_FALSE(dlg->GetDlgItem(IDC_LOCAL_IP)->isEnabled());
    EXPECT_FALSE(dlg->GetDlgItem(IDC_DNS_IP)->isEnabled());
    EXPECT_TRUE(dlg->GetDlgItem(IDC_PPP_ID)->isEnabled());
    Click(IDOK);
    ASSERT_EQ(dlg->result(), IDOK);
    for (const char* key : {"IPType", "UpgradeType", "TimeZone"})
        EXPECT_EQ(Key(key), "-1") << key;
    // The codec lists do not depend on the language, so they are filled and keep their default
    // index.
    EXPECT_EQ(Key("Codec1"), "5");
}

TEST_F(PhoneSettingsDlgTest, PhoneBookEditsACopyThatOnlySaveBackCopiesIntoTheImage) {
    SettingsArea image{};
    // Fills the image with letters, never zero, so a byte cleared by the phone book cannot be
    // mistaken for an untouched one.
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<uint8_t>('a' + i % 26);
    struct Case {
        int button;
        bool cleared;
    } cases[] = {{IDOK, true}, {IDCANCEL, false}};
    for (const Case& c : cases) {
        // Restores the full pattern for each case, because the OK case leaves the phone book area
        // cleared.
        settings.m_image = image;
        Open();
        const QString caption = CaptionOfModal(
            [&] { Click(IDC_PHONE_BOOK); },
            [&](CDialog& book) {
                book.Item<QPushButton>(1250)->click(); // Clear All
                EXPECT_EQ(settings.m_image, image);    // nothing reaches the image before the end
                book.Item<QPushButton>(c.button)->click();
            });
        EXPECT_EQ(caption, "Phone Book");
        for (size_t i = 0; i < image.size(); ++i) {
            // The phone book takes up bytes 512 to 3711 of the image. After OK these 3200 bytes
            // are zero and the rest is unchanged; after Cancel the whole image is unchanged.
            const bool inPhoneBook = i >= 512 && i < 3712;
            ASSERT_EQ(settings.m_image[i], c.cleared && inPhoneBook ? 0 : image[i]) << i;
        }
    }
    EXPECT_TRUE(profile.Empty());
}

// What the user types into "local ip" (192.168.1.100), entering it by Tab, and what OK
// stores; Tab leaves for "subnet mask" (255.255.255.0).
TEST_F(PhoneSettingsDlgTest, TypedAddressesAreStoredAsTyped) {
    // Each row starts from the default addresses. In "1..2" the 1 replaces 192, the first dot
    // moves on, the second is swallowed and 2 replaces 168, giving 1.2.1.100. In "2561.2.3" the
    // 256 becomes 255, and the following 1 passes into the second field. In "{Home}{Del}3" the 192
    // shrinks to 92, then 3 in front makes 392, which becomes 255. Rows with two strings expect
    // the subnet mask to stay at its default.
    const struct {
        const char* keys;
        const char* localIp;
        const char* subnetMask = "255.255.255.0";
    } cases[] = {
        // over the selected fields; "." right after a move is swallowed
        {"127.0.0.2", "127.0.0.2"},
        {"255.255.255.0", "255.255.255.0"},
        {"192.168.1.100", "192.168.1.100"},
        {"255.7", "255.7.1.100"},
        {"10.1.2.3", "10.1.2.3"},
        {"1..2", "1.2.1.100"},
        // Backspace clears the selection; at a field's start it goes back a field
        {"{BS}10.0.0.1", "10.0.0.1"},
        {"{BS}..7", "7.168.1.100"},
        {"{End}{BS}{BS}{BS}{BS}8", "8.168.1.100"},
        {"{End}{Right}{End}{Right}{End}{Right}{End}{BS}{BS}{BS}{BS}{BS}7", "192.168.7.0"},
        // arrows cross into the next and previous field, Home and End stay in theirs
        {"{End}{Right}{Left}{BS}5", "195.168.1.100"},
        {"{End}{Right}{Del}{Del}{Del}9", "192.9.1.100"},
        {"{Home}{Del}{Del}{End}4", "24.168.1.100"},
        {"{Home}1.2", "192.168.1.100"}, // no room at the start, and no "." before digits
        {"{Home}{End}.2", "192.2.1.100"},
        // digits typed over a selection
        {"{End}{S-Left}{S-Left}05", "105.168.1.100"},
        {"{End}{S-Left}3.0", "193.0.1.100"},
        // a full field passes the next digit on
        {"{End}12.3", "192.12.3.100"},
        // above 255 a field becomes 255 and keeps the caret at its end
        {"300.1.2.3", "255.1.2.3"},
        {"2561.2.3", "255.1.2.3"},
        {"1.2.3.999", "1.2.3.255"},
        {"{Home}{Del}3", "255.168.1.100"},
        // Tab and Shift+Tab leave the control; coming back selects the first field
        {"10{Tab}255.255.0.0", "10.168.1.100", "255.255.0.0"},
        {"1.2.{Tab}0.0.0.0", "1.2.1.100", "0.0.0.0"},
        {"{Tab}{S-Tab}7", "7.168.1.100"},
        {"1.2.{S-Tab}{Tab}9", "9.2.1.100"},
        // a pasted dotted address fills every field; other text is no address
        {"{Paste:10.0.0.138}", "10.0.0.138"},
        {"{Paste: 172.16.5.4 }", "172.16.5.4"},
        {"{Paste:12}", "12.168.1.100"},
        {"{Paste:1.2.3.400}", "192.168.1.100"},
        {"{Paste:abc}", "192.168.1.100"},
    };
    for (const auto& c : cases) {
        // Clears the addresses stored by the previous row before Open() reads them, so typing
        // starts from the defaults again.
        profile = MemoryProfile();
        Open();
        // Qt gives keyboard focus only within an active window, so this has to precede setFocus()
        // and the typing.
        ShowActive(*dlg);
        dlg->GetDlgItem(IDC_LOCAL_IP)->setFocus(Qt::TabFocusReason); // as Tab into it does
        TypeKeys(*dlg, c.keys);
        Click(IDOK);
        EXPECT_EQ(DottedAddress(profile.GetProfileInt(kSection, "LocalIP", 0)), c.localIp)
            << c.keys;
        // Checked for each row, so keys that spill over into the next control are noticed even
        // where the row is about "local ip" alone.
        EXPECT_EQ(DottedAddress(profile.GetProfileInt(kSection, "SubnetMask", 0)), c.subnetMask)
            << c.keys;
    }
}
