#include "cli/CliPrompt.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <unistd.h>

namespace {

bool AskOnTerminal() {
    std::fputs(" [y/N] ", stderr);
    std::fflush(stderr);
    std::string answer;
    // End of input counts as no, as does an empty line.
    if (!std::getline(std::cin, answer))
        return false;
    return !answer.empty() && (answer[0] == 'y' || answer[0] == 'Y');
}

} // namespace

int CliPrompt::MessageBox(std::string_view text, unsigned style) {
    const unsigned buttons = style & MB_BUTTONMASK;
    const bool question = buttons != MB_OK;
    m_lastMessage = text;
    if (m_beforeMessage)
        m_beforeMessage();
    std::fprintf(stderr, "%.*s", static_cast<int>(text.size()), text.data());
    if (!question) {
        std::fputc('\n', stderr);
        return IDOK;
    }
    bool yes = m_assumeYes;
    if (yes)
        std::fputs(" yes\n", stderr);
    else if (isatty(STDIN_FILENO) && isatty(STDERR_FILENO))
        yes = AskOnTerminal();
    else
        std::fputs(" refused (no terminal; --yes answers yes)\n", stderr);
    if (!yes) {
        m_refused = true;
        return CautiousAnswer(style);
    }
    return buttons == MB_OKCANCEL ? IDOK : IDYES;
}

int CliPrompt::MessageBoxAbout(const MessageAbout& about, std::string_view text, unsigned style) {
    std::string line;
    // With a line number the prefix is "a.txt:3: "; without one the command name, if set, leads:
    // "update-ring: a.dat: ".
    if (!about.file.empty() && about.line > 0)
        line = about.file + ":" + std::to_string(about.line) + ": ";
    else if (!about.file.empty())
        line = (m_command.empty() ? "" : m_command + ": ") + about.file + ": ";
    line += text;
    if (!about.detail.empty())
        line += " (" + about.detail + ")";
    return MessageBox(line, style);
}

bool CliPrompt::RefusedValue(const MessageAbout& where, std::string_view key) {
    // Counted whether strict or not; strict mode only turns the result to false.
    ++m_refusedLines;
    std::string line = std::string(key) + " is invalid (value kept)";
    if (!where.file.empty())
        line = where.file + ":" + std::to_string(where.line) + ": " + line;
    MessageBox(line, MB_OK);
    return !m_strict;
}

bool CliPrompt::UnknownKey(const MessageAbout& where, std::string_view key) {
    if (!m_strict)
        return true;
    ++m_refusedLines;
    std::string line = "unknown key " + std::string(key) + " (line left out)";
    if (!where.file.empty())
        line = where.file + ":" + std::to_string(where.line) + ": " + line;
    MessageBox(line, MB_OK);
    return false;
}

std::optional<std::string> CliPrompt::ChooseFile(const FileChoice&) {
    if (m_files.empty()) {
        m_refused = true;
        return std::nullopt;
    }
    std::string path = std::move(m_files.front());
    m_files.pop_front();
    return path;
}
