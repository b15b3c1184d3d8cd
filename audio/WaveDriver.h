// The sound system under CWaveIn and CWaveOut: a sound card through PortAudio, or a file
// that stands for the microphone or the speaker on machines and in tests without one.
#pragma once

#include "audio/WaveFormat.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class IProfile;

enum class WaveDirection { In, Out };

// One open device: records into or plays from the bytes it is given.
class IWaveStream {
public:
    virtual ~IWaveStream() = default;
    virtual bool Start() = 0;
    // Records count bytes into bytes (In) or plays them (Out); false when the device failed.
    virtual bool Transfer(std::uint8_t* bytes, std::size_t count) = 0;
    // A sound card keeps the time itself (Transfer blocks for the audio's duration); a file
    // is read or written at once and the device paces it.
    virtual bool KeepsTime() const = 0;
};

// The devices of one direction.
class IWaveDriver {
public:
    virtual ~IWaveDriver() = default;
    virtual WaveDirection Direction() const = 0;
    virtual int DeviceCount() const = 0;
    // Whether the device can record or play the format, without opening it.
    virtual bool Supports(int device, const WaveFormat& format) = 0;
    // Null when the device cannot be opened.
    virtual std::unique_ptr<IWaveStream> OpenStream(int device, const WaveFormat& format) = 0;
};

// The sound card's devices of the direction.
std::unique_ptr<IWaveDriver> CreateSoundCardDriver(WaveDirection direction);
// A file for the direction: the microphone reads raw 16-bit PCM or a wave file, the speaker
// writes raw PCM.
std::unique_ptr<IWaveDriver> CreateFileDriver(WaveDirection direction, const std::string& path);
// Why path cannot stand for the device of direction, in a few words ("not 8 kHz 16-bit
// mono"); empty when it can. A microphone file named .wav, or beginning as a wave file does,
// must be a whole 8 kHz 16-bit mono wave file; any other is raw PCM. A speaker file must be
// one that can be created.
std::string FileDeviceProblem(WaveDirection direction, const std::string& path);
// The file when path names one, the sound card when it is empty.
std::unique_ptr<IWaveDriver> CreateWaveDriver(WaveDirection direction, const std::string& path);
// As the profile chooses: "UdpAudio"/"MicFile" for In, "UdpAudio"/"SpeakerFile" for Out.
std::unique_ptr<IWaveDriver> CreateWaveDriver(WaveDirection direction, const IProfile& profile);
