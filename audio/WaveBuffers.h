// The model CWaveIn and CWaveOut share: the format, three rotating buffers of equal size
// with their headers, the buffer handled next, and the open device. Prepare allocates the
// buffers once; they are reused in turn until Release.
#pragma once

#include "audio/WaveDevice.h"
#include "audio/WaveDriver.h"
#include "audio/WaveFormat.h"
#include "audio/WaveHeader.h"
#include "platform/threads/ThreadMessages.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class CWaveBuffers {
public:
    static constexpr int kBufferCount = 3;

    CWaveBuffers(const CWaveBuffers&) = delete;
    CWaveBuffers& operator=(const CWaveBuffers&) = delete;

    // Stores the owner (which receives the device's notices), the device and the format,
    // and allocates the three buffers of (bits / 8) x milliseconds x rate x channels / 1000
    // bytes. A device number below 0 allocates nothing and returns true.
    bool Prepare(IMessageTarget* window, int milliseconds, int device, int samplesPerSec,
                 int channels, int bitsPerSample);
    // Closes the device, with every buffer given back unfinished.
    void Stop();
    // Stops and frees the buffers; Start fails until the next Prepare.
    void Release();

    int BufferSize() const { return m_bufferSize; }
    int CurrentIndex() const { return m_current; }
    bool IsOpen() const { return m_device != nullptr; }

protected:
    CWaveBuffers(std::unique_ptr<IWaveDriver> driver, const char* name);
    ~CWaveBuffers();

    // Opens the device for the window; traces "<name>: Open device failed".
    bool OpenDevice();
    // Points the header at its buffer, with the length, and no flags.
    void ResetHeader(int index, std::uint32_t length);
    bool PrepareHeader(int index);
    bool UnprepareHeader(int index);
    bool AddBuffer(int index);
    void Advance() { m_current = (m_current + 1) % kBufferCount; }

    const char* const m_name; // "WaveIn" or "WaveOut", the start of every trace
    const std::unique_ptr<IWaveDriver> m_driver;
    IMessageTarget* m_window = nullptr;
    bool m_ready = false;
    int m_deviceIndex = 0;
    const int m_deviceCount;
    std::unique_ptr<CWaveDevice> m_device;
    WaveFormat m_format;
    int m_bufferSize = 0;
    std::array<WaveHeader, kBufferCount> m_headers{};
    std::array<std::vector<std::uint8_t>, kBufferCount> m_data;
    int m_current = 0;
};
