#include "platform/threads/Event.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

CEvent::CEvent(bool manualReset, bool signalled) : m_manualReset(manualReset) {
    m_fd = eventfd(signalled ? 1 : 0, EFD_NONBLOCK | EFD_CLOEXEC);
}

CEvent::~CEvent() {
    if (m_fd >= 0)
        close(m_fd);
}

void CEvent::Set() {
    const std::uint64_t one = 1;
    // The counter only ever holds a few units, so the write cannot block or overflow.
    while (write(m_fd, &one, sizeof one) < 0 && errno == EINTR) {
    }
}

void CEvent::Reset() {
    std::uint64_t value = 0;
    while (read(m_fd, &value, sizeof value) < 0 && errno == EINTR) {
    }
}

bool CEvent::Consume() {
    if (m_manualReset)
        return true;
    // Reading takes the whole counter, so Sets that piled up count as one.
    std::uint64_t value = 0;
    ssize_t n;
    while ((n = read(m_fd, &value, sizeof value)) < 0 && errno == EINTR) {
    }
    return n == sizeof value;
}

bool CEvent::Wait(int timeoutMs) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int remaining = kInfinite;
        if (timeoutMs != kInfinite) {
            const auto left =
                std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            remaining = left > 0 ? static_cast<int>(left) : 0;
        }
        pollfd entry{m_fd, POLLIN, 0};
        const int ready = poll(&entry, 1, remaining);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        if (Consume())
            return true;
        if (remaining == 0)
            return false;
    }
}
