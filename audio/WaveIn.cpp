/*
 * Keeps a recorder supplied with buffers: Start queues them all before recording begins, and each
 * data notice is answered by one Requeue. The device fills buffers in queue order, so m_current
 * follows the notices without looking at which header they name.
 */
#include "audio/WaveIn.h"

#include "platform/Trace.h"

CWaveIn::CWaveIn(std::unique_ptr<IWaveDriver> driver) : CWaveBuffers(std::move(driver), "WaveIn") {}

bool CWaveIn::Start() {
    if (!m_window || m_device)
        return false;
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
    if (!m_device->Start()) {
        TraceLine("WaveIn: Start fail\n");
        Stop();
        return false;
    }
    // Raised only when everything above worked; Requeue refuses to run without it.
    m_ready = true;
    TraceLine("WaveIn started ok\n");
    return true;
}

bool CWaveIn::Requeue() {
    if (!m_device || !m_ready) {
        TraceLine("Recording not ready\n");
        return false;
    }
    // Fails if the device still holds the buffer, as when Requeue is called without a notice;
    // m_current then stays where it is.
    if (!UnprepareHeader(m_current)) {
        TraceLine("WaveIn: Unprepare head failed\n");
        return false;
    }
    ResetHeader(m_current, static_cast<std::uint32_t>(m_bufferSize));
    if (!PrepareHeader(m_current)) {
        TraceLine("WaveIn: Prepare head failed\n");
        return false;
    }
    if (!AddBuffer(m_current)) {
        TraceLine("WaveIn: Write data failed\n");
        return false;
    }
    Advance();
    return true;
}
