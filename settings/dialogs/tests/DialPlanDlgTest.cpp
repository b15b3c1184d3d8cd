#include "settings/dialogs/DialPlanDlg.h"
#include "gui/tests/DialogTestSupport.h"

#include "platform/Profile.h"
#include "platform/Prompt.h"
#include "res/DialPlanDialogResource.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace dial_plan_ids;

namespace {

const std::string kSection = "PhoneSettings";

class DialPlanDlgTest : public testing::Test {
protected:
    // Replaces the dialog of an earlier call but keeps the profile. The caption has to be set
    // before Create, since the lists are filled according to it.
    CDialPlanDlg& Open(const char* okText = nullptr) {
        dlg = std::make_unique<CDialPlanDlg>(profile, prompt, nullptr);
        if (okText != nullptr)
            dlg->SetDlgItemText(IDOK, okText);
        dlg->Create();
        return *dlg;
    }
    bool Enabled(int id) { return dlg->GetDlgItem(id)->isEnabled(); }
    QComboBox* Combo(int id) { return dlg->Item<QComboBox>(id); }
    void Choose(int id, int index) { ChooseEntry(Combo(id), index); }
    // Gives the stored value as text, so integer keys are compared with strings such as "5".
    std::string Key(const std::string& key) { return ProfileValue(profile, kSection, key); }

    MemoryProfile profile;
    ScriptedPrompt prompt;
    std::unique_ptr<CDialPlanDlg> dlg;
};

} // namespace

// Each expected value is what OK stores when nothing was stored or edited before.
TEST_F(DialPlanDlgTest, AFreshProfileGivesTheDefaultsAndOkWritesTheSixteenKeys) {
    const std::map<std::string, std::string> expected = {
        {"UseDialPlan", "0"}, {"DialNumber", ""},       {"DDDCode", "0"},     {"DDDPrefix", "10"},
        {"InnerLine", "0"},   {"InnerLinePrefix", "0"}, {"IDDCode", "00"},    {"IDDPrefix", "86"},
        {"UseDigitMap", "1"}, {"ForwardNumber", ""},    {"FwdAlways", "0"},   {"FwdBusy", "0"},
        {"FwdNoanswer", "0"}, {"FwdPoweroff", "0"},     {"CallWaiting", "0"}, {"RingTimeout", "5"},
    };
    Open();
    EXPECT_EQ(dlg->GetDlgItemText(IDC_USE_DIALPLAN), "disable");
    EXPECT_EQ(dlg->GetDlgItemText(IDC_INNER_LINE), "disable");
    EXPECT_TRUE(dlg->IsDlgButtonChecked(IDC_USE_DIGITMAP));
    EXPECT_EQ(dlg->GetDlgItemText(IDC_ANSWER), "5");
    // With no forwarding box ticked and the inner line at "disable", these three fields have no
    // use and start disabled.
    EXPECT_FALSE(Enabled(IDC_FWD_NUMBER));
    EXPECT_FALSE(Enabled(IDC_ANSWER));
    EXPECT_FALSE(Enabled(IDC_INNER_LINE_PREFIX));
    dlg->Item<QPushButton>(IDOK)->click();
    EXPECT_EQ(dlg->result(), IDOK);
    // The equal count shows that OK adds no key beyond those in the map, which the loop alone
    // would not notice.
    EXPECT_EQ(profile.Size(), expected.size());
    for (const auto& [key, value] : expected)
        EXPECT_EQ(Key(key), value) << key;
}

TEST_F(DialPlanDlgTest, BackWritesNothing) {
    Open();
    // A choice is changed first, so the empty profile afterwards shows that Cancel drops an edit
    // and not merely that nothing was edited.
    Choose(IDC_USE_DIALPLAN, 2);
    dlg->Item<QPushButton>(IDCANCEL)->click();
    EXPECT_EQ(dlg->result(), IDCANCEL);
    EXPECT_TRUE(profile.Empty());
}

// The two groups are independent: choice 1 enables the codes alone, 4 the dial number alone, and 2
// and 3 both.
TEST_F(DialPlanDlgTest, TheDialPlanChoiceEnablesTheCodesAndTheDialNumber) {
    struct Case {
        int choice;
        bool codes, dialNumber;
    } cases[] = {
        {0, false, false}, {1, true, false}, {2, true, true}, {3, true, true}, {4, false, true},
    };
    Open();
    // One dialog serves all the cases, so each choice also has to undo the enabling left by the
    // one before.
    for (const Case& c : cases) {
        Choose(IDC_USE_DIALPLAN, c.choice);
        for (int id : {IDC_DDD_CODE, IDC_IDD_CODE, IDC_IDD_PREFIX, IDC_DDD_PREFIX})
            EXPECT_EQ(Enabled(id), c.codes) << c.choice << " " << id;
        EXPECT_EQ(Enabled(IDC_DIAL_NUMBER), c.dialNumber) << c.choice;
    }
    // Ends on the two nonzero choices, both of which enable the prefix; 0 comes first and disables
    // it.
    for (int choice : {0, 1, 2}) {
        Choose(IDC_INNER_LINE, choice);
        EXPECT_EQ(Enabled(IDC_INNER_LINE_PREFIX), choice != 0) << choice;
    }
}

