// The path from a worker's WM_OUTPUT_TEXT messages into a log on the GUI thread. The text
// of many messages is gathered and inserted in one go every few milliseconds, so a flood
// costs the GUI thread a few insertions a second instead of one per datagram, and nothing
// is dropped that the log could hold: text waiting beyond the log's bound would be trimmed
// from the log right away, so it goes here already, and the log says so. A worker that
// waits for its text to be taken (the paced UDP debug thread) hears so after each
// insertion, through the taken handler.
#pragma once

#include "debug/windows/LogEdit.h"

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

inline constexpr int kLogFeedIntervalMs = 30;

class CLogFeed : public QObject {
public:
    CLogFeed();

    // The log the text goes to (null: it waits).
    void SetEdit(CLogEdit* edit) { m_edit = edit; }
    // Bytes in the phone's code page; dropped: the sender already dropped lines before them.
    void Take(const std::vector<std::uint8_t>& bytes, bool dropped = false);
    // Called once per insertion that took text.
    void SetTakenHandler(std::function<void()> handler) { m_onTaken = std::move(handler); }
    // Inserts what waits now.
    void Flush();
    std::size_t Waiting() const { return m_pending.size(); }

private:
    CLogEdit* m_edit = nullptr;
    std::string m_pending;
    bool m_dropped = false;
    bool m_took = false; // text came since the last insertion
    std::function<void()> m_onTaken;
    QTimer m_timer;
};
