// The recorder: three capture buffers queued in turn. The device posts MM_WIM_DATA with the
// recorded bytes to the window for each full buffer; the window calls Requeue for it.
#pragma once

#include "audio/WaveBuffers.h"

class CWaveIn : public CWaveBuffers {
public:
    explicit CWaveIn(std::unique_ptr<IWaveDriver> driver);

    // Opens the device and queues all three buffers.
    bool Start();
    // Hands the buffer of the notice being handled (the one at the current index) back to
    // the device.
    bool Requeue();
};
