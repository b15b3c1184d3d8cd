// The protocol settings dialogs on Qt's offscreen platform: the keys each one reads and
// writes, its lists and their language, its checks, its password fields, and the entry
// point that picks the dialog of a protocol type.
#include "gui/tests/DialogTestSupport.h"
#include "settings/protocols/tests/ProtocolDialogKinds.h"

#include "gui/DialogRegistry.h"
#include "gui/PhoneText.h"
#include "platform/Trace.h"
#include "settings/SettingsImage.h"
#include "settings/protocols/ProtocolDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace protocol_ids;

using KeyValues = std::map<std::string, std::string>;

// Opens a dialog over a profile in memory and a scripted prompt. It is created without a modal
// loop, so a test can fill fields, press buttons and read the keys in plain sequence.
struct OpenDialog {
    // stored: the keys in the profile at opening; okText: a text for the OK button.
    explicit OpenDialog(int protocolType, const KeyValues& stored = {},
                        const QString& okText = {}) {
        // The keys must be in place before Create(), because the dialog reads them once, at
        // opening.
        for (const auto& [key, value] : stored)
            profile.WriteProfileString(kPhoneSettingsSection, key, value);
        dlg = DialogKind(protocolType).make(profile, prompt);
        // The default argument is a null string and leaves the template's own text. A given text
        // must be set before Create(), since the language of the lists is chosen from it while the
        // dialog opens.
        if (!okText.isNull())
            dlg->SetDlgItemText(IDOK, okText);
        dlg->Create();
    }
    // Clicks the real button, so the test goes through the same signal as a user's click.
    void Press(int button) { dlg->Item<QPushButton>(button)->click(); }
    bool Closed() const { return !dlg->isVisible(); }

    // The control that a label with this text stands at the left of.
    QWidget* Field(const QString& label) const {
        // Relies on the order of the controls: a field comes directly after its label. The first
        // label with the text wins, so label texts have to be unique within a dialog.
        const std::vector<QWidget*>& controls = dlg->Controls();
        // Stops one short of the end because the body reads controls[i + 1]; written as a sum, the
        // condition also holds for an empty list, where size() - 1 would wrap around.
        for (size_t i = 0; i + 1 < controls.size(); ++i) {
            auto* text = qobject_cast<QLabel*>(controls[i]);
            if (text == nullptr || text->text() != label)
                continue;
            QWidget* field = controls[i + 1];
            // The next control must also look like the labelled one: the label ends left of it,
            // and the two overlap vertically, so they stand on the same row. A failure is
            // recorded, but the field is still returned.
            EXPECT_LT(text->geometry().right(), field->geometry().left()) << label.toStdString();
            EXPECT_TRUE(text->geometry().top() < field->geometry().bottom() &&
                        field->geometry().top() < text->geometry().bottom())
                << label.toStdString();
            return field;
        }
        ADD_FAILURE() << "no label " << label.toStdString();
        return nullptr;
    }
    // Null when the labelled control is not a line edit, or when there is no such label; the
    // latter has then already failed the test.
    QLineEdit* Edit(const QString& label) const { return qobject_cast<QLineEdit*>(Field(label)); }
    // Null when this dialog has no such list.
    QComboBox* List(int id) const {
        return dlg->HasDlgItem(id) ? dlg->Item<QComboBox>(id) : nullptr;
    }

    // A key that is not in the profile reads as "<missing>", which tells it apart from a key
    // stored with an empty value.
    std::string Key(const char* key) const {
        return ProfileValue(profile, kPhoneSettingsSection, key);
    }

    // The profile and the prompt are declared before the dialog, so they are destroyed after it;
    // the dialog holds references to them.
    MemoryProfile profile;
    ScriptedPrompt prompt;
    std::unique_ptr<CProtocolSettingsDlg> dlg;
};

// The entries of a list, in order.
std::vector<std::string> Entries(const QComboBox* combo) {
    std::vector<std::string> entries;
    for (int i = 0; i < combo->count(); ++i)
        entries.push_back(combo->itemText(i).toStdString());
    return entries;
}

