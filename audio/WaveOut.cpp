/*
 * Plays PCM blocks through a ring of buffers while counting the ones the device does not hold.
 * Start primes the queue, Play copies a block into the buffer at m_nCurrent and takes one off the
 * count, and BufferDone gives one back. The count falls only after AddBuffer succeeded, so a
 * refused buffer still counts as free.
 */
#include "audio/WaveOut.h"

#include "platform/Trace.h"

#include <algorithm>
#include <cstring>

CWaveOut::CWaveOut(std::unique_ptr<IWaveDriver> driver)
    : CWaveBuffers(std::move(driver), "WaveOut") {}

bool CWaveOut::Start() {
    if (!m_pWindow || m_pDevice)
        return false;
    m_nFree = kBufferCount;
    m_nCurrent = 0;
    if (m_bReady) {
        m_bReady = false;
        if (!OpenDevice()) {
            Stop();
            return false;
        }
    }
    for (int i = 0; i < kBufferCount; ++i) {
        ResetHeader(i, static_cast<std::uint32_t>(m_nBufferSize));
        if (!PrepareHeader(i)) {
            TraceLine("WaveOut: Prepare head failed\n");
            Stop();
            return false;
        }
    }
    // Buffer 0 is left out and m_nCurrent stays 0, so the first Play fills it; the count goes from
    // 3 to 1.
    for (int i = 1; i < kBufferCount; ++i) {
        std::fill(m_data[i].begin(), m_data[i].end(), 0);
        if (!AddBuffer(i)) {
            TraceLine("WaveOut: Write data failed\n");
            Stop();
            return false;
        }
        --m_nFree;
    }
    m_bReady = true;
    TraceLine("WaveOut started ok\n");
    return true;
}

bool CWaveOut::Play(const std::uint8_t* block, int length) {
    // More than a buffer would run past its end.
    const std::uint32_t bytes = static_cast<std::uint32_t>(std::clamp(length, 0, m_nBufferSize));
    for (;;) {
        if (!m_pDevice || !m_bReady) {
            TraceLine("Playing not ready\n");
            return false;
        }
        if (m_nFree <= 0) {
            TraceLine("WaveOut Buffer full\n");
            return false;
        }
        if (!UnprepareHeader(m_nCurrent)) {
            TraceLine("WaveOut: Unprepare head failed\n");
            return false;
        }
        if (bytes > 0)
            std::memcpy(m_data[m_nCurrent].data(), block, bytes);
        ResetHeader(m_nCurrent, bytes);
        if (!PrepareHeader(m_nCurrent)) {
            TraceLine("WaveOut: Prepare head failed\n");
            return false;
        }
        if (!AddBuffer(m_nCurrent)) {
            TraceLine("WaveOut: Write data failed\n");
            return false;
        }
        --m_nFree;
        Advance();
        // With 1 or 2 free on entry one pass is enough, leaving 0 or 1. With all 3 free the count
        // is 2 after the first pass, so the same block goes into the next buffer too.
        if (m_nFree <= 1)
            return true;
    }
}

void CWaveOut::BufferDone() {
    // A notice still on its way when the player was restarted must not count a fourth buffer.
    m_nFree = std::min(m_nFree + 1, kBufferCount);
}
