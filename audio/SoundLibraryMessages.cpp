/*
 * Finds the message setters of ALSA and JACK by name among the symbols loaded in the process and
 * gives them handlers that write to the trace.
 */
#include "audio/SoundLibraryMessages.h"

#include "platform/Trace.h"

#include <cstdarg>
#include <cstdio>
#include <dlfcn.h>
#include <mutex>

namespace {

void AlsaMessage(const char* file, int line, const char* function, int error, const char* format,
                 ...) {
    // vsnprintf cuts a longer message to 199 characters and still ends it with a zero.
    char text[200];
    std::va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    TraceLine("ALSA %s:%d (%s) %s (%d)", file, line, function, text, error);
}

void JackMessage(const char* text) {
    TraceLine("JACK %s", text);
}

using AlsaHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using JackHandler = void (*)(const char*);

// Calls the library's setter with the handler when the library is loaded.
template <typename Result, typename Handler> void Install(const char* setter, Handler handler) {
    // Result and Handler must match the setter's real signature, because the cast from void* hides
    // a mismatch from the compiler.
    if (void* symbol = dlsym(RTLD_DEFAULT, setter))
        reinterpret_cast<Result (*)(Handler)>(symbol)(handler);
}

} // namespace

void RouteSoundLibraryMessagesToTrace() {
    static std::once_flag once;
    std::call_once(once, [] {
        Install<int, AlsaHandler>("snd_lib_error_set_handler", AlsaMessage);
        Install<void, JackHandler>("jack_set_error_function", JackMessage);
        Install<void, JackHandler>("jack_set_info_function", JackMessage);
    });
}
