#include "platform/PortAudioLibrary.h"

#include "platform/SharedLibrary.h"

namespace {

struct LoadedLibrary {
    PortAudioLibrary functions;
    bool complete = false;
    std::string error;
};

LoadedLibrary Load() {
    LoadedLibrary loaded;
    PortAudioLibrary& f = loaded.functions;
    CSharedLibrary portAudio;
    // Global, so that the messages of ALSA and JACK can be routed by looking their setters up.
    bool bound = portAudio.Open("libportaudio.so.2", true);
#define VORTOOL_PA_BIND(name) bound = bound && portAudio.Bind(#name, f.name);
    VORTOOL_PORTAUDIO_FUNCTIONS(VORTOOL_PA_BIND)
#undef VORTOOL_PA_BIND
    loaded.complete = bound;
    loaded.error = portAudio.Error();
    return loaded;
}

const LoadedLibrary& Library() {
    static const LoadedLibrary library = Load();
    return library;
}

} // namespace

const PortAudioLibrary* PortAudio() {
    return Library().complete ? &Library().functions : nullptr;
}

const std::string& PortAudioLoadError() {
    return Library().error;
}
