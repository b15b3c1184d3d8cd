/*
 * Manages the buffers, headers and device handle that recording and playing have in common.
 * Prepare checks the device and format and allocates; OpenDevice then opens the device, and the
 * header calls pass buffers to it. The headers point into the buffers' memory, so the device is
 * always closed before that memory is freed or replaced.
 */
#include "audio/WaveBuffers.h"

#include "platform/Trace.h"

#include <climits>
#include <new>

// The count is read through m_driver, which is initialised first; the parameter is already empty
// by then.
CWaveBuffers::CWaveBuffers(std::unique_ptr<IWaveDriver> driver, const char* name)
    : m_name(name), m_driver(std::move(driver)), m_deviceCount(m_driver->DeviceCount()) {}

CWaveBuffers::~CWaveBuffers() {
    Release();
}

bool CWaveBuffers::Prepare(IMessageTarget* window, int milliseconds, int device, int samplesPerSec,
                           int channels, int bitsPerSample) {
    // Buffers of an earlier Prepare may still be queued on an open device.
    Release();
    // Set after Release, which clears it.
    m_window = window;
    m_deviceIndex = device;
    m_ready = device >= 0;
    const long long blockAlign = static_cast<long long>(channels) * bitsPerSample / 8;
    m_format = {kWaveFormatPcm,
                static_cast<std::uint16_t>(channels),
                static_cast<std::uint32_t>(samplesPerSec),
                static_cast<std::uint32_t>(blockAlign * samplesPerSec),
                static_cast<std::uint16_t>(blockAlign),
                static_cast<std::uint16_t>(bitsPerSample),
                {}};
    // 240 ms of 16-bit mono at 8000 Hz give 2 * 240 * 8000 * 1 / 1000 = 3840 bytes. The product is
    // taken in 64 bits, and a result that does not fit an int becomes 0.
    const long long size =
        static_cast<long long>(bitsPerSample / 8) * milliseconds * samplesPerSec * channels / 1000;
    m_bufferSize = size > 0 && size <= INT_MAX ? static_cast<int>(size) : 0;
    if (!m_ready)
        return true;
    if (m_deviceCount <= device) {
        TraceLine("%s: No device available\n", m_name);
        Release();
        return false;
    }
    if (!m_driver->Supports(device, m_format)) {
        TraceLine("%s: Format not surportted\n", m_name);
        Release();
        return false;
    }
    try {
        // Sends an unusable size down the same clean-up path as a failed allocation.
        if (m_bufferSize <= 0)
            throw std::bad_alloc();
        for (std::vector<std::uint8_t>& data : m_data)
            data.assign(static_cast<std::size_t>(m_bufferSize), 0);
    } catch (const std::bad_alloc&) {
        Release();
        return false;
    }
    return true;
}

void CWaveBuffers::Stop() {
    m_ready = false;
    if (m_device) {
        // Reset makes the device give back its queued buffers, after which the headers can be
        // unprepared; that needs the device still open, so it is closed last.
        m_device->Reset();
        for (int i = 0; i < kBufferCount; ++i)
            UnprepareHeader(i);
        m_device.reset();
        m_ready = true;
    }
    TraceLine("%s stopped\n", m_name);
}

void CWaveBuffers::Release() {
    if (m_device)
        Stop();
    for (std::vector<std::uint8_t>& data : m_data) {
        data.clear();
        data.shrink_to_fit();
    }
    m_headers = {};
    m_window = nullptr;
}

bool CWaveBuffers::OpenDevice() {
    // After Release or a failed Prepare there is no window, so opening fails here even if m_ready
    // is still set.
    if (m_window)
        m_device = CWaveDevice::Open(*m_driver, m_deviceIndex, m_format, *m_window);
    if (!m_device)
        TraceLine("%s: Open device failed\n", m_name);
    return m_device != nullptr;
}

void CWaveBuffers::ResetHeader(int index, std::uint32_t length) {
    std::vector<std::uint8_t>& data = m_data[index];
    // Without allocated memory the header gets a null pointer, never a stale one.
    m_headers[index] = {data.empty() ? nullptr : data.data(), length, 0};
}

bool CWaveBuffers::PrepareHeader(int index) {
    return m_device && m_device->PrepareHeader(m_headers[index]);
}

bool CWaveBuffers::UnprepareHeader(int index) {
    return m_device && m_device->UnprepareHeader(m_headers[index]);
}

bool CWaveBuffers::AddBuffer(int index) {
    return m_device && m_device->AddBuffer(m_headers[index]);
}
