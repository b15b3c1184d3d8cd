// Every registered window in Simplified Chinese: rendered, each of its texts shows
// translated; and every text of the program has a catalogue entry that keeps its mnemonic
// and its placeholders.
#include "app/AllDialogs.h"
#include "settings/SettingsImage.h"

#include "discovery/PhoneAnswer.h"
#include "gui/Dialog.h"
#include "platform/Profile.h"
#include "res/CommonDialogTexts.h"
#include "res/StringTable.h"
#include "res/UiLanguage.h"

#include <QAbstractButton>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTranslator>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Chip and port names, which read the same in Chinese.
const std::set<std::string> kSameInChinese = {"AM29LV008B", "AM29LV002T", "AM29F040",
                                              "AM29LV004T", "AM29LV008T", "MT28F016S5",
                                              "TCP/IP",     "COM&1",      "COM&2"};

// False for null, for an empty text and for one without an ASCII letter, such as "..." or "%1";
// such texts need no translation and are left out of both walks.
bool HasLetters(const char* text) {
    static const QRegularExpression letter(QStringLiteral("[A-Za-z]"));
    return text != nullptr && QString::fromUtf8(text).contains(letter);
}

// Covers push buttons, check boxes and radio buttons through QAbstractButton, then labels and
// group boxes. Any other widget gives an empty string in both languages, so a template control
// with letters must be one of these kinds or the inequality check below fails for it.
QString ShownText(const QWidget* control) {
    if (auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (auto* group = qobject_cast<const QGroupBox*>(control))
        return group->title();
    return {};
}

// The window title and the text of each control, in template order, as the dialog shows
// them once open in language.
struct Rendered {
    QString title;
    // Found by position: entry i belongs to entry i of the template's controls.
    std::vector<QString> controls;
};
Rendered Render(const RegisteredDialog& registered, UiLanguage language) {
    MemoryProfile profile;
    // Comes before the dialog is made, so that texts looked up during construction or Create are
    // already in this language. The language stays installed after Render returns; the next call
    // or TearDown replaces it.
    InstallUiLanguage(language, profile);
    ScriptedPrompt prompt;
    CSettingsImage image;
    std::unique_ptr<CDialog> dialog = registered.make({profile, prompt, nullptr, image});
    dialog->Create();
    Rendered rendered{dialog->windowTitle(), {}};
    for (const QWidget* control : dialog->Controls())
        rendered.controls.push_back(ShownText(control));
    dialog->EndDialog(IDCANCEL);
    return rendered;
}

class DialogTranslationTest : public testing::Test {
protected:
    // The installed language outlives a test, so English is put back for whatever runs next in the
    // same process.
    void TearDown() override { InstallUiLanguage(UiLanguage::English, m_profile); }
    MemoryProfile m_profile;
};

// Holds bare pointers and owns nothing, so the strings must outlive it; AllTexts fills it from
// templates, resources and literals.
struct Text {
    const char* context;
    const char* source;
};

// Every translatable text of the program: the templates (whose texts may also take the
// shared translation of the context "Dialog"), the strings, the shared texts, and the
// texts that code outside the templates shows.
std::vector<Text> AllTexts() {
    std::vector<Text> texts;
    for (const RegisteredDialog& registered : AllDialogs().Dialogs()) {
        const DialogTemplate& dialog = *registered.dialogTemplate;
        texts.push_back({dialog.context, dialog.caption});
        for (const ControlTemplate& control : dialog.controls)
            texts.push_back({dialog.context, control.text});
    }
    // Walks the whole id range, both ends included, so a string id outside these two is not
    // covered. A null result would be dropped by the filter at the end.
    for (int id = IDS_WAIT; id <= IDS_STOP_RECV_PACKET; ++id)
        texts.push_back({"StringTable", StringResource(id)});
    for (const char* text : CommonDialogTexts())
        texts.push_back({"Dialog", text});
    for (const char* text : {"Please enter an integer.", "Please enter a positive integer.",
                             "Please enter an integer between %1 and %2.",
                             "%1: please enter an integer between %2 and %3.",
                             "Please enter no more than %1 characters."})
        texts.push_back({"CDataExchange", text});
    for (const char* text : {"Show password", "Hide password"})
        texts.push_back({"PasswordReveal", text});
    for (const char* text : {"Number", "Name", "Phone Number"})
        texts.push_back({"CPhoneBookDlg", text});
    for (const PhoneListColumn& column : kPhoneListColumns)
        texts.push_back({"CListPhonesDlg", column.heading});
    // Removes null, empty and letterless sources, so every text that is left must have an entry.
    // Duplicates stay and are merely checked again.
    std::erase_if(texts, [](const Text& text) { return !HasLetters(text.source); });
    return texts;
}

// Every catalogue built into the program, loaded but not installed.
std::vector<std::unique_ptr<QTranslator>> Catalogues() {
    std::vector<std::unique_ptr<QTranslator>> catalogues;
    const QString folder = QStringLiteral(":/i18n");
    for (const QString& file : QDir(folder).entryList({QStringLiteral("*_zh_CN.qm")})) {
        auto catalogue = std::make_unique<QTranslator>();
        // EXPECT rather than ASSERT, because gtest's fatal assertions need a function returning
        // void. A catalogue that fails to load is still added, so the failure is reported here and
        // not by the count.
        EXPECT_TRUE(catalogue->load(file, folder)) << file.toStdString();
        catalogues.push_back(std::move(catalogue));
    }
    return catalogues;
}

QString Translation(const std::vector<std::unique_ptr<QTranslator>>& catalogues, const Text& text) {
    // Asks all catalogues for the text's own context before any is asked for the shared one, so a
    // dialog's own wording wins. For "Show password", each catalogue is tried under PasswordReveal
    // first, and only if all return empty are they tried under Dialog. An empty result means that
    // neither has an entry.
    for (const char* context : {text.context, "Dialog"}) {
        for (const auto& catalogue : catalogues) {
            QString translated = catalogue->translate(context, text.source);
            if (!translated.isEmpty())
                return translated;
        }
    }
    return {};
}

} // namespace

