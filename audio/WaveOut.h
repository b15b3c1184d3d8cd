// The player: three play buffers and a count of those not queued. The device posts
// MM_WOM_DONE to the window for each buffer played; the window calls BufferDone for it.
#pragma once

#include "audio/WaveBuffers.h"

class CWaveOut : public CWaveBuffers {
public:
    explicit CWaveOut(std::unique_ptr<IWaveDriver> driver);

    // Opens the device and queues two buffers of silence, so that buffer 0 takes the first
    // sound and one buffer is left free.
    bool Start();
    // Queues one block of PCM (a longer block is cut to the buffer size). A full queue
    // drops it. After the device ran dry the block is queued twice, to keep one buffer in
    // reserve ahead of the next block.
    bool Play(const std::uint8_t* block, int length);
    void BufferDone();

    int FreeCount() const { return m_free; }

private:
    int m_free = 0;
};
