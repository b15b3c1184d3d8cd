#include "cli/commands/DebugWriter.h"

#include "cli/PhoneTextOutput.h"
#include "platform/PhoneCodePage.h"

#include <cerrno>
#include <chrono>
#include <unistd.h>
#include <utility>

struct CDebugWriter::State {
    explicit State(int output) : fd(output) {}

    const int fd;
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::string queued;
    std::size_t writing = 0; // bytes taken from the queue and not yet written
    std::size_t dropped = 0;
    bool finishing = false;
    bool done = false;
    End end = End::None;
    int error = 0;
};

CDebugWriter::CDebugWriter(int fd, bool timestamps, std::string codePage,
                           std::optional<DebugJsonLines> json)
    : m_state(std::make_shared<State>(fd)), m_timestamps(timestamps),
      m_codePage(std::move(codePage)), m_json(std::move(json)) {
    m_thread = std::thread(Write, m_state);
}

CDebugWriter::~CDebugWriter() {
    if (m_thread.joinable())
        Finish(0);
}

void CDebugWriter::PostMessage(ThreadMessage message) {
    if (message.message == WM_COMM_FAILED) {
        std::lock_guard lock(m_state->mutex);
        if (m_state->end == End::None)
            m_state->end = End::LineGone;
        return;
    }
    if (message.message != WM_OUTPUT_TEXT)
        return;
    const std::string_view bytes(reinterpret_cast<const char*>(message.data.data()),
                                 std::min(message.size, message.data.size()));
    if (m_json) {
        Queue(m_json->Add(PhoneBytesToUtf8(bytes, m_codePage), DebugClock::now()));
        return;
    }
    if (!m_timestamps && m_codePage.empty()) {
        Queue(bytes);
        return;
    }
    std::string text =
        m_timestamps ? m_stamper.Stamp(bytes, DebugClock::now()) : std::string(bytes);
    if (!m_codePage.empty())
        text = EscapeControls(PhoneBytesToUtf8(text, m_codePage), true);
    Queue(text);
}

void CDebugWriter::Queue(std::string_view text) {
    if (text.empty())
        return;
    {
        std::lock_guard lock(m_state->mutex);
        if (m_state->queued.size() + text.size() > kDebugOutputQueueLimit) {
            m_state->dropped += text.size();
            return;
        }
        // The writer waits only on an empty queue, and for more text until the queue holds a
        // chunk: text added to waiting text needs no wake, and the writer takes it with the
        // rest in one write.
        const std::size_t before = m_state->queued.size();
        m_state->queued += text;
        if (before != 0 &&
            (before >= kDebugWriteChunk || m_state->queued.size() < kDebugWriteChunk))
            return;
    }
    m_state->changed.notify_all();
}

void CDebugWriter::Write(const std::shared_ptr<State>& state) {
    std::unique_lock lock(state->mutex);
    // Swapped with the queue each round, so that both keep their room.
    std::string text;
    for (;;) {
        state->changed.wait(lock, [&] { return !state->queued.empty() || state->finishing; });
        if (state->queued.empty())
            break;
        state->changed.wait_for(lock, kDebugWriteGather, [&] {
            return state->finishing || state->queued.size() >= kDebugWriteChunk;
        });
        text.clear();
        text.swap(state->queued);
        state->writing = text.size();
        lock.unlock();
        std::size_t at = 0;
        int error = 0;
        while (at < text.size()) {
            const ssize_t n = write(state->fd, text.data() + at, text.size() - at);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                error = errno;
                break;
            }
            at += static_cast<std::size_t>(n);
        }
        lock.lock();
        state->writing = text.size() - at;
        if (error) {
            if (state->end == End::None || state->end == End::LineGone)
                state->end = error == EPIPE ? End::PipeClosed : End::WriteError;
            state->error = error;
            break;
        }
    }
    state->done = true;
    state->changed.notify_all();
}

CDebugWriter::End CDebugWriter::Ending() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->end;
}

int CDebugWriter::Error() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->error;
}

std::size_t CDebugWriter::Dropped() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->dropped;
}

std::size_t CDebugWriter::Unwritten() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->queued.size() + m_state->writing;
}

bool CDebugWriter::Finish(int timeoutMs) {
    if (!m_thread.joinable())
        return m_state->done;
    if (m_json)
        Queue(std::exchange(m_json, std::nullopt)->Finish());
    bool done;
    {
        std::unique_lock lock(m_state->mutex);
        m_state->finishing = true;
        m_state->changed.notify_all();
        done = m_state->changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                         [&] { return m_state->done; });
    }
    if (done)
        m_thread.join();
    else
        m_thread.detach(); // blocked in write: the state lives on with the thread
    return done;
}