// The position in the list is the number stored in "Output": 0 is "disable" and 4 is "no check".
const char* const kDebugEnglish[] = {"disable", "output", "output all", "remote debug", "no check"};
const char* const kDebugChinese[] = {"不输出", "输出信息", "输出所有数据", "远程调试",
                                     "不检查程序型号"};

} // namespace

// Presses OK on untouched dialogs, which fixes both the set of keys each dialog owns and the
// default of each key. A new field in a dialog has to be added to these tables.
TEST(ProtocolDialogTest, OkOnAFreshProfileWritesExactlyTheDialogsKeysWithTheirDefaults) {
    // The keys that all seven dialogs write. "ServiceDns" is written even though it is empty, so
    // it counts as a key.
    const KeyValues common = {{"RegisterTTL", "60"},
                              {"SuperPassword", "50719352"},
                              {"Output", "0"},
                              {"DTMFType", "0"},
                              {"ServiceDns", ""}};
    // The further keys of each protocol. None of them repeats a common key; insert() below would
    // keep the common value and drop the other.
    const std::map<int, KeyValues> own = {
        {kProtocolH323,
         {{"UseService", "0"},
          {"ServiceType", "0"},
          {"NatTraversal", "0"},
          {"NatAddr", ""},
          {"NatTTL", "240"},
          {"PhoneNumber", "100"},
          {"Account", ""},
          {"Pin", ""},
          {"RasPort", "1720"},
          {"Q931Port", "1720"},
          {"H245Port", "1722"},
          {"RtpPort", "1722"},
          {"Tos", "0"},
          {"LocalAlias", "1"}}},
        {kProtocolSip,
         {{"UseService", "0"},
          {"ServiceType", "0"},
          {"ServiceID", ""},
          {"NatTraversal", "0"},
          {"NatAddr", ""},
          {"NatTTL", "240"},
          {"PhoneNumber", "100"},
          {"Account", ""},
          {"Pin", ""},
          {"RasPort", "1720"},
          {"RtpPort", "1722"},
          {"Tos", "0"},
          {"UseFaststart", "0"},
          {"DtmfPayloadType", "0"},
          {"SipPrack", "0"}}},
        {kProtocolMgcp,
         {{"ServiceType", "0"},
          {"NatTraversal", "0"},
          {"NatAddr", ""},
          {"NatTTL", "240"},
          {"PhoneNumber", "100"},
          {"Account", ""},
          {"Pin", ""},
          {"RasPort", "1720"},
          {"RtpPort", "1722"},
          {"Tos", "0"},
          {"LocalAlias", "1"},
          {"DtmfPayloadType", "0"}}},
        {kProtocolNet2Phone,
         {{"ServiceID", ""},
          {"Account", ""},
          {"Pin", ""},
          {"RasPort", "1720"},
          {"RtpPort", "1722"}}},
        {kProtocolIax2,
         {{"UseService", "0"},
          {"PhoneNumber", "100"},
          {"Account", ""},
          {"Pin", ""},
          {"RasPort", "1720"},
          {"Tos", "0"},
          {"RemoteDialplan", "0"}}},
        {kProtocolWp, {{"PhoneNumber", "100"}, {"Account", ""}, {"Pin", ""}, {"RtpPort", "1722"}}},
        {kProtocolEpn,
         {{"PhoneNumber", "100"}, {"Account", ""}, {"Pin", ""}, {"RtpPort", "1722"}, {"Tos", "0"}}},
    };
    for (const auto& [protocol, keys] : own) {
        SCOPED_TRACE(DialogKind(protocol).name);
        KeyValues expected = common;
        expected.insert(keys.begin(), keys.end());
        OpenDialog open(protocol);
        EXPECT_EQ(open.dlg->windowTitle(), DialogKind(protocol).caption);
        EXPECT_EQ(open.Edit("register ttl")->text(), "60");
        open.Press(IDOK);
        EXPECT_TRUE(open.Closed());
        EXPECT_EQ(open.dlg->result(), IDOK);
        // The size shows that no extra key was written, and the loop that no expected one is
        // missing or different. For SIP that is 5 common and 15 own keys, 20 in all; for WP 5 and
        // 4, so 9.
        EXPECT_EQ(open.profile.Size(), expected.size());
        for (const auto& [key, value] : expected)
            EXPECT_EQ(open.Key(key.c_str()), value) << key;
    }
}

