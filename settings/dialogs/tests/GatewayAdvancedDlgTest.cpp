/*
 * Tests the gateway and advanced dialogs, each on a new in-memory profile. A test creates a
 * dialog, works its controls, closes it with OK or Cancel and then counts and reads the profile's
 * keys. The gateway tests follow the link between the mode and its prefix field; the advanced
 * tests follow the sliders and the ring list, which does not depend on language.
 */
#include "gui/tests/DialogTestSupport.h"
#include "platform/Profile.h"
#include "platform/Prompt.h"
#include "res/AdvancedDialogResource.h"
#include "res/GatewayDialogResource.h"
#include "settings/dialogs/AdvancedDlg.h"
#include "settings/dialogs/GatewayDlg.h"

#include <QComboBox>
#include <QPushButton>
#include <QSlider>
#include <gtest/gtest.h>

namespace {

const std::string kSection = "PhoneSettings";

} // namespace

TEST(GatewayDlgTest, AMissingDualModeShowsDisableAndADisabledPrefixOfZero) {
    MemoryProfile profile;
    ScriptedPrompt prompt;
    CGatewayDlg dlg(profile, prompt, nullptr);
    dlg.Create();
    auto* mode = dlg.Item<QComboBox>(gateway_ids::IDC_DUAL_MODE);
    EXPECT_EQ(mode->currentText(), "disable");
    EXPECT_EQ(dlg.GetDlgItemText(gateway_ids::IDC_DUAL_MODE_PREFIX), "0");
    EXPECT_FALSE(dlg.GetDlgItem(gateway_ids::IDC_DUAL_MODE_PREFIX)->isEnabled());

    // Any mode but "disable" needs a prefix, so choosing index 2 enables the field and going back
    // to 0 disables it.
    ChooseEntry(mode, 2);
    EXPECT_TRUE(dlg.GetDlgItem(gateway_ids::IDC_DUAL_MODE_PREFIX)->isEnabled());
    dlg.SetDlgItemText(gateway_ids::IDC_DUAL_MODE_PREFIX, "987");
    EXPECT_EQ(dlg.GetDlgItemText(gateway_ids::IDC_DUAL_MODE_PREFIX), "98"); // at most 2
    ChooseEntry(mode, 0);
    EXPECT_FALSE(dlg.GetDlgItem(gateway_ids::IDC_DUAL_MODE_PREFIX)->isEnabled());
    // The prefix typed earlier survives being disabled by mode 0, which is why "98" is expected in
    // the profile at the end.
    ChooseEntry(mode, 1);
    dlg.Item<QPushButton>(IDOK)->click();
    EXPECT_EQ(dlg.result(), IDOK);
    EXPECT_EQ(profile.Size(), 2u);
    // The fallback of -9 is no valid list index, so a key that was not written fails the
    // comparison instead of passing by its default.
    EXPECT_EQ(profile.GetProfileInt(kSection, "DualMode", -9), 1);
    EXPECT_EQ(profile.GetProfileString(kSection, "DualModePrefix"), "98");
}

// "Okay" is neither known caption, so the mode list stays empty. With no selection the prefix is
// enabled, unlike with "disable".
TEST(GatewayDlgTest, TheOkButtonTextChoosesTheLanguageAndBackWritesNothing) {
    struct Case {
        const char* okText;
        const char* entry1;
        bool prefixEnabled; // with "DualMode" 0
    } cases[] = {{"OK", "pstn first", false}, {"确  定", "pstn优先", false}, {"Okay", "", true}};
    for (const Case& c : cases) {
        MemoryProfile profile;
        ScriptedPrompt prompt;
        CGatewayDlg dlg(profile, prompt, nullptr);
        // Set before Create, because the language of the list is settled while the dialog is being
        // created.
        dlg.SetDlgItemText(IDOK, c.okText);
        dlg.Create();
        auto* mode = dlg.Item<QComboBox>(gateway_ids::IDC_DUAL_MODE);
        EXPECT_EQ(mode->itemText(1), c.entry1) << c.okText;
        EXPECT_EQ(dlg.GetDlgItem(gateway_ids::IDC_DUAL_MODE_PREFIX)->isEnabled(), c.prefixEnabled);
        dlg.Item<QPushButton>(IDCANCEL)->click();
        EXPECT_EQ(dlg.result(), IDCANCEL);
        EXPECT_TRUE(profile.Empty());
    }
}

TEST(AdvancedDlgTest, AFreshProfileShowsFullSpeakerLevelsAndOkWritesThem) {
    MemoryProfile profile;
    ScriptedPrompt prompt;
    CAdvancedDlg dlg(profile, prompt, nullptr);
    dlg.Create();
    auto* output = dlg.Item<QSlider>(advanced_ids::IDC_SPEAKER_OUTPUT);
    auto* input = dlg.Item<QSlider>(advanced_ids::IDC_SPEAKER_INPUT);
    // On a fresh profile the value equals the maximum, 31 for output and 15 for input, so both
    // sliders start at the top.
    EXPECT_EQ(output->value(), 31);
    EXPECT_EQ(output->maximum(), 31);
    EXPECT_EQ(input->value(), 15);
    EXPECT_EQ(input->maximum(), 15);
    auto* ring = dlg.Item<QComboBox>(advanced_ids::IDC_RING_TYPE);
    ASSERT_EQ(ring->count(), 4);
    EXPECT_EQ(ring->currentText(), "dtmf");
    EXPECT_EQ(ring->itemText(3), "advanced");

    // The new values differ from the defaults and from each other, so a key wired to the wrong
    // control would show up.
    ring->setCurrentIndex(2);
    output->setValue(7);
    input->setValue(3);
    dlg.Item<QPushButton>(IDOK)->click();
    EXPECT_EQ(dlg.result(), IDOK);
    EXPECT_EQ(profile.Size(), 3u);
    EXPECT_EQ(profile.GetProfileInt(kSection, "RingType", -9), 2);
    EXPECT_EQ(profile.GetProfileInt(kSection, "RingVol", -9), 7);
    EXPECT_EQ(profile.GetProfileInt(kSection, "SpeakerIn", -9), 3);
}

// The Chinese caption is set on purpose: the ring list has one version, so entry 3 still reads
// "advanced".
TEST(AdvancedDlgTest, TheListIsTheSameWhateverTheButtonTextAndBackWritesNothing) {
    MemoryProfile profile;
    profile.WriteProfileInt(kSection, "RingType", 3);
    profile.WriteProfileInt(kSection, "RingVol", 12);
    ScriptedPrompt prompt;
    CAdvancedDlg dlg(profile, prompt, nullptr);
    dlg.SetDlgItemText(IDOK, "确  定");
    dlg.Create();
    EXPECT_EQ(dlg.Item<QComboBox>(advanced_ids::IDC_RING_TYPE)->currentText(), "advanced");
    EXPECT_EQ(dlg.Item<QSlider>(advanced_ids::IDC_SPEAKER_OUTPUT)->value(), 12);
    dlg.Item<QPushButton>(IDCANCEL)->click();
    // Still the two keys written at the start. OK would have added a third, "SpeakerIn", so the
    // count shows that Cancel stored nothing new.
    EXPECT_EQ(profile.Size(), 2u);
}
