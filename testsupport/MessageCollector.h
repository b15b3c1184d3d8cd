// A message target for tests: keeps what was posted and lets the test wait for it.
#pragma once

#include "platform/threads/ThreadMessages.h"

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

    // Messages posted and not yet taken; they still hold their payloads.
    std::size_t Waiting() {
        std::lock_guard lock(m_mutex);
        return m_messages.size() - m_taken;
    }

    // Waits up to 5 s until at least n messages wait, then a little longer for more, and
    // returns how many wait: what a reader posts to an owner that does not keep up.
    std::size_t SettledWaiting(std::size_t n) {
        std::unique_lock lock(m_mutex);
        m_posted.wait_for(lock, std::chrono::seconds(5),
                          [&] { return m_messages.size() - m_taken >= n; });
        m_posted.wait_for(lock, std::chrono::milliseconds(200), [] { return false; });
        return m_messages.size() - m_taken;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_posted;
    std::vector<ThreadMessage> m_messages;
    std::size_t m_taken = 0;
};