// The default of 60 lives in the dialog, not in the settings block: as long as the key is missing
// from the profile, the block carries 0.
TEST(ProtocolDialogTest, BuiltBlockCarriesRegisterTtlZeroUntilADialogWroteItsSixty) {
    // Opening alone writes no key, so the first block below is built from an empty profile
    // although the edit already shows 60.
    OpenDialog open(kProtocolWp);
    CSettingsImage settings;
    SettingsArea block{};
    settings.BuildSettingsBlock(block, open.profile);
    EXPECT_EQ(block[246], 0);
    EXPECT_EQ(block[247], 0);
    open.Press(IDOK);
    settings.BuildSettingsBlock(block, open.profile);
    // The value takes two bytes, high byte first: 60 is 0x003C, so byte 246 stays 0 and byte 247
    // becomes 60.
    EXPECT_EQ(block[246], 0);
    EXPECT_EQ(block[247], 60);
}

// Each stored SIP value differs from its default, so a key that was not read, or was replaced by
// its default at OK, would show. The three foreign keys check that OK leaves alone what the dialog
// does not edit.
TEST(ProtocolDialogTest, OpeningShowsTheKeysAndOkKeepsThemAndTheOtherProtocolsKeys) {
    const KeyValues stored = {{"UseService", "1"},
                              {"RegisterTTL", "3600"},
                              {"ServiceType", "19"},
                              {"ServiceDns", "proxy.example"},
                              {"ServiceID", "example.org"},
                              {"NatTraversal", "2"},
                              {"NatAddr", "stun.example"},
                              {"NatTTL", "30"},
                              {"PhoneNumber", "2001"},
                              {"Account", "alice"},
                              {"Pin", "s3cret"},
                              {"RasPort", "5060"},
                              {"RtpPort", "10000"},
                              {"Tos", "184"},
                              {"UseFaststart", "1"},
                              {"DTMFType", "2"},
                              {"DtmfPayloadType", "101"},
                              {"SipPrack", "1"},
                              {"SuperPassword", "admin"},
                              {"Output", "4"},
                              // Keys of other protocols.
                              {"H245Port", "4000"},
                              {"LocalAlias", "5"},
                              {"RemoteDialplan", "1"}};
    OpenDialog open(kProtocolSip, stored);
    EXPECT_EQ(open.Edit("register ttl")->text(), "3600");
    EXPECT_EQ(open.Edit("domain")->text(), "example.org");
    EXPECT_EQ(open.Edit("pin")->text(), "s3cret");
    // Lists are stored as a zero-based index. 19 is the last of SIP's 20 service types, so this is
    // also the upper end of the range.
    EXPECT_EQ(open.List(IDC_SERVICE_TYPE)->currentIndex(), 19);
    // Index 2, the third and last entry of SIP's list.
    EXPECT_EQ(open.List(IDC_NAT_TRAVERSAL)->currentText(), "stun");
    EXPECT_EQ(open.List(IDC_DTMF)->currentText(), "sip info");
    EXPECT_EQ(open.List(IDC_DEBUG)->currentText(), "no check");
    EXPECT_TRUE(qobject_cast<QCheckBox*>(open.Field("use service"))->isChecked());
    EXPECT_TRUE(qobject_cast<QCheckBox*>(open.Field("prack"))->isChecked());
    open.Press(IDOK);
    EXPECT_EQ(open.dlg->result(), IDOK);
    // 20 SIP keys and 3 foreign ones: still 23 after OK, so nothing was added or removed.
    EXPECT_EQ(open.profile.Size(), stored.size());
    for (const auto& [key, value] : stored)
        EXPECT_EQ(open.Key(key.c_str()), value) << key;
}

// Two fields are changed first, so that there is something that could be written. The profile
// starts empty and must still be empty after "Back".
TEST(ProtocolDialogTest, BackWritesNothing) {
    for (const ProtocolDialogKind& kind : kProtocolDialogKinds) {
        SCOPED_TRACE(kind.name);
        OpenDialog open(kind.protocolType);
        open.Edit("register ttl")->setText("99");
        open.Edit("super password")->setText("changed");
        open.Press(IDCANCEL);
        EXPECT_TRUE(open.Closed());
        EXPECT_EQ(open.dlg->result(), IDCANCEL);
        EXPECT_TRUE(open.profile.Empty());
    }
}

