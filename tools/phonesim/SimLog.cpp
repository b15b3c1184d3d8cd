/*
 * Writes each event as one whole line under a mutex, so that lines from several threads do not
 * mix, and reads the steady clock in milliseconds.
 */
#include "tools/phonesim/SimLog.h"

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace {
std::mutex g_logMutex;
}

void SimLog(const char* format, ...) {
    std::lock_guard lock(g_logMutex);
    std::va_list args;
    va_start(args, format);
    std::vfprintf(stdout, format, args);
    va_end(args);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

long long NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
