// The sound card through PortAudio's blocking streams. Device 0 is the system's default
// device of the direction, the others follow in PortAudio's order. Without PortAudio the
// driver has no device.
#include "audio/SoundLibraryMessages.h"
#include "audio/WaveDriver.h"
#include "platform/PortAudioLibrary.h"
#include "platform/SharedLibrary.h"
#include "platform/Trace.h"

#include <mutex>
#include <vector>

namespace {

// PortAudio's set-up, look-up, open and close calls must not run at the same time; a
// stream's own reads and writes need no lock.
std::mutex g_portAudioMutex;

// Leaves sampleFormat untouched when it returns false, for any width without a case here.
bool SampleFormat(int bitsPerSample, PaSampleFormat& sampleFormat) {
    switch (bitsPerSample) {
    case 8: // 8-bit PCM is unsigned
        sampleFormat = paUInt8;
        return true;
    case 16:
        sampleFormat = paInt16;
        return true;
    case 24:
        sampleFormat = paInt24;
        return true;
    case 32:
        sampleFormat = paInt32;
        return true;
    default:
        return false;
    }
}

// Owns one open PaStream and closes it when destroyed. It should go before its driver, because the
// last Pa_Terminate closes streams that are still open.
class CPortAudioStream : public IWaveStream {
public:
    CPortAudioStream(const PortAudioLibrary* library, PaStream* stream, WaveDirection direction,
                     std::size_t blockAlign)
        : m_pa(library), m_stream(stream), m_direction(direction), m_blockAlign(blockAlign) {}
    ~CPortAudioStream() override {
        // The mutex is not recursive, so a stream must not be destroyed by code that already holds
        // it.
        std::lock_guard lock(g_portAudioMutex);
        m_pa->Pa_CloseStream(m_stream);
    }

    bool Start() override {
        std::lock_guard lock(g_portAudioMutex);
        return m_pa->Pa_StartStream(m_stream) == paNoError;
    }

    // The blocking calls wait for the device, so the transfers themselves set the pace.
    bool KeepsTime() const override { return true; }

    bool Transfer(std::uint8_t* bytes, std::size_t count) override {
        // PortAudio counts frames, not bytes: 3840 bytes of 16-bit mono, with a block of 2 bytes,
        // are 1920 frames.
        const unsigned long frames = count / m_blockAlign;
        if (m_direction == WaveDirection::Out) {
            const PaError error = m_pa->Pa_WriteStream(m_stream, bytes, frames);
            // An underflow tells of a gap before this write; the samples given now are still
            // taken, so playing goes on.
            return error == paNoError || error == paOutputUnderflowed;
        }
        const PaError error = m_pa->Pa_ReadStream(m_stream, bytes, frames);
        // Bytes behind the last whole frame are not filled by the read: of 7 bytes with a block of
        // 2, the last one is zeroed here.
        for (std::size_t i = frames * m_blockAlign; i < count; ++i)
            bytes[i] = 0;
        // An overflow means that earlier input was lost, but this buffer is filled, so recording
        // goes on.
        return error == paNoError || error == paInputOverflowed;
    }

private:
    const PortAudioLibrary* const m_pa;
    PaStream* const m_stream;
    const WaveDirection m_direction;
    const std::size_t m_blockAlign;
};

class CPortAudioDriver : public IWaveDriver {
public:
    explicit CPortAudioDriver(WaveDirection direction) : m_pa(PortAudio()), m_direction(direction) {
        std::lock_guard lock(g_portAudioMutex);
        if (!m_pa) {
            TraceLine("%s\n", PortAudioLoadError().c_str());
            return;
        }
        RouteSoundLibraryMessagesToTrace();
        m_initialized = m_pa->Pa_Initialize() == paNoError;
        if (!m_initialized)
            return;
        KeepLoadedLibraries(); // what the device search loaded
        const PaDeviceIndex preferred = direction == WaveDirection::In
                                            ? m_pa->Pa_GetDefaultInputDevice()
                                            : m_pa->Pa_GetDefaultOutputDevice();
        if (preferred != paNoDevice)
            m_devices.push_back(preferred);
        for (PaDeviceIndex i = 0; i < m_pa->Pa_GetDeviceCount(); ++i)
            if (i != preferred && Channels(i) > 0)
                m_devices.push_back(i);
    }
    ~CPortAudioDriver() override {
        std::lock_guard lock(g_portAudioMutex);
        if (m_initialized)
            m_pa->Pa_Terminate();
    }

