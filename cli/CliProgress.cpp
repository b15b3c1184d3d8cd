#include "cli/CliProgress.h"

#include <cstdio>

bool CliProgress::Open() {
    m_open = true;
    m_pos = m_low;
    m_lastTenth = -1;
    return true;
}

void CliProgress::SetRange(int low, int high) {
    m_low = low;
    m_high = high;
    m_pos = low;
}

int CliProgress::Percent() const {
    if (m_high <= m_low)
        return 100;
    const long long done = static_cast<long long>(m_pos - m_low) * 100 / (m_high - m_low);
    return static_cast<int>(done < 0 ? 0 : done > 100 ? 100 : done);
}

void CliProgress::SetStatus(std::string_view text) {
    m_status = text;
    if (m_mode == ProgressMode::Plain && m_open)
        std::fprintf(stderr, "%s\n", m_status.c_str());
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
        if (percent / 10 != m_lastTenth) {
            m_lastTenth = percent / 10;
            std::fprintf(stderr, "%d%%\n", percent);
        }
        return;
    }
    constexpr int kWidth = 30;
    const int filled = percent * kWidth / 100;
    std::fprintf(stderr, "\r[%.*s%*s] %3d%% %-40.40s", filled, "##############################",
                 kWidth - filled, "", percent, m_status.c_str());
    std::fflush(stderr);
}

void CliProgress::Close() {
    if (m_open && m_mode == ProgressMode::Bar)
        std::fputc('\n', stderr);
    m_open = false;
}
