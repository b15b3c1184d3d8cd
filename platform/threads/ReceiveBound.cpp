#include "platform/threads/ReceiveBound.h"

#include "platform/threads/Event.h"

#include <algorithm>
#include <atomic>
#include <utility>

// Shared with every receipt, so a message that outlives its reader (kept by a test, or in a
// queue being dropped) still has something to give its receipt back to.
struct CReceiveBound::State {
    explicit State(std::size_t max) : limit(max) {}
    const std::size_t limit;
    std::atomic<std::size_t> outstanding = 0;
    CEvent room{false};
};

struct CReceiveBound::Receipt {
    Receipt(std::shared_ptr<State> bound, std::size_t count)
        : state(std::move(bound)), pieces(count) {
        state->outstanding.fetch_add(pieces);
    }
    ~Receipt() {
        // Only the step from full to not full can have a reader waiting.
        const std::size_t before = state->outstanding.fetch_sub(pieces);
        if (before >= state->limit && before - pieces < state->limit)
            state->room.Set();
    }
    Receipt(const Receipt&) = delete;
    Receipt& operator=(const Receipt&) = delete;

    std::shared_ptr<State> state;
    const std::size_t pieces;
};

CReceiveBound::CReceiveBound(std::size_t limit)
    : m_state(std::make_shared<State>(std::max<std::size_t>(limit, 1))) {}

bool CReceiveBound::HasRoom() const {
    return m_state->outstanding.load() < m_state->limit;
}

void CReceiveBound::Stamp(ThreadMessage& message, std::size_t pieces) {
    message.receipt = std::make_shared<Receipt>(m_state, pieces);
}

std::size_t CReceiveBound::Outstanding() const {
    return m_state->outstanding.load();
}

std::size_t CReceiveBound::Limit() const {
    return m_state->limit;
}

int CReceiveBound::RoomFd() const {
    return m_state->room.Fd();
}

void CReceiveBound::ConsumeRoom() {
    m_state->room.Consume();
}
