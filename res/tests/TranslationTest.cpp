// The Chinese catalogue holds every text of the templates, the strings and the data
// exchange messages, and keeps their mnemonics and placeholders.
#include "CommonDialogTexts.h"
#include "DialogTemplates.h"
#include "StringTable.h"

#include <QRegularExpression>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

// Both pointers are borrowed from the tables and literals, and source can be null until AllTexts
// has filtered the list.
struct Text {
    const char* context;
    const char* source;
};

// Pairs each text with the context it is translated under, so a text shared by two dialogs is
// listed, and tested, once for each.
std::vector<Text> AllTexts() {
    std::vector<Text> texts;
    for (const DialogTemplate* dialog : AllDialogTemplates()) {
        texts.push_back({dialog->context, dialog->caption});
        for (const ControlTemplate& control : dialog->controls)
            texts.push_back({dialog->context, control.text});
    }
    // Walks the ids as one run of numbers; a string with an id above IDS_STOP_RECV_PACKET is
    // tested only once this bound moves.
    for (int id = IDS_WAIT; id <= IDS_STOP_RECV_PACKET; ++id)
        texts.push_back({"StringTable", StringResource(id)});
    for (const char* text : CommonDialogTexts())
        texts.push_back({"Dialog", text});
    for (const char* text :
         {"Please enter an integer.", "Please enter a positive integer.",
          "Please enter an integer between %1 and %2.", "Please enter no more than %1 characters."})
        texts.push_back({"CDataExchange", text});
    // Numbers and empty texts stay as they are.
    static const QRegularExpression letter(QStringLiteral("[A-Za-z]"));
    // Dropping null sources here also matters to the caller, which streams source into its failure
    // messages.
    std::erase_if(texts, [](const Text& text) {
        return text.source == nullptr || !QString::fromUtf8(text.source).contains(letter);
    });
    return texts;
}

} // namespace

TEST(TranslationTest, ChineseCatalogueCoversEveryText) {
    QTranslator chinese;
    ASSERT_TRUE(chinese.load(QStringLiteral("vortool_zh_CN"), QStringLiteral(":/i18n")));
    std::vector<Text> texts = AllTexts();
    // Keeps the test from passing on an almost empty list, for which the loop below would check
    // next to nothing.
    EXPECT_GT(texts.size(), 70u);
    for (const Text& text : texts) {
        QString source = QString::fromUtf8(text.source);
        // QTranslator::translate gives an empty string for an unknown text, not the source text,
        // so a gap in the catalogue shows up as empty.
        QString translated = chinese.translate(text.context, text.source);
        EXPECT_FALSE(translated.isEmpty()) << text.context << ": " << text.source;
        EXPECT_EQ(translated.count(u'&'), source.count(u'&')) << text.source;
        // Only the presence of each placeholder is compared, so a translation may put %2 before
        // %1.
        for (const char* marker : {"%1", "%2"})
            EXPECT_EQ(translated.contains(marker), source.contains(marker)) << text.source;
    }
}

TEST(TranslationTest, DialogsRecogniseTheirLanguageByTheseButtons) {
    QTranslator chinese;
    ASSERT_TRUE(chinese.load(QStringLiteral("vortool_zh_CN"), QStringLiteral(":/i18n")));
    // The blanks between the two characters are part of the expected text.
    EXPECT_EQ(chinese.translate("Dialog", "OK"), QString::fromUtf8("确  定"));
    EXPECT_EQ(chinese.translate("Dialog", "Phone Book"), QString::fromUtf8("电话薄"));
}
