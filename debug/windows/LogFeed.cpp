#include "debug/windows/LogFeed.h"

#include "gui/PhoneText.h"

#include <utility>

CLogFeed::CLogFeed() {
    m_timer.setSingleShot(true);
    m_timer.setInterval(kLogFeedIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { Flush(); });
}

void CLogFeed::Take(const std::vector<std::uint8_t>& bytes, bool dropped) {
    m_pending.append(bytes.begin(), bytes.end());
    m_took = true;
    m_dropped = m_dropped || dropped;
    if (m_edit) {
        if (const std::size_t excess = m_edit->Limit().Excess(m_pending.size()))
            m_dropped = DropOldestLines(m_pending, excess) > 0 || m_dropped;
    }
    if (!m_timer.isActive())
        m_timer.start();
}

void CLogFeed::Flush() {
    m_timer.stop();
    if (!m_edit)
        return;
    if (m_dropped)
        m_edit->NoteDropped();
    m_dropped = false;
    if (!m_pending.empty()) {
        const QString text = PhoneTextToUi(m_pending);
        m_pending.clear();
        m_edit->InsertLog(text);
    }
    if (std::exchange(m_took, false) && m_onTaken)
        m_onTaken();
}
