/*
 * Owns the three sound buffers and the open device that fills or plays them. Prepare works out the
 * format and allocates, OpenDevice starts a device on that format, and a header is then reset,
 * prepared and queued, in that order. The device holds pointers to the headers, and they point
 * into the buffers, so the device has to be closed before either is cleared; Stop and Release keep
 * that order.
 */
#include "audio/WaveBuffers.h"

#include "platform/Trace.h"

#include <climits>
#include <new>

CWaveBuffers::CWaveBuffers(std::unique_ptr<IWaveDriver> driver, const char* name)
    : m_name(name), m_driver(std::move(driver)), m_nDeviceCount(m_driver->DeviceCount()) {}

CWaveBuffers::~CWaveBuffers() {
    Release();
}

bool CWaveBuffers::Prepare(IMessageTarget* window, int milliseconds, int device, int samplesPerSec,
                           int channels, int bitsPerSample) {
    // Buffers of an earlier Prepare may still be queued on an open device.
    Release();
    // Stored after Release, which would clear it.
    m_pWindow = window;
    m_nDevice = device;
    m_bReady = device >= 0;
    const long long blockAlign = static_cast<long long>(channels) * bitsPerSample / 8;
    m_format = {kWaveFormatPcm,
                static_cast<std::uint16_t>(channels),
                static_cast<std::uint32_t>(samplesPerSec),
                static_cast<std::uint32_t>(blockAlign * samplesPerSec),
                static_cast<std::uint16_t>(blockAlign),
                static_cast<std::uint16_t>(bitsPerSample),
                {}};
    // Multiplies before dividing, in 64 bits: 16-bit mono at 8000 Hz for 20 ms gives 2 * 20 * 8000
    // * 1 / 1000 = 320 bytes.
    const long long size =
        static_cast<long long>(bitsPerSample / 8) * milliseconds * samplesPerSec * channels / 1000;
    // A size that does not fit an int becomes 0, which fails below like a lack of memory.
    m_nBufferSize = size > 0 && size <= INT_MAX ? static_cast<int>(size) : 0;
    if (!m_bReady)
        return true;
    // Device numbers start at 0, so with two devices 2 is already out of range.
    if (m_nDeviceCount <= device) {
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
        if (m_nBufferSize <= 0)
            throw std::bad_alloc();
        for (std::vector<std::uint8_t>& data : m_data)
            data.assign(static_cast<std::size_t>(m_nBufferSize), 0);
    } catch (const std::bad_alloc&) {
        Release();
        return false;
    }
    return true;
}

void CWaveBuffers::Stop() {
    m_bReady = false;
    if (m_pDevice) {
        // Reset takes the buffers out of the queue first; UnprepareHeader refuses a header that is
        // still queued.
        m_pDevice->Reset();
        for (int i = 0; i < kBufferCount; ++i)
            UnprepareHeader(i);
        m_pDevice.reset();
        m_bReady = true;
    }
    TraceLine("%s stopped\n", m_name);
}

void CWaveBuffers::Release() {
    if (m_pDevice)
        Stop();
    for (std::vector<std::uint8_t>& data : m_data) {
        // Clearing alone would keep the capacity; the shrink asks for the memory back.
        data.clear();
        data.shrink_to_fit();
    }
    m_headers = {};
    m_pWindow = nullptr;
}

bool CWaveBuffers::OpenDevice() {
    // After a Release there is no window, so opening fails until the next Prepare.
    if (m_pWindow)
        m_pDevice = CWaveDevice::Open(*m_driver, m_nDevice, m_format, *m_pWindow);
    if (!m_pDevice)
        TraceLine("%s: Open device failed\n", m_name);
    return m_pDevice != nullptr;
}

// Overwrites the flags without the device's lock, so the header must not be queued at this point.
void CWaveBuffers::ResetHeader(int index, std::uint32_t length) {
    std::vector<std::uint8_t>& data = m_data[index];
    m_headers[index] = {data.empty() ? nullptr : data.data(), length, 0};
}

bool CWaveBuffers::PrepareHeader(int index) {
    return m_pDevice && m_pDevice->PrepareHeader(m_headers[index]);
}

bool CWaveBuffers::UnprepareHeader(int index) {
    return m_pDevice && m_pDevice->UnprepareHeader(m_headers[index]);
}

bool CWaveBuffers::AddBuffer(int index) {
    return m_pDevice && m_pDevice->AddBuffer(m_headers[index]);
}
