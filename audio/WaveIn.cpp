/*
 * Runs the capture side: Start prepares and queues the buffers before it sets the device going,
 * and Requeue then recycles them one at a time in ring order. Start resets m_nCurrent to 0 and
 * Requeue advances it only on success, so each notice needs its own Requeue call. Once Start is
 * past its first check, a failure ends in Stop.
 */
#include "audio/WaveIn.h"

#include "platform/Trace.h"

CWaveIn::CWaveIn(std::unique_ptr<IWaveDriver> driver) : CWaveBuffers(std::move(driver), "WaveIn") {}

bool CWaveIn::Start() {
    if (!m_pWindow || m_pDevice)
        return false;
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
            TraceLine("WaveIn: Prepare head failed\n");
            Stop();
            return false;
        }
        if (!AddBuffer(i)) {
            TraceLine("WaveIn: Add buffer fail\n");
            Stop();
            return false;
        }
    }
    if (!m_pDevice->Start()) {
        TraceLine("WaveIn: Start fail\n");
        Stop();
        return false;
    }
    m_bReady = true;
    TraceLine("WaveIn started ok\n");
    return true;
}

bool CWaveIn::Requeue() {
    if (!m_pDevice || !m_bReady) {
        TraceLine("Recording not ready\n");
        return false;
    }
    // The header is released before it is refilled and prepared again before it is queued. An
    // early return leaves the index in place, so the next call tries this same buffer.
    if (!UnprepareHeader(m_nCurrent)) {
        TraceLine("WaveIn: Unprepare head failed\n");
        return false;
    }
    ResetHeader(m_nCurrent, static_cast<std::uint32_t>(m_nBufferSize));
    if (!PrepareHeader(m_nCurrent)) {
        TraceLine("WaveIn: Prepare head failed\n");
        return false;
    }
    if (!AddBuffer(m_nCurrent)) {
        TraceLine("WaveIn: Write data failed\n");
        return false;
    }
    Advance();
    return true;
}
