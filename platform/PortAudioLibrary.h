// PortAudio, the sound card's library, opened the first time a sound card driver is made:
// only the audio test plays and records, and PortAudio brings the sound systems' libraries
// (ALSA, JACK) with it.
#pragma once

#include <portaudio.h>

#include <string>

#define VORTOOL_PORTAUDIO_FUNCTIONS(X)                                                             \
    X(Pa_Initialize)                                                                               \
    X(Pa_Terminate)                                                                                \
    X(Pa_GetDeviceCount)                                                                           \
    X(Pa_GetDefaultInputDevice)                                                                    \
    X(Pa_GetDefaultOutputDevice)                                                                   \
    X(Pa_GetDeviceInfo)                                                                            \
    X(Pa_IsFormatSupported)                                                                        \
    X(Pa_OpenStream)                                                                               \
    X(Pa_StartStream)                                                                              \
    X(Pa_CloseStream)                                                                              \
    X(Pa_ReadStream)                                                                               \
    X(Pa_WriteStream)

// One pointer per function, under the function's own name: pa->Pa_OpenStream(...).
struct PortAudioLibrary {
#define VORTOOL_PA_POINTER(name) decltype(&::name) name = nullptr;
    VORTOOL_PORTAUDIO_FUNCTIONS(VORTOOL_PA_POINTER)
#undef VORTOOL_PA_POINTER
};

// The library, opened on the first call (from any thread) so that the sound systems'
// libraries it loads can be found by name afterwards; null when it or one of its functions
// is missing, which the driver treats as a machine without a sound card.
const PortAudioLibrary* PortAudio();
// Why PortAudio() is null; empty when it is not.
const std::string& PortAudioLoadError();
