// CProgressDlg: the modeless progress window of every transfer (dialog 103). While it is
// open its owner window is disabled; each StepIt lets the program's windows repaint.
#pragma once

#include "platform/Progress.h"

#include <QPointer>
#include <memory>

class CDialog;
class IPrompt;
class QProgressBar;
class QWidget;

class CProgressDlg : public IProgress {
public:
    // defaultParent: the window Open() without a parent opens over.
    explicit CProgressDlg(IPrompt& prompt, QWidget* defaultParent = nullptr);
    ~CProgressDlg() override;
    CProgressDlg(const CProgressDlg&) = delete;
    CProgressDlg& operator=(const CProgressDlg&) = delete;

    // Disables the safe owner of parent (its top-level window, or the application's main
    // window when parent is null) if it is enabled, and shows the window.
    bool Open(QWidget* parent);
    bool Open() override { return Open(m_defaultParent); }
    void SetRange(int low, int high) override;
    void SetStep(int step) override;
    void SetStatus(std::string_view text) override;
    // Processes pending events, advances the bar by one step and shows the percentage.
    void StepIt() override;
    // Re-enables the owner if this window disabled it, and destroys the window.
    void Close() override;

    // The window while open (tests, screenshots), else null.
    CDialog* Window() const { return m_window.get(); }
    // Closes as Close does, but hands the window over as it is instead of destroying it
    // (the dialog registry shows it in use); null when none is open.
    std::unique_ptr<CDialog> TakeWindow();

private:
    void ShowRange();

    IPrompt& m_prompt;
    QPointer<QWidget> m_defaultParent;
    std::unique_ptr<CDialog> m_window;
    int m_captionId = 104;
    int m_lower = 0;
    int m_upper = 100;
    int m_step = 1;
    int m_ownerDisabled = 0;
    QPointer<QWidget> m_owner;
    int m_position = 0;
};

// The percentage text after a step from position by step in low to high: 100% exactly at
// 100, else the percentage modulo 100 ("50%" for 150).
QString ProgressPercentText(int position, int step, int low, int high);
