// phonesim's account of what it does: one line per event on stdout, flushed at once.
#pragma once

void SimLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Steady clock in milliseconds.
long long NowMs();
