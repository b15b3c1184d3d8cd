/*
 * Chooses the file driver when a path is given and the sound card when it is empty; the profile
 * overload looks up the path by direction and passes it on.
 */
#include "audio/WaveDriver.h"

#include "platform/Profile.h"

std::unique_ptr<IWaveDriver> CreateWaveDriver(WaveDirection direction, const std::string& path) {
    return path.empty() ? CreateSoundCardDriver(direction) : CreateFileDriver(direction, path);
}

std::unique_ptr<IWaveDriver> CreateWaveDriver(WaveDirection direction, const IProfile& profile) {
    const char* key = direction == WaveDirection::In ? "MicFile" : "SpeakerFile";
    return CreateWaveDriver(direction, profile.GetProfileString("UdpAudio", key));
}