TEST(ProtocolDialogTest, ChecksRefuseOutOfRangeAndTooLongEntriesAndKeepTheDialogOpen) {
    const std::string long17(17, '7'), long16(16, '6'), long33(33, 'a'), long32(32, 'b');
    struct Case {
        int protocol;
        const char* label;
        std::string entry;
        const char* key;
        const char* refusal; // null: accepted
    } cases[] = {
        {kProtocolSip, "tos", "255", "Tos", "Tos: please enter an integer between 0 and 254."},
        {kProtocolH323, "tos", "255", "Tos", "Tos: please enter an integer between 0 and 254."},
        {kProtocolEpn, "tos", "254", "Tos", nullptr},
        {kProtocolSip, "dtmf payload", "255", "DtmfPayloadType", nullptr},
        {kProtocolMgcp, "dtmf payload", "256", "DtmfPayloadType",
         "Dtmf payload: please enter an integer between 0 and 255."},
        {kProtocolSip, "register ttl", "65535", "RegisterTTL", nullptr},
        {kProtocolNet2Phone, "register ttl", "65536", "RegisterTTL",
         "Register ttl: please enter an integer between 0 and 65535."},
        {kProtocolH323, "q931 port", "-1", "Q931Port",
         "Q931 port: please enter an integer between 0 and 65535."},
        {kProtocolIax2, "local port", "50x", "RasPort", "Please enter an integer."},
        {kProtocolSip, "nat ttl", "", "NatTTL", "Please enter an integer."},
        {kProtocolSip, "phone number", long17, "PhoneNumber",
         "Please enter no more than 16 characters."},
        {kProtocolWp, "phone number", long16, "PhoneNumber", nullptr},
        {kProtocolSip, "sip proxy", long33, "ServiceDns",
         "Please enter no more than 32 characters."},
        {kProtocolMgcp, "endpoint id", long32, "Account", nullptr},
        {kProtocolH323, "super password", long17, "SuperPassword",
         "Please enter no more than 16 characters."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(DialogKind(c.protocol).name) + " " + c.label + " " + c.entry);
        OpenDialog open(c.protocol);
        QLineEdit* edit = open.Edit(c.label);
        ASSERT_NE(edit, nullptr);
        // The edit stops typing at the length limit; the check must still hold for an
        // entry that got past it.
        edit->setMaxLength(100);
        edit->setText(QString::fromStdString(c.entry));
        open.Press(IDOK);
        if (c.refusal == nullptr) {
            EXPECT_TRUE(open.Closed());
            EXPECT_TRUE(open.prompt.Messages().empty());
            EXPECT_EQ(open.Key(c.key), c.entry);
            continue;
        }
        EXPECT_FALSE(open.Closed());
        ASSERT_EQ(open.prompt.Messages().size(), 1u);
        EXPECT_EQ(open.prompt.Messages()[0].text, c.refusal);
        EXPECT_TRUE(open.profile.Empty());
    }
}

// The limit of 16 applies to the encoded bytes, not to the characters in the edit, so the same
// number of characters may or may not fit, depending on the code page.
TEST(ProtocolDialogTest, LengthsCountBytesOfThePhonesCodePage) {
    // The code page is shared by the whole process, so it is remembered here and put back at the
    // end; otherwise later tests would run with GBK.
    std::string previous = PhoneCodePage();
    ASSERT_TRUE(SetPhoneCodePage("GBK"));
    // Eight Chinese characters fill the 16 bytes of the phone number; nine do not fit.
    for (int characters : {8, 9}) {
        OpenDialog open(kProtocolIax2);
        // This character takes two bytes in GBK: eight make 16 bytes and fit, nine make 18 and are
        // refused. Counted as characters, both would pass.
        open.Edit("phone number")->setText(QString(characters, QChar(0x7535)));
        open.Press(IDOK);
        EXPECT_EQ(open.Closed(), characters == 8) << characters;
        if (characters == 8) {
            // The key holds the GBK bytes. In UTF-8 the same eight characters would take 24.
            EXPECT_EQ(open.Key("PhoneNumber").size(), 16u);
        }
    }
    SetPhoneCodePage(previous);
}

