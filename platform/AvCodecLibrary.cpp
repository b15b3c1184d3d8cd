#include "platform/AvCodecLibrary.h"

#include <dlfcn.h>

namespace {

struct LoadedLibrary {
    AvCodecLibrary functions;
    bool complete = false;
    std::string error;
};

// A library is kept open for the rest of the run: the codecs made from it live as long as
// their owners.
void* Open(const std::string& name, std::string& error) {
    void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        error = dlerror();
    return handle;
}

template <typename Function>
bool Bind(void* library, const char* name, Function& function, std::string& error) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (!function && error.empty())
        error = std::string("missing function ") + name;
    return function != nullptr;
}

LoadedLibrary Load() {
    LoadedLibrary loaded;
    AvCodecLibrary& f = loaded.functions;
    void* avcodec = Open("libavcodec.so." + std::to_string(LIBAVCODEC_VERSION_MAJOR), loaded.error);
    void* avutil =
        avcodec ? Open("libavutil.so." + std::to_string(LIBAVUTIL_VERSION_MAJOR), loaded.error)
                : nullptr;
    if (!avcodec || !avutil)
        return loaded;
    bool bound = true;
#define VORTOOL_AV_BIND(name) bound = Bind(avcodec, #name, f.name, loaded.error) && bound;
    VORTOOL_AVCODEC_FUNCTIONS(VORTOOL_AV_BIND)
#undef VORTOOL_AV_BIND
#define VORTOOL_AV_BIND(name) bound = Bind(avutil, #name, f.name, loaded.error) && bound;
    VORTOOL_AVUTIL_FUNCTIONS(VORTOOL_AV_BIND)
#undef VORTOOL_AV_BIND
    loaded.complete = bound;
    return loaded;
}

const LoadedLibrary& Library() {
    static const LoadedLibrary library = Load();
    return library;
}

} // namespace

const AvCodecLibrary* AvCodec() {
    return Library().complete ? &Library().functions : nullptr;
}

const std::string& AvCodecLoadError() {
    return Library().error;
}
