#include "audio/AvLogTrace.h"

#include "platform/AvCodecLibrary.h"
#include "platform/Trace.h"

#include <cstdarg>
#include <mutex>
#include <string>

namespace {

// libavcodec may log one line in several calls; a line is traced once it is complete.
void LogToTrace(void* object, int level, const char* format, va_list arguments) {
    // Only called once the library is there: it is what calls.
    const AvCodecLibrary* av = AvCodec();
    if (level > av->av_log_get_level())
        return;
    thread_local std::string pending;
    thread_local int printPrefix = 1;
    char piece[256];
    av->av_log_format_line2(object, level, format, arguments, piece, sizeof piece, &printPrefix);
    pending += piece;
    if (!pending.empty() && pending.back() == '\n') {
        TraceLine("%s", pending.c_str());
        pending.clear();
    }
}

} // namespace

void RouteAvLogToTrace() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (const AvCodecLibrary* av = AvCodec())
            av->av_log_set_callback(LogToTrace);
    });
}
