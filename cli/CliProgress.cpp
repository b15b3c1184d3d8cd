/*
 * Turns progress calls into output on stderr. SetStatus and StepIt update the state and hand it to
 * Draw, which picks the bar, a plain line or silence by mode. Nothing is drawn before Open or
 * after Close.
 */
#include "cli/CliProgress.h"

#include <cstdio>

bool CliProgress::Open() {
    m_open = true;
    m_pos = m_low;
    // No tenth is ever negative, so -1 makes the next plain Draw print whatever the percentage.
    m_lastTenth = -1;
    m_lastStatus.clear();
    return true;
}

void CliProgress::SetRange(int low, int high) {
    m_low = low;
    m_high = high;
    m_pos = low;
}

int CliProgress::Percent() const {
    // An empty or reversed range counts as finished, which also keeps the division below from
    // dividing by zero.
    if (m_high <= m_low)
        return 100;
    const long long done = static_cast<long long>(m_pos - m_low) * 100 / (m_high - m_low);
    return static_cast<int>(done < 0 ? 0 : done > 100 ? 100 : done);
}

void CliProgress::SetStatus(std::string_view text) {
    m_status = text;
    Draw();
}

void CliProgress::StepIt() {
    m_pos += m_step;
    if (m_pos > m_high)
        m_pos = m_high;
    Draw();
}

void CliProgress::Draw() {
    if (!m_open || m_mode == ProgressMode::None)
        return;
    const int percent = Percent();
    if (m_mode == ProgressMode::Plain) {
        const bool first = m_lastTenth < 0;
        const bool nextTenth = percent / 10 != m_lastTenth;
        // Time alone prints nothing: the status must differ from the last printed one as well.
        const bool aSecondOn =
            Clock::now() - m_lastLine >= std::chrono::seconds(1) && m_status != m_lastStatus;
        if (first || nextTenth || aSecondOn)
            PrintLine(percent);
        return;
    }
    constexpr int kWidth = 30;
    const int filled = percent * kWidth / 100;
    // The carriage return redraws in place. At 50% there are 15 marks and 15 blanks; the status is
    // cut or padded to 40 characters so that a shorter one covers the longer one before it.
    std::fprintf(stderr, "\r[%.*s%*s] %3d%% %-40.40s", filled, "##############################",
                 kWidth - filled, "", percent, m_status.c_str());
    std::fflush(stderr);
}

void CliProgress::PrintLine(int percent) {
    m_lastTenth = percent / 10;
    m_lastLine = Clock::now();
    m_lastStatus = m_status;
    if (m_status.empty())
        std::fprintf(stderr, "%d%%\n", percent);
    else
        std::fprintf(stderr, "%s %d%%\n", m_status.c_str(), percent);
}

void CliProgress::Close() {
    if (m_open && m_mode == ProgressMode::Bar)
        std::fputc('\n', stderr);
    m_open = false;
}