TEST_F(DialogTranslationTest, EveryRegisteredWindowShowsEachTextTranslated) {
    int compared = 0;
    for (const RegisteredDialog& registered : AllDialogs().Dialogs()) {
        const DialogTemplate& dialog = *registered.dialogTemplate;
        const Rendered english = Render(registered, UiLanguage::English);
        const Rendered chinese = Render(registered, UiLanguage::Chinese);
        if (!english.title.isEmpty()) {
            EXPECT_NE(chinese.title, english.title) << registered.Id();
        }
        // Fatal, because the loop below indexes the rendered controls by template position.
        ASSERT_EQ(chinese.controls.size(), dialog.controls.size()) << registered.Id();
        for (size_t i = 0; i < dialog.controls.size(); ++i) {
            const ControlTemplate& control = dialog.controls[i];
            if (!HasLetters(control.text))
                continue;
            ++compared;
            // Looked up by the template's text, mnemonic included, hence "COM&1" in the set. These
            // names must be equal in both languages, so translating one by mistake fails as well.
            if (kSameInChinese.contains(control.text))
                EXPECT_EQ(chinese.controls[i], english.controls[i]) << control.text;
            else
                EXPECT_NE(chinese.controls[i], english.controls[i])
                    << registered.Id() << ": " << control.text;
            // The buttons the dialogs tell their language by show the text they look for.
            if (control.id == IDOK && english.controls[i] == QStringLiteral("OK")) {
                EXPECT_EQ(chinese.controls[i], QStringLiteral("确  定")) << registered.Id();
            }
        }
    }
    EXPECT_GT(compared, 200); // the walk reached the templates
}

TEST_F(DialogTranslationTest, EveryTextHasAnEntryThatKeepsItsMnemonicAndPlaceholders) {
    const std::vector<std::unique_ptr<QTranslator>> catalogues = Catalogues();
    // An exact count, so a catalogue missing from the build stops the test here instead of failing
    // text by text; adding a catalogue means raising the number.
    ASSERT_EQ(catalogues.size(), 7u);
    for (const Text& text : AllTexts()) {
        const QString source = QString::fromUtf8(text.source);
        const QString translated = Translation(catalogues, text);
        EXPECT_FALSE(translated.isEmpty()) << text.context << ": " << text.source;
        // "COM&1" has one ampersand, so its translation must have exactly one; a lost one would
        // take away the keyboard shortcut.
        EXPECT_EQ(translated.count(u'&'), source.count(u'&')) << text.source;
        // Compares presence, not position, since Chinese word order may put %2 before %1.
        for (const char* marker : {"%1", "%2"})
            EXPECT_EQ(translated.contains(marker), source.contains(marker)) << text.source;
    }
}

TEST_F(DialogTranslationTest, TheSharedButtonsReadAsTheDialogsRecogniseChinese) {
    const std::vector<std::unique_ptr<QTranslator>> catalogues = Catalogues();
    // Compared character for character, including the two spaces between the characters, so
    // rewording the catalogue means changing the code that recognises these texts too.
    EXPECT_EQ(Translation(catalogues, {"Dialog", "OK"}), QStringLiteral("确  定"));
    EXPECT_EQ(Translation(catalogues, {"Dialog", "Phone Book"}), QStringLiteral("电话薄"));
}