// Any of the four forwarding boxes enables the number, but only the no-answer box enables the ring
// timeout. Call waiting enables neither.
TEST_F(DialPlanDlgTest, ForwardingBoxesEnableTheNumberAndNoAnswerTheRingTimeout) {
    struct Case {
        std::vector<int> checked;
        bool number, answer;
    } cases[] = {
        {{}, false, false},
        {{IDC_FWD_NOANSWER}, true, true},
        {{IDC_FWD_BUSY}, true, false},
        {{IDC_FWD_ALWAYS}, true, false},
        {{IDC_FWD_POWEROFF}, true, false},
        {{IDC_FWD_BUSY, IDC_FWD_NOANSWER}, true, true},
        {{IDC_CALL_WAITING}, false, false},
    };
    for (const Case& c : cases) {
        // A click toggles a box, so each case starts with a new dialog. None is closed by OK,
        // which keeps the profile empty until the last part.
        Open();
        for (int id : c.checked)
            dlg->Item<QCheckBox>(id)->click();
        EXPECT_EQ(Enabled(IDC_FWD_NUMBER), c.number) << c.checked.size();
        EXPECT_EQ(Enabled(IDC_ANSWER), c.answer) << c.checked.size();
    }
    // Stored boxes give the same enabling at opening.
    profile.WriteProfileInt(kSection, "FwdNoanswer", 1);
    Open();
    EXPECT_TRUE(Enabled(IDC_FWD_NUMBER));
    EXPECT_TRUE(Enabled(IDC_ANSWER));
}

TEST_F(DialPlanDlgTest, RingTimeoutIsChecked) {
    Open();
    dlg->Item<QCheckBox>(IDC_FWD_NOANSWER)->click();
    dlg->SetDlgItemText(IDC_ANSWER, "61");
    dlg->Item<QPushButton>(IDOK)->click();
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(prompt.MessageTexts().back(), "Answer: please enter an integer between 0 and 60.");
    EXPECT_TRUE(profile.Empty());
    dlg->SetDlgItemText(IDC_ANSWER, "60");
    dlg->Item<QPushButton>(IDOK)->click();
    EXPECT_EQ(dlg->result(), IDOK);
    EXPECT_EQ(Key("RingTimeout"), "60");
    EXPECT_EQ(Key("FwdNoanswer"), "1");
}

TEST_F(DialPlanDlgTest, TextsAreLimitedToTheirFieldLengths) {
    struct Case {
        int id;
        int maxChars;
        const char* key;
    } cases[] = {
        {IDC_DIAL_NUMBER, 16, "DialNumber"},   {IDC_DDD_CODE, 4, "DDDCode"},
        {IDC_IDD_CODE, 4, "IDDCode"},          {IDC_IDD_PREFIX, 4, "IDDPrefix"},
        {IDC_DDD_PREFIX, 3, "DDDPrefix"},      {IDC_INNER_LINE_PREFIX, 2, "InnerLinePrefix"},
        {IDC_FWD_NUMBER, 24, "ForwardNumber"},
    };
    Open();
    for (const Case& c : cases) {
        // One character more than allowed is set, and the field cuts it: five 3s in a field of 4
        // leave "3333".
        dlg->SetDlgItemText(c.id, QString(c.maxChars + 1, u'3'));
        EXPECT_EQ(dlg->GetDlgItemText(c.id).size(), c.maxChars) << c.key;
    }
    dlg->Item<QPushButton>(IDOK)->click();
    ASSERT_EQ(dlg->result(), IDOK);
    // Checks the cut text in the profile too, so the limit holds for what is stored and not only
    // for what is shown.
    for (const Case& c : cases)
        EXPECT_EQ(Key(c.key), std::string(c.maxChars, '3')) << c.key;
}

TEST_F(DialPlanDlgTest, TheOkButtonTextChoosesTheLanguageOfTheLists) {
    struct Case {
        const char* okText;
        const char* dialPlan1; // "" : empty lists
        const char* innerLine0;
    } cases[] = {
        {"OK", "enable", "disable"},
        {"确  定", "使用", "不使用"},
        {"确定", "", ""}, // one blank short of the known text
    };
    for (const Case& c : cases) {
        Open(c.okText);
        EXPECT_EQ(Combo(IDC_USE_DIALPLAN)->itemText(1), c.dialPlan1) << c.okText;
        EXPECT_EQ(Combo(IDC_INNER_LINE)->itemText(0), c.innerLine0) << c.okText;
        // A recognised caption gives the full lists, five dial plan choices and three inner line
        // choices.
        EXPECT_EQ(Combo(IDC_USE_DIALPLAN)->count(), *c.dialPlan1 ? 5 : 0);
        EXPECT_EQ(Combo(IDC_INNER_LINE)->count(), *c.dialPlan1 ? 3 : 0);
    }
    // Without lists: every field enabled as for no selection, and -1 written.
    EXPECT_TRUE(Enabled(IDC_DDD_CODE));
    // These checks use the dialog of the last loop pass, the one whose caption was not recognised.
    EXPECT_TRUE(Enabled(IDC_DIAL_NUMBER));
    EXPECT_TRUE(Enabled(IDC_INNER_LINE_PREFIX));
    dlg->Item<QPushButton>(IDOK)->click();
    EXPECT_EQ(Key("UseDialPlan"), "-1");
    EXPECT_EQ(Key("InnerLine"), "-1");
}
