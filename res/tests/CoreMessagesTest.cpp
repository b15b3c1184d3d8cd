// Every message that the program hands to the prompt has its Chinese text: the messages
// are read from the sources, so that one added later cannot stay English unnoticed.
#include "res/MessageTexts.h"
#include "res/UiLanguage.h"
#include "res/tests/SourceMessages.h"

#include "platform/Profile.h"

#include <gtest/gtest.h>

namespace {

bool HasChinese(const QString& text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF; });
}

// The pattern with a value for each %1, %2, ...: "No data in hex file /tmp/v1".
std::string WithValues(const std::string& pattern) {
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && std::isdigit(pattern[i + 1])) {
            text += "/tmp/v" + std::string(1, pattern[++i]);
            continue;
        }
        text += pattern[i];
    }
    return text;
}

class CoreMessagesTest : public testing::Test {
protected:
    void SetUp() override { InstallUiLanguage(UiLanguage::Chinese, m_uiProfile); }
    void TearDown() override { InstallUiLanguage(UiLanguage::English, m_uiProfile); }
    MemoryProfile m_uiProfile;
};

} // namespace

TEST_F(CoreMessagesTest, EveryMessageOfTheSourcesHasItsChineseText) {
    const std::vector<SourceMessage> messages =
        MessagesInSources(VORTOOL_SOURCE_DIR, {"audio", "convert", "debug", "discovery", "link",
                                               "platform", "settings", "web", "app", "gui"});
    // The collection finds what it looks for: messages made in each of the ways it follows.
    for (const char* known : {"Please input log name", "No data in hex file %1",
                              "Prompt files not found:\n%1", "Can not create dest file %1",
                              "%1 is invalid! Continue loading?", "tcp connection failed"})
        EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [&](const SourceMessage& m) {
            return m.pattern == known;
        })) << known;
    for (const SourceMessage& message : messages)
        EXPECT_TRUE(HasChinese(TranslateMessage(WithValues(message.pattern))))
            << message.where << ": \"" << message.pattern << "\"";
}