// Guards the unusual mapping of the MGCP labels. SIP also has a label "domain", but there it
// stands for "ServiceID".
TEST(ProtocolDialogTest, MgcpDomainIsThePinAndEndpointIdTheAccount) {
    OpenDialog open(kProtocolMgcp);
    open.Edit("domain")->setText("ca.example.net");
    open.Edit("endpoint id")->setText("aaln/1");
    open.Press(IDOK);
    EXPECT_EQ(open.Key("Pin"), "ca.example.net");
    EXPECT_EQ(open.Key("Account"), "aaln/1");
    // The MGCP dialog must not create this key, even though its "domain" was filled in.
    EXPECT_EQ(open.Key("ServiceID"), "<missing>");
}

// Starts from both states and clicks the box once, so reading and writing are each tested for
// checked and unchecked: a stored "0" becomes "1" and a stored "1" becomes "0".
TEST(ProtocolDialogTest, SipOutboundProxyShowsAndWritesUseFaststart) {
    for (bool stored : {false, true}) {
        OpenDialog open(kProtocolSip, {{"UseFaststart", stored ? "1" : "0"}});
        auto* box = qobject_cast<QCheckBox*>(open.Field("outbound proxy"));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->isChecked(), stored);
        box->click();
        open.Press(IDOK);
        EXPECT_EQ(open.Key("UseFaststart"), stored ? "0" : "1");
        // The other SIP check box keeps its default, which shows that the click did not reach the
        // wrong key.
        EXPECT_EQ(open.Key("SipPrack"), "0");
    }
}

