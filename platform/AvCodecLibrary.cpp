/*
 * Loads both libraries once, resolves the listed functions by name, and hands the table out only
 * if every lookup succeeded. A failed load is kept as well, so later calls do not retry it.
 */
#include "platform/AvCodecLibrary.h"

#include "platform/SharedLibrary.h"

namespace {

struct LoadedLibrary {
    AvCodecLibrary functions;
    bool complete = false;
    std::string error;
};

LoadedLibrary Load() {
    LoadedLibrary loaded;
    AvCodecLibrary& f = loaded.functions;
    CSharedLibrary avcodec, avutil;
    // The major versions come from the headers compiled in, which keeps struct layouts matched:
    // major 60 opens libavcodec.so.60.
    bool bound = avcodec.Open("libavcodec.so." + std::to_string(LIBAVCODEC_VERSION_MAJOR)) &&
                 avutil.Open("libavutil.so." + std::to_string(LIBAVUTIL_VERSION_MAJOR));
// After the first failure the && skips all further lookups.
#define VORTOOL_AV_BIND(name) bound = bound && avcodec.Bind(#name, f.name);
    VORTOOL_AVCODEC_FUNCTIONS(VORTOOL_AV_BIND)
#undef VORTOOL_AV_BIND
#define VORTOOL_AV_BIND(name) bound = bound && avutil.Bind(#name, f.name);
    VORTOOL_AVUTIL_FUNCTIONS(VORTOOL_AV_BIND)
#undef VORTOOL_AV_BIND
    loaded.complete = bound;
    loaded.error = avcodec.Error().empty() ? avutil.Error() : avcodec.Error();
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
