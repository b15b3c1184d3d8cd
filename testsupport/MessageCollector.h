// A message target for tests: keeps what was posted and lets the test wait for it.
#pragma once

#include "link/transport/ThreadMessages.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <vector>

class MessageCollector : public IMessageTarget {
public:
    void PostMessage(ThreadMessage message) override {
        std::lock_guard lock(m_mutex);
        m_messages.push_back(std::move(message));
        m_posted.notify_all();
    }

    // The next message not yet taken, waiting up to timeoutMs for it.
    std::optional<ThreadMessage> Next(int timeoutMs = 5000) {
        std::unique_lock lock(m_mutex);
        if (!m_posted.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                               [this] { return m_taken < m_messages.size(); }))
            return std::nullopt;
        return std::move(m_messages[m_taken++]);
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_posted;
    std::vector<ThreadMessage> m_messages;
    std::size_t m_taken = 0;
};