// An entry's position is what gets stored, so changing the size or order of a list would change
// the meaning of keys already saved. The lists depend on the protocol even where they share a
// control id.
TEST(ProtocolDialogTest, ListsHaveTheirSizesAndFixedEntries) {
    struct Case {
        int protocol;
        int id;
        int size;
        std::vector<std::string> first; // the entries at the start of the list
    } cases[] = {
        {kProtocolH323, IDC_DTMF, 3, {"inband audio", "h245 string", "q931 keypad"}},
        {kProtocolSip, IDC_DTMF, 3, {"inband audio", "rfc2833", "sip info"}},
        {kProtocolMgcp, IDC_DTMF, 2, {"inband audio", "rfc2833"}},
        {kProtocolNet2Phone, IDC_DTMF, 3, {"inband audio", "button", "encrpted button"}},
        {kProtocolIax2, IDC_DTMF, 2, {"inband audio", "outband signal"}},
        {kProtocolWp, IDC_DTMF, 2, {"inband audio", "outband signal"}},
        {kProtocolEpn, IDC_DTMF, 2, {"inband audio", "outband signal"}},
        {kProtocolH323, IDC_SERVICE_TYPE, 22, {"common"}},
        {kProtocolSip, IDC_SERVICE_TYPE, 20, {"common"}},
        {kProtocolMgcp, IDC_SERVICE_TYPE, 8, {"common"}},
        {kProtocolH323, IDC_NAT_TRAVERSAL, 6, {"disable", "enable"}},
        {kProtocolSip, IDC_NAT_TRAVERSAL, 3, {"disable", "enable", "stun"}},
        {kProtocolMgcp, IDC_NAT_TRAVERSAL, 2, {"disable", "enable"}},
        {kProtocolH323,
         IDC_LOCAL_TYPE,
         6,
         {"phonenumber", "account", "auto", "md5 account", "cat account", "sha1"}},
        {kProtocolMgcp, IDC_LOCAL_TYPE, 2, {"normal"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(DialogKind(c.protocol).name) + " list " + std::to_string(c.id));
        OpenDialog open(c.protocol);
        std::vector<std::string> entries = Entries(open.List(c.id));
        // Has to stop the test on a mismatch: std::equal below takes no end for the second list
        // and would read past it if that list were too short.
        ASSERT_EQ(entries.size(), static_cast<size_t>(c.size));
        // Compares only the entries named in the case. For H.323's service types that is the first
        // of 22.
        EXPECT_TRUE(std::equal(c.first.begin(), c.first.end(), entries.begin()));
        // A set drops duplicates, so equal sizes mean that no entry appears twice.
        EXPECT_EQ(std::set<std::string>(entries.begin(), entries.end()).size(), entries.size());
    }
    for (const ProtocolDialogKind& kind : kProtocolDialogKinds) {
        OpenDialog open(kind.protocolType);
        // The debug list is the same in all seven dialogs, and the template's own OK text selects
        // the English one.
        EXPECT_EQ(Entries(open.List(IDC_DEBUG)),
                  std::vector<std::string>(std::begin(kDebugEnglish), std::end(kDebugEnglish)))
            << kind.name;
        // Only the lists of its protocol: no local type list outside H.323 and MGCP.
        bool hasLocalType =
            kind.protocolType == kProtocolH323 || kind.protocolType == kProtocolMgcp;
        EXPECT_EQ(open.List(IDC_LOCAL_TYPE) != nullptr, hasLocalType) << kind.name;
    }
}

// Only the text of the OK button is changed here, with no translation installed, so the lists
// follow that button and not the language of the application.
TEST(ProtocolDialogTest, ChineseOkButtonFillsTheListsInChinese) {
    struct Case {
        int protocol;
        int id;
        std::vector<std::string> entries;
    } cases[] = {
        {kProtocolSip, IDC_NAT_TRAVERSAL, {"不使用", "使用", "stun"}},
        {kProtocolMgcp, IDC_NAT_TRAVERSAL, {"不使用", "使用"}},
        {kProtocolH323,
         IDC_LOCAL_TYPE,
         {"电话号码", "帐号", "auto", "md5 帐号", "cat 帐号", "sha1"}},
        {kProtocolEpn, IDC_DEBUG, {std::begin(kDebugChinese), std::end(kDebugChinese)}},
        // The same in both languages.
        {kProtocolMgcp, IDC_DTMF, {"inband audio", "rfc2833"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(DialogKind(c.protocol).name);
        // The text has two blanks between the characters, and they count: the comparison is exact.
        OpenDialog open(c.protocol, {}, QStringLiteral("确  定"));
        EXPECT_EQ(Entries(open.List(c.id)), c.entries);
    }
    // H.323's NAT list is checked apart from the table because only its first two entries are
    // compared, together with its size.
    OpenDialog h323(kProtocolH323, {}, QStringLiteral("确  定"));
    std::vector<std::string> nat = Entries(h323.List(IDC_NAT_TRAVERSAL));
    ASSERT_EQ(nat.size(), 6u);
    EXPECT_EQ(nat[0], "不使用");
    EXPECT_EQ(nat[1], "使用");
    // As many service types as in English, so a stored index stays within the list when the
    // language changes.
    EXPECT_EQ(Entries(h323.List(IDC_SERVICE_TYPE)).size(), 22u);
}

// With an OK text that is neither language, the lists that exist in two languages stay empty,
// while those with a single set of entries are filled as usual and keep their stored choice.
TEST(ProtocolDialogTest, UnknownOkTextLeavesTheLanguageListsEmptyAndWritesMinusOne) {
    for (const ProtocolDialogKind& kind : kProtocolDialogKinds) {
        SCOPED_TRACE(kind.name);
        // One blank between the characters is not the Chinese text either.
        OpenDialog open(kind.protocolType,
                        {{"Output", "2"},
                         {"NatTraversal", "1"},
                         {"LocalAlias", "1"},
                         {"DTMFType", "1"},
                         {"ServiceType", "3"}},
                        QStringLiteral("确 定"));
        // Not every dialog has all three lists; List() gives null for a missing one, and it is
        // skipped.
        for (int id : {IDC_NAT_TRAVERSAL, IDC_LOCAL_TYPE, IDC_DEBUG}) {
            if (QComboBox* list = open.List(id)) {
                EXPECT_EQ(list->count(), 0) << id;
            }
        }
        EXPECT_GE(open.List(IDC_DTMF)->count(), 2);
        if (QComboBox* serviceType = open.List(IDC_SERVICE_TYPE)) {
            // The stored 3 is selected as usual, because this list does not depend on the
            // language.
            EXPECT_EQ(serviceType->currentIndex(), 3);
        }
        open.Press(IDOK);
        // An empty QComboBox has the current index -1, and OK writes that index as it stands, so
        // it replaces the stored 2.
        EXPECT_EQ(open.Key("Output"), "-1");
        // Unchanged, in contrast to the empty lists, because this one had entries to select from.
        EXPECT_EQ(open.Key("DTMFType"), "1");
        if (open.List(IDC_NAT_TRAVERSAL) != nullptr) {
            EXPECT_EQ(open.Key("NatTraversal"), "-1");
        }
        if (open.List(IDC_LOCAL_TYPE) != nullptr) {
            EXPECT_EQ(open.Key("LocalAlias"), "-1");
        }
    }
}

// Follows the two secrets through opening, revealing, editing and saving. Both test values contain
// the word "secret", so a single search of the trace at the end covers them both.
TEST(ProtocolDialogTest, PasswordsShowBulletsCanBeRevealedAndNeverReachTheTrace) {
    for (const ProtocolDialogKind& kind : kProtocolDialogKinds) {
        SCOPED_TRACE(kind.name);
        // Declared before the dialog so that it also captures what is traced while the keys are
        // read.
        TraceCapture trace;
        OpenDialog open(kind.protocolType, {{"Pin", "pin-secret"}});
        // The field of "Pin" is MGCP's domain, which is no secret.
        std::vector<QLineEdit*> secrets = {open.Edit("super password")};
        if (kind.protocolType == kProtocolMgcp) {
            ASSERT_NE(open.Edit("domain"), nullptr);
            EXPECT_EQ(open.Edit("domain")->echoMode(), QLineEdit::Normal);
            EXPECT_EQ(open.Edit("domain")->text(), "pin-secret");
            // A field shown in clear text has no action to reveal it.
            EXPECT_TRUE(open.Edit("domain")->actions().empty());
        } else {
            secrets.push_back(open.Edit("pin"));
        }
        for (QLineEdit* edit : secrets) {
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
            // Stops here unless there is exactly one action, since the next line takes the first.
            ASSERT_EQ(edit->actions().size(), 1);
            QAction* reveal = edit->actions()[0];
            // The action is a toggle: the first trigger shows the text and the second hides it
            // again.
            reveal->trigger();
            EXPECT_EQ(edit->echoMode(), QLineEdit::Normal);
            reveal->trigger();
            EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
        }
        EXPECT_EQ(open.Edit("register ttl")->echoMode(), QLineEdit::Normal);
        open.Edit("super password")->setText("super-secret");
        open.Press(IDOK);
        // Hiding affects only the display; the key receives the text as entered.
        EXPECT_EQ(open.Key("SuperPassword"), "super-secret");
        // This holds for MGCP too: its "Pin" is visible in the dialog, but its value must stay out
        // of the trace all the same.
        EXPECT_EQ(trace.Text().find("secret"), std::string::npos) << trace.Text();
    }
}

// Checks the layout that Field() depends on, label directly before field, for every field of every
// dialog, and that the labels neither run into other controls nor stand far from their field.
TEST(ProtocolDialogTest, EveryFieldHasARightAlignedLabelAtItsLeft) {
    for (const ProtocolDialogKind& kind : kProtocolDialogKinds) {
        OpenDialog open(kind.protocolType);
        const std::vector<QWidget*>& controls = open.dlg->Controls();
        int fields = 0;
        // Starts at 1 because the label is looked up at i - 1.
        for (size_t i = 1; i < controls.size(); ++i) {
            // The template's controls and the created widgets have the same order, so one index
            // serves both. Controls that edit no key, such as labels and buttons, are skipped.
            if (FindProtocolField(open.dlg->Template().controls[i].id) == nullptr)
                continue;
            ++fields;
            auto* label = qobject_cast<QLabel*>(controls[i - 1]);
            ASSERT_NE(label, nullptr) << kind.name << " control " << i;
            EXPECT_TRUE(label->alignment() & Qt::AlignRight);
            EXPECT_FALSE(label->text().isEmpty());
            // Field() returns the first match, so getting this same control back also proves that
            // the label's text is unique in the dialog.
            EXPECT_EQ(open.Field(label->text()), controls[i]) << kind.name;
            // The label ends within a few pixels of its field and covers no other control.
            EXPECT_LT(controls[i]->geometry().left() - label->geometry().right(),
                      open.dlg->Units().ToPixelsX(6));
            for (QWidget* other : controls) {
                // A group box surrounds the controls it frames, so its rectangle overlaps their
                // labels by design.
                if (other == label || qobject_cast<QGroupBox*>(other) != nullptr)
                    continue;
                EXPECT_FALSE(label->geometry().intersects(other->geometry()))
                    << kind.name << " " << label->text().toStdString();
            }
        }
        // The smallest dialog, WP, edits nine keys. The bound also keeps the loop from passing
        // because it found no fields at all.
        EXPECT_GE(fields, 9) << kind.name;
    }
}

// Goes through the entry point with a real modal loop, unlike the other tests, and expects the
// pressed button as the result.
TEST(ProtocolDialogTest, RunProtocolDialogRunsTheDialogOfTheProtocolType) {
    for (const ProtocolDialogKind& kind : kProtocolDialogKinds) {
        for (int button : {IDOK, IDCANCEL}) {
            MemoryProfile profile;
            ScriptedPrompt prompt;
            QString caption;
            // RunProtocolDialog() returns only after the dialog is closed, so the click is queued
            // beforehand; the timer fires once the modal loop runs. The captured locals are still
            // alive then, as the call is made in the same scope.
            QTimer::singleShot(0, [&] {
                auto* dialog = dynamic_cast<CDialog*>(QApplication::activeModalWidget());
                ASSERT_NE(dialog, nullptr);
                caption = dialog->windowTitle();
                dialog->Item<QPushButton>(button)->click();
            });
            CSettingsImage image;
            EXPECT_EQ(RunProtocolDialog(kind.protocolType, {profile, prompt, nullptr, image}),
                      button);
            EXPECT_EQ(caption, kind.caption);
            // OK writes keys and "Back" none, so the profile is empty exactly after IDCANCEL.
            EXPECT_EQ(profile.Empty(), button == IDCANCEL) << kind.name;
        }
    }
    MemoryProfile profile;
    ScriptedPrompt prompt;
    CSettingsImage image;
    // 7 is the first number after the seven types, and -1 lies below them. An unknown type gives
    // the same result as "Back". No click is queued here, so a dialog that opened would block the
    // test.
    for (int unknown : {7, 0xF0, -1})
        EXPECT_EQ(RunProtocolDialog(unknown, {profile, prompt, nullptr, image}), IDCANCEL);
    EXPECT_TRUE(profile.Empty());
    EXPECT_TRUE(prompt.Messages().empty());
}

TEST(ProtocolDialogTest, RegisteredByResourceNumberWithTheirCaptions) {
    // The numbers do not follow the protocol types: IAX2 comes before Net2Phone here, but after it
    // in kProtocolDialogKinds. A resource number can therefore not be computed from a type.
    const std::map<int, const char*> captions = {
        {145, "H323 Settings"}, {146, "SIP Settings"},       {147, "MGCP Settings"},
        {148, "IAX2 Settings"}, {149, "Net2Phone Settings"}, {150, "WP Settings"},
        {151, "EPN Settings"}};
    CDialogRegistry registry;
    RegisterProtocolDialogs(registry);
    MemoryProfile profile;
    ScriptedPrompt prompt;
    CSettingsImage image;
    // Goes one beyond each end, so 144 and 152 must not be registered.
    for (int id = 144; id <= 152; ++id) {
        const RegisteredDialog* registered = registry.Find(id);
        auto caption = captions.find(id);
        // Registered exactly when a caption is expected; stops the test otherwise, because the
        // caption is dereferenced below.
        ASSERT_EQ(registered != nullptr, caption != captions.end()) << id;
        if (registered) {
            // The dialog is made but never opened, so its caption and template number are there
            // right after construction.
            std::unique_ptr<CDialog> dialog = registered->make({profile, prompt, nullptr, image});
            EXPECT_EQ(dialog->Template().id, id);
            EXPECT_EQ(dialog->windowTitle(), caption->second);
            EXPECT_STREQ(registered->name, caption->second);
        }
    }
    // The loop looks only at 144 to 152; the total shows that nothing was registered under another
    // number.
    EXPECT_EQ(registry.Dialogs().size(), captions.size());
}
