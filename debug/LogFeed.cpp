#include "debug/LogFeed.h"

#include "gui/PhoneText.h"

CLogFeed::CLogFeed() {
    m_timer.setSingleShot(true);
    m_timer.setInterval(kLogFeedIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { Flush(); });
}

void CLogFeed::Take(const std::vector<std::uint8_t>& bytes) {
    m_pending.append(bytes.begin(), bytes.end());
    if (m_edit) {
        if (const std::size_t excess = m_edit->Limit().Excess(m_pending.size()))
            m_dropped = DropOldestLines(m_pending, excess) > 0 || m_dropped;
    }
    if (!m_timer.isActive())
        m_timer.start();
}

void CLogFeed::Flush() {
    m_timer.stop();
    if (!m_edit || m_pending.empty())
        return;
    if (m_dropped)
        m_edit->NoteDropped();
    m_dropped = false;
    const QString text = PhoneTextToUi(m_pending);
    m_pending.clear();
    m_edit->InsertLog(text);
}
