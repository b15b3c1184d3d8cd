// How long a command that listens runs: the seconds of its --seconds option, or until it is
// interrupted (Ctrl+C, or terminated), which ends it as its button would.
#pragma once

#include <functional>
#include <string>

inline constexpr double kLongestRunSeconds = 86400;

// "--seconds" takes 0 to kLongestRunSeconds.
bool ParseRunSeconds(const std::string& text, double& seconds);

// Call before the command starts its threads, so that an interrupt reaches WaitForStop
// instead of ending the program.
void BlockStopSignals();

// Waits the seconds (below 0: without limit), until an interrupt, or until goOn (asked about
// every 100 ms) says false. The signal that interrupted it, else 0.
int WaitForStop(double seconds, const std::function<bool()>& goOn = {});
