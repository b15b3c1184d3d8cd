#include "app/ProgressDlg.h"

#include "gui/Dialog.h"
#include "res/MessageTexts.h"
#include "res/ProgressDialogResource.h"
#include "res/StringTable.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QWindow>

#include <algorithm>

using namespace progress_ids;

// The sum is made in long long so that the factor 100 cannot overflow an int. From 192 a step of
// 128 in 0 to 256 gives 125, shown as 25%. high must differ from low, which StepIt checks before
// calling.
QString ProgressPercentText(int position, int step, int low, int high) {
    long long percent = (static_cast<long long>(position) + step - low) * 100 / (high - low);
    if (percent != 100)
        percent %= 100;
    return QStringLiteral("%1%").arg(percent);
}

CProgressDlg::CProgressDlg(IPrompt& prompt, QWidget* defaultParent)
    : m_prompt(prompt), m_defaultParent(defaultParent) {}

CProgressDlg::~CProgressDlg() {
    Close();
}

bool CProgressDlg::Open(QWidget* parent) {
    Close();
    QWidget* owner = parent != nullptr ? parent->window() : AppMainWindow();
    if (owner != nullptr && owner->isEnabled()) {
        owner->setEnabled(false);
        m_ownerDisabled = 1;
        m_owner = owner;
    }
    // A window of its own rather than a child of the owner, which would be disabled with it;
    // it stays above the owner as its transient window.
    m_window = std::make_unique<CDialog>(kProgressDialogTemplate, m_prompt);
    m_window->setWindowTitle(LoadString(m_captionId));
    m_position = m_lower;
    ShowRange();
    if (QWidget* above = parent != nullptr ? parent->window() : AppMainWindow()) {
        m_window->winId();
        if (QWindow* handle = m_window->windowHandle())
            handle->setTransientParent(above->windowHandle());
    }
    m_window->show();
    return true;
}

void CProgressDlg::ShowRange() {
    if (!m_window)
        return;
    auto* bar = m_window->Item<QProgressBar>(IDC_PROGRESS_BAR);
    bar->setRange(m_lower, m_upper);
    bar->setValue(m_position);
}

void CProgressDlg::SetRange(int low, int high) {
    m_lower = low;
    m_upper = high;
    m_position = std::clamp(m_position, low, std::max(low, high));
    ShowRange();
}

void CProgressDlg::SetStep(int step) {
    m_step = step;
}

void CProgressDlg::SetStatus(std::string_view text) {
    if (m_window)
        m_window->SetDlgItemText(IDC_PROGRESS_STATUS, TranslateMessage(text));
}

void CProgressDlg::StepIt() {
    QCoreApplication::processEvents();
    if (!m_window)
        return;
    // The bar stops at its upper end; the percentage counts from the previous position.
    const int previous = m_position;
    m_position = std::clamp(previous + m_step, m_lower, std::max(m_lower, m_upper));
    m_window->Item<QProgressBar>(IDC_PROGRESS_BAR)->setValue(m_position);
    if (m_upper <= m_lower)
        return;
    QString text = ProgressPercentText(previous, m_step, m_lower, m_upper);
    if (m_window->GetDlgItemText(IDC_PROGRESS_PERCENT) != text)
        m_window->SetDlgItemText(IDC_PROGRESS_PERCENT, text);
}

std::unique_ptr<CDialog> CProgressDlg::TakeWindow() {
    // Moved out first, so that Close finds no window to destroy and only re-enables the owner.
    std::unique_ptr<CDialog> window = std::move(m_window);
    Close();
    return window;
}

void CProgressDlg::Close() {
    if (m_ownerDisabled && m_owner)
        m_owner->setEnabled(true);
    m_ownerDisabled = 0;
    m_owner = nullptr;
    m_window.reset();
}
