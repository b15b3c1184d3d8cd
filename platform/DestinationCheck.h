// A converter never writes over its own source: the check comes before anything is written,
// after following links, so that a converter cannot destroy its only input.
#pragma once

#include <span>
#include <string>

class IPrompt;

inline constexpr const char* kDestinationIsSource = "The destination is the source file";

// True when destination is none of the sources; otherwise shows "The destination is the
// source file DESTINATION" and gives false.
bool DestinationIsNotSource(const std::string& destination, std::span<const std::string> sources,
                            IPrompt& prompt);
inline bool DestinationIsNotSource(const std::string& destination, const std::string& source,
                                   IPrompt& prompt) {
    return DestinationIsNotSource(destination, std::span(&source, 1), prompt);
}
