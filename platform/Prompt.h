// The user-facing side of the core: message boxes, yes/no questions, file choices and the
// busy cursor. The GUI shows real dialogs; console programs and tests use the classes below.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Message box styles and answers, with the values of the window system the tool came from,
// so that styles can be combined as buttons | icon.
inline constexpr unsigned MB_OK = 0x00;
inline constexpr unsigned MB_OKCANCEL = 0x01;
inline constexpr unsigned MB_YESNOCANCEL = 0x03;
inline constexpr unsigned MB_YESNO = 0x04;
inline constexpr unsigned MB_ICONERROR = 0x10;
inline constexpr unsigned MB_ICONQUESTION = 0x20;
inline constexpr unsigned MB_ICONWARNING = 0x30;
inline constexpr unsigned MB_ICONINFORMATION = 0x40;
inline constexpr unsigned MB_BUTTONMASK = 0x0F;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// A standard open or save file choice. The filter is in the "Text (*.txt)|*.txt|All files
// (*.*)|*.*||" form; defaultExt is added to a typed name without extension. A folder choice
// (the folder chooser "Select a Directory") gives an existing folder ending with the path
// separator, and uses neither filter nor extension.
struct FileChoice {
    bool open = true;
    std::string filter;
    std::string defaultExt;
    std::string initialName;
    bool folder = false;
};

// What a message is about, for a front end that shows more than the box's text: the command
// line, where nobody sees which file a command had open or which phone it called, names the
// file (and line) and adds the detail. A message box shows the text alone.
struct MessageAbout {
    std::string file;
    int line = 0;       // 0: the file as a whole
    std::string detail; // e.g. the address that did not answer
};

class IPrompt {
public:
    virtual ~IPrompt() = default;
    // Shows text with the buttons and icon of style; returns the IDxxx of the answer.
    virtual int MessageBox(std::string_view text, unsigned style = MB_OK) = 0;
    // The same message with what it is about; by default the text alone.
    virtual int MessageBoxAbout(const MessageAbout& about, std::string_view text,
                                unsigned style = MB_OK);
    // A line of a settings file whose value was refused (its field keeps its old value),
    // reported as "KEY is invalid! Continue loading?" with OK; the load goes on. True: the
    // command goes on after the file; false: every line is still read and reported, but
    // the command then sends and writes nothing.
    virtual bool RefusedValue(const MessageAbout& where, std::string_view key);
    // A line of a settings file whose key no field has; the window passes over it in
    // silence (true). False: as for RefusedValue, the command then sends and writes nothing.
    virtual bool UnknownKey(const MessageAbout&, std::string_view) { return true; }
    // The chosen file, or nothing when the user cancelled.
    virtual std::optional<std::string> ChooseFile(const FileChoice& choice) = 0;
    virtual void BeginBusy() = 0;
    virtual void EndBusy() = 0;

    bool AskYesNo(std::string_view text) {
        return MessageBox(text, MB_YESNO | MB_ICONQUESTION) == IDYES;
    }
};

// Busy cursor for the lifetime of a scope.
class BusyCursor {
public:
    explicit BusyCursor(IPrompt& prompt) : m_prompt(prompt) { m_prompt.BeginBusy(); }
    ~BusyCursor() { m_prompt.EndBusy(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    IPrompt& m_prompt;
};

// The answer a box without a person gives: OK for MB_OK, otherwise the cautious button.
int CautiousAnswer(unsigned style);

// Console programs: each message is a line on stderr. Questions get the configured answer
// for yes/no styles (cautious by default); file choices give the queued names in order.
class ConsolePrompt : public IPrompt {
public:
    int MessageBox(std::string_view text, unsigned style = MB_OK) override;
    std::optional<std::string> ChooseFile(const FileChoice& choice) override;
    void BeginBusy() override {}
    void EndBusy() override {}

    void AnswerQuestionsYes(bool yes) { m_yes = yes; }
    void QueueFile(std::string path) { m_files.push_back(std::move(path)); }

private:
    bool m_yes = false;
    std::deque<std::string> m_files;
};

// Tests: every box and file choice is recorded; answers come from queues, and a box with
// no queued answer gets the cautious one.
class ScriptedPrompt : public IPrompt {
public:
    struct Shown {
        std::string text;
        unsigned style;
    };

    int MessageBox(std::string_view text, unsigned style = MB_OK) override;
    std::optional<std::string> ChooseFile(const FileChoice& choice) override;
    void BeginBusy() override;
    void EndBusy() override;

    void QueueAnswer(int answer) { m_answers.push_back(answer); }
    void QueueFile(std::optional<std::string> path) { m_files.push_back(std::move(path)); }

    const std::vector<Shown>& Messages() const { return m_shown; }
    const std::vector<FileChoice>& FileChoices() const { return m_choices; }
    std::vector<std::string> MessageTexts() const;
    int BusyDepth() const { return m_busyDepth; }
    int BusyCount() const { return m_busyCount; }

private:
    std::deque<int> m_answers;
    std::deque<std::optional<std::string>> m_files;
    std::vector<Shown> m_shown;
    std::vector<FileChoice> m_choices;
    int m_busyDepth = 0;
    int m_busyCount = 0;
};