    WaveDirection Direction() const override { return m_direction; }
    int DeviceCount() const override { return static_cast<int>(m_devices.size()); }

    bool Supports(int device, const WaveFormat& format) override {
        std::lock_guard lock(g_portAudioMutex);
        PaStreamParameters parameters;
        // Without the library the device list is empty, so Parameters refuses any device before
        // m_pa is used.
        return Parameters(device, format, parameters) &&
               m_pa->Pa_IsFormatSupported(In(parameters), Out(parameters), format.samplesPerSec) ==
                   paFormatIsSupported;
    }

    // Null stands for every failure. Passing no callback to Pa_OpenStream is what selects the
    // blocking reads and writes that Transfer relies on.
    std::unique_ptr<IWaveStream> OpenStream(int device, const WaveFormat& format) override {
        std::lock_guard lock(g_portAudioMutex);
        PaStreamParameters parameters;
        PaStream* stream = nullptr;
        if (!Parameters(device, format, parameters) ||
            m_pa->Pa_OpenStream(&stream, In(parameters), Out(parameters), format.samplesPerSec,
                                paFramesPerBufferUnspecified, paClipOff, nullptr,
                                nullptr) != paNoError)
            return nullptr;
        return std::make_unique<CPortAudioStream>(m_pa, stream, m_direction, format.blockAlign);
    }

private:
    // Calls PortAudio without locking, as Parameters does: the caller must hold g_portAudioMutex,
    // and locking again here would deadlock.
    int Channels(PaDeviceIndex index) const {
        const PaDeviceInfo* info = m_pa->Pa_GetDeviceInfo(index);
        if (!info)
            return 0;
        return m_direction == WaveDirection::In ? info->maxInputChannels : info->maxOutputChannels;
    }

    bool Parameters(int device, const WaveFormat& format, PaStreamParameters& parameters) const {
        // A block of 0 bytes is refused because Transfer divides by it.
        if (device < 0 || device >= DeviceCount() || format.blockAlign == 0)
            return false;
        parameters = {};
        parameters.device = m_devices[static_cast<std::size_t>(device)];
        parameters.channelCount = format.channels;
        const PaDeviceInfo* info = m_pa->Pa_GetDeviceInfo(parameters.device);
        if (!info)
            return false;
        // The high latency: the buffers are 240 ms long, safety matters more than delay.
        parameters.suggestedLatency = m_direction == WaveDirection::In
                                          ? info->defaultHighInputLatency
                                          : info->defaultHighOutputLatency;
        return SampleFormat(format.bitsPerSample, parameters.sampleFormat);
    }

    // In and Out give PortAudio null for the unused direction, so a stream is opened one way only.
    // The pointer refers to the caller's parameters and must not outlive them.
    const PaStreamParameters* In(const PaStreamParameters& parameters) const {
        return m_direction == WaveDirection::In ? &parameters : nullptr;
    }
    const PaStreamParameters* Out(const PaStreamParameters& parameters) const {
        return m_direction == WaveDirection::Out ? &parameters : nullptr;
    }

    const PortAudioLibrary* const m_pa;
    const WaveDirection m_direction;
    // Stays false without the library or after a failed initialization; the device list is then
    // empty too.
    bool m_initialized = false;
    std::vector<PaDeviceIndex> m_devices;
};

} // namespace

// Never null: when the library cannot be used, the result is a driver with a device count of 0.
std::unique_ptr<IWaveDriver> CreateSoundCardDriver(WaveDirection direction) {
    return std::make_unique<CPortAudioDriver>(direction);
}
