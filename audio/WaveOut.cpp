/*
 * Feeds sound blocks to a player that runs from the moment it is opened, with m_free counting the
 * buffers not queued. Start and Play lower the count as they queue, and BufferDone raises it for
 * each notice. The device's thread only posts notices, so the count needs no lock as long as these
 * methods are called on one thread.
 */
#include "audio/WaveOut.h"

#include "platform/Trace.h"

#include <algorithm>
#include <cstring>

CWaveOut::CWaveOut(std::unique_ptr<IWaveDriver> driver)
    : CWaveBuffers(std::move(driver), "WaveOut") {}

bool CWaveOut::Start() {
    if (!m_window || m_device)
        return false;
    m_free = kBufferCount;
    m_current = 0;
    if (m_ready) {
        m_ready = false;
        if (!OpenDevice()) {
            Stop();
            return false;
        }
    }
    for (int i = 0; i < kBufferCount; ++i) {
        ResetHeader(i, static_cast<std::uint32_t>(m_bufferSize));
        if (!PrepareHeader(i)) {
            TraceLine("WaveOut: Prepare head failed\n");
            Stop();
            return false;
        }
    }
    for (int i = 1; i < kBufferCount; ++i) {
        std::fill(m_data[i].begin(), m_data[i].end(), 0);
        if (!AddBuffer(i)) {
            TraceLine("WaveOut: Write data failed\n");
            Stop();
            return false;
        }
        // Ends at 1 of 3: buffers 1 and 2 are queued, and m_current still points at 0.
        --m_free;
    }
    m_ready = true;
    TraceLine("WaveOut started ok\n");
    return true;
}

bool CWaveOut::Play(const std::uint8_t* block, int length) {
    // More than a buffer would run past its end.
    const std::uint32_t bytes = static_cast<std::uint32_t>(std::clamp(length, 0, m_bufferSize));
    for (;;) {
        if (!m_device || !m_ready) {
            TraceLine("Playing not ready\n");
            return false;
        }
        if (m_free <= 0) {
            TraceLine("WaveOut Buffer full\n");
            return false;
        }
        // Comes before the copy because it fails for a buffer still queued, whose bytes may be
        // playing.
        if (!UnprepareHeader(m_current)) {
            TraceLine("WaveOut: Unprepare head failed\n");
            return false;
        }
        if (bytes > 0)
            std::memcpy(m_data[m_current].data(), block, bytes);
        ResetHeader(m_current, bytes);
        if (!PrepareHeader(m_current)) {
            TraceLine("WaveOut: Prepare head failed\n");
            return false;
        }
        if (!AddBuffer(m_current)) {
            TraceLine("WaveOut: Write data failed\n");
            return false;
        }
        --m_free;
        Advance();
        // With 3 free, the first pass leaves 2 and the loop queues the block again, leaving 1;
        // with 2 or 1 free a single pass is enough.
        if (m_free <= 1)
            return true;
    }
}

void CWaveOut::BufferDone() {
    // A notice still on its way when the player was restarted must not count a fourth buffer.
    m_free = std::min(m_free + 1, kBufferCount);
}
