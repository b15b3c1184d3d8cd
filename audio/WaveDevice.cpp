/*
 * Moves the owner's buffers through a stream on a background thread, in the order AddBuffer queued
 * them: Run takes the front one, Transfer records or plays it, and a notice goes to the owner. One
 * mutex guards the queue and all flags; it is released while bytes are transferred and while a
 * notice is posted. The one condition variable wakes both the thread, waiting for work, and Reset,
 * waiting for the thread to leave a buffer.
 */
#include "audio/WaveDevice.h"

#include "audio/WaveMessages.h"
#include "platform/Trace.h"

#include <algorithm>
#include <cstring>
#include <system_error>

namespace {

using Clock = std::chrono::steady_clock;

// A sound card looks at Reset between pieces of 20 ms.
std::size_t PieceBytes(const WaveFormat& format) {
    const std::size_t align = format.blockAlign;
    // Rounds down to whole blocks, but not below one: 16000 bytes per second in 2-byte blocks
    // gives 320, while 1625 in 65-byte blocks gives 32, which rounds to 0 and becomes 65.
    return std::max(align, format.avgBytesPerSec / 50 / align * align);
}

} // namespace

std::unique_ptr<CWaveDevice> CWaveDevice::Open(IWaveDriver& driver, int device,
                                               const WaveFormat& format, IMessageTarget& owner) {
    // The device's clock runs on bytes per second; a format without them cannot be paced.
    if (format.avgBytesPerSec == 0 || format.blockAlign == 0)
        return nullptr;
    std::unique_ptr<IWaveStream> stream = driver.OpenStream(device, format);
    if (!stream)
        return nullptr;
    std::unique_ptr<CWaveDevice> opened(
        new CWaveDevice(driver.Direction(), std::move(stream), format, owner));
    try {
        opened->m_thread = std::thread(&CWaveDevice::Run, opened.get());
    } catch (const std::system_error&) {
        return nullptr;
    }
    if (opened->m_direction == WaveDirection::Out && !opened->Start())
        return nullptr;
    return opened;
}

CWaveDevice::CWaveDevice(WaveDirection direction, std::unique_ptr<IWaveStream> stream,
                         const WaveFormat& format, IMessageTarget& owner)
    : m_direction(direction), m_stream(std::move(stream)), m_bytesPerSec(format.avgBytesPerSec),
      m_pieceBytes(PieceBytes(format)), m_owner(owner) {}

CWaveDevice::~CWaveDevice() {
    {
        std::lock_guard lock(m_mutex);
        // Set under the lock, or the thread could test m_closing, miss the change and then sleep
        // through the notification.
        m_closing = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

bool CWaveDevice::PrepareHeader(WaveHeader& header) {
    std::lock_guard lock(m_mutex);
    if (!header.data)
        return false;
    header.flags |= WHDR_PREPARED;
    return true;
}

bool CWaveDevice::UnprepareHeader(WaveHeader& header) {
    std::lock_guard lock(m_mutex);
    if (header.flags & WHDR_INQUEUE)
        return false;
    header.flags &= ~WHDR_PREPARED;
    return true;
}

bool CWaveDevice::AddBuffer(WaveHeader& header) {
    std::lock_guard lock(m_mutex);
    if (!(header.flags & WHDR_PREPARED) || (header.flags & WHDR_INQUEUE))
        return false;
    header.flags |= WHDR_INQUEUE;
    m_queue.push_back(&header);
    m_changed.notify_all();
    return true;
}

bool CWaveDevice::Start() {
    std::lock_guard lock(m_mutex);
    // The stream is started once; after a Reset, a recorder's Start only sets m_running again.
    if (!m_streamStarted && !m_stream->Start())
        return false;
    m_streamStarted = true;
    m_running = true;
    m_changed.notify_all();
    return true;
}

void CWaveDevice::Reset() {
    std::unique_lock lock(m_mutex);
    m_abort = true;
    m_changed.notify_all();
    // Waiting releases the mutex, so the thread can end its current piece and clear m_busy;
    // m_abort keeps it from taking the next buffer.
    m_changed.wait(lock, [this] { return !m_busy; });
    for (WaveHeader* header : m_queue)
        header->flags &= ~WHDR_INQUEUE;
    m_queue.clear();
    if (m_direction == WaveDirection::In)
        m_running = false;
    m_abort = false;
    // Forgets the deadline of the abandoned buffer; otherwise the next one would be timed from the
    // end of audio that was cut off.
    m_due = {};
}

void CWaveDevice::Run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock,
                       [this] { return m_closing || (!m_abort && m_running && !m_queue.empty()); });
        if (m_closing)
            return;
        WaveHeader& header = *m_queue.front();
        m_busy = true;
        const bool finished = Transfer(header, lock);
        m_busy = false;
        // A Reset may be waiting for this buffer, whether it was cut off or done.
        m_changed.notify_all();
        if (!finished)
            continue;
        ThreadMessage notice;
        notice.object = MessagePointer(&header);
        if (m_direction == WaveDirection::In) {
            notice.message = MM_WIM_DATA;
            notice.data.assign(header.data, header.data + header.bufferLength);
        } else {
            notice.message = MM_WOM_DONE;
        }
        // Cleared before the notice goes out, so the owner can unprepare the buffer as soon as it
        // handles it; recorded bytes were copied while the device still held the buffer.
        header.flags &= ~WHDR_INQUEUE;
        m_queue.pop_front();
        lock.unlock();
        m_owner.PostMessage(std::move(notice));
        lock.lock();
    }
}

bool CWaveDevice::Transfer(WaveHeader& header, std::unique_lock<std::mutex>& lock) {
    std::uint8_t* const bytes = header.data;
    const std::size_t length = header.bufferLength;
    const bool keepsTime = m_stream->KeepsTime();
    // Counts from now if the last deadline has passed, so idle time is not made up in a rush. 480
    // bytes at 16000 per second add 30000 microseconds; the product is taken in 64 bits because 32
    // would overflow above 4294 bytes.
    m_due = std::max(m_due, Clock::now()) +
            std::chrono::microseconds(length * 1'000'000ull / m_bytesPerSec);
    bool ok = true;
    if (keepsTime) {
        for (std::size_t done = 0; done < length && ok; done += m_pieceBytes) {
            if (Interrupted())
                return false;
            lock.unlock();
            ok = m_stream->Transfer(bytes + done, std::min(m_pieceBytes, length - done));
            lock.lock();
        }
    }
    // A file, and a sound card that failed, go at the clock's pace.
    if ((!keepsTime || !ok) && m_changed.wait_until(lock, m_due, [this] { return Interrupted(); }))
        return false;
    // A file is touched only after its time is up, so a buffer cut off during the wait leaves it
    // unread or unwritten.
    if (!keepsTime) {
        lock.unlock();
        ok = m_stream->Transfer(bytes, length);
        lock.lock();
    }
    if (!ok) {
        // The owner still gets its buffer, as silence, so that its flow of buffers goes on.
        if (m_direction == WaveDirection::In)
            std::memset(bytes, 0, length);
        if (!m_failureTraced)
            TraceLine("%s: Device failed\n",
                      m_direction == WaveDirection::In ? "WaveIn" : "WaveOut");
        m_failureTraced = true;
    }
    return true;
}
