// Progress of a long transfer, as the link layer and the console program report it. The GUI
// shows it in its progress window (CProgressDlg); console runs draw a bar or print lines.
// Callers use Open, SetStep, SetRange, then SetStatus and StepIt per unit of work, then Close.
#pragma once

#include <string_view>

class IProgress {
public:
    virtual ~IProgress() = default;
    // Shows the progress (and blocks input to its owner); false when it could not be shown.
    virtual bool Open() = 0;
    virtual void SetRange(int low, int high) = 0;
    virtual void SetStep(int step) = 0;
    virtual void SetStatus(std::string_view text) = 0;
    // Advances by one step; the GUI also lets its windows repaint here.
    virtual void StepIt() = 0;
    // Hides the progress; safe to call when it is not open.
    virtual void Close() = 0;
};

// Progress that nobody sees.
class CSilentProgress : public IProgress {
public:
    bool Open() override { return true; }
    void SetRange(int, int) override {}
    void SetStep(int) override {}
    void SetStatus(std::string_view) override {}
    void StepIt() override {}
    void Close() override {}
};
