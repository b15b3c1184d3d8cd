// Messages of a vortool-cli run go to stderr. A question is answered yes by --yes; without
// it the question is asked on the terminal, and refused when there is none. File choices
// are the file arguments, in order.
#pragma once

#include "platform/Prompt.h"

#include <deque>

class CliPrompt : public IPrompt {
public:
    int MessageBox(std::string_view text, unsigned style = MB_OK) override;
    std::optional<std::string> ChooseFile(const FileChoice& choice) override;
    void BeginBusy() override {}
    void EndBusy() override {}

    void SetAssumeYes(bool yes) { m_assumeYes = yes; }
    void QueueFile(std::string path) { m_files.push_back(std::move(path)); }
    // True once a question was answered with its cautious button or a file was missing.
    bool Refused() const { return m_refused; }

private:
    bool m_assumeYes = false;
    bool m_refused = false;
    std::deque<std::string> m_files;
};
