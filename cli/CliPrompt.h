// Messages of a vortool-cli run go to stderr, with the file they are about ("update-ring:
// /x/ring.dat: Can not open source file") and their detail in brackets. A question is
// answered yes by --yes; without it the question is asked on the terminal, and refused
// when there is none. File choices are the file arguments, in order. A refused settings
// line is "FILE:LINE: KEY is invalid (value kept)"; with --strict the command then sends
// and writes nothing.
#pragma once

#include "platform/Prompt.h"

#include <deque>
#include <functional>
#include <string>

class CliPrompt : public IPrompt {
public:
    int MessageBox(std::string_view text, unsigned style = MB_OK) override;
    int MessageBoxAbout(const MessageAbout& about, std::string_view text,
                        unsigned style = MB_OK) override;
    bool RefusedValue(const MessageAbout& where, std::string_view key) override;
    // With --strict, "FILE:LINE: unknown key KEY (line left out)", counted as refused.
    bool UnknownKey(const MessageAbout& where, std::string_view key) override;
    std::optional<std::string> ChooseFile(const FileChoice& choice) override;
    void BeginBusy() override {}
    void EndBusy() override {}

    void SetAssumeYes(bool yes) { m_assumeYes = yes; }
    // Called before each message is printed (to end a progress bar's line).
    void SetBeforeMessage(std::function<void()> hook) { m_beforeMessage = std::move(hook); }
    void SetCommandName(std::string name) { m_command = std::move(name); }
    void SetStrict(bool strict) { m_strict = strict; }
    // The settings lines refused so far.
    int RefusedLines() const { return m_refusedLines; }
    // The last message shown, as printed ("" when none was).
    const std::string& LastMessage() const { return m_lastMessage; }
    void QueueFile(std::string path) { m_files.push_back(std::move(path)); }
    // True once a question was answered with its cautious button or a file was missing.
    bool Refused() const { return m_refused; }

private:
    bool m_assumeYes = false;
    bool m_refused = false;
    bool m_strict = false;
    int m_refusedLines = 0;
    std::string m_command;
    std::string m_lastMessage;
    std::deque<std::string> m_files;
    std::function<void()> m_beforeMessage;
};
