#include "platform/Prompt.h"

#include "platform/ConsoleText.h"

#include <cstdio>

int CautiousAnswer(unsigned style) {
    // The mask drops the icon bits: MB_YESNO | MB_ICONQUESTION is 0x24, which leaves 0x04.
    switch (style & MB_BUTTONMASK) {
    case MB_YESNO:
        return IDNO;
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
        return IDCANCEL;
    default:
        return IDOK;
    }
}

int IPrompt::MessageBoxAbout(const MessageAbout&, std::string_view text, unsigned style) {
    return MessageBox(text, style);
}

bool IPrompt::RefusedValue(const MessageAbout&, std::string_view key) {
    MessageBox(std::string(key) + " is invalid! Continue loading?", MB_OK);
    return true;
}

int ConsolePrompt::MessageBox(std::string_view text, unsigned style) {
    const std::string shown = ConsoleText(text);
    std::fprintf(stderr, "%.*s\n", static_cast<int>(shown.size()), shown.data());
    const unsigned buttons = style & MB_BUTTONMASK;
    if (m_yes && (buttons == MB_YESNO || buttons == MB_YESNOCANCEL))
        return IDYES;
    if (m_yes && buttons == MB_OKCANCEL)
        return IDOK;
    return CautiousAnswer(style);
}

// The choice's details are ignored, and an empty queue looks to the caller like a cancelled
// dialog.
std::optional<std::string> ConsolePrompt::ChooseFile(const FileChoice&) {
    if (m_files.empty())
        return std::nullopt;
    std::string path = std::move(m_files.front());
    m_files.pop_front();
    return path;
}

int ScriptedPrompt::MessageBox(std::string_view text, unsigned style) {
    // Recorded before an answer is sought, so boxes without a queued answer are listed too.
    m_shown.push_back({std::string(text), style});
    if (m_answers.empty())
        return CautiousAnswer(style);
    int answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

std::optional<std::string> ScriptedPrompt::ChooseFile(const FileChoice& choice) {
    m_choices.push_back(choice);
    if (m_files.empty())
        return std::nullopt;
    // A queued entry may itself be empty, which lets a test cancel one choice and still answer the
    // next.
    std::optional<std::string> path = std::move(m_files.front());
    m_files.pop_front();
    return path;
}

// The depth returns to zero once each begin has its end, while the count keeps growing and shows
// that a busy phase took place.
void ScriptedPrompt::BeginBusy() {
    ++m_busyDepth;
    ++m_busyCount;
}

void ScriptedPrompt::EndBusy() {
    --m_busyDepth;
}

std::vector<std::string> ScriptedPrompt::MessageTexts() const {
    std::vector<std::string> texts;
    for (const Shown& shown : m_shown)
        texts.push_back(shown.text);
    return texts;
}
