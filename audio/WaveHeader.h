// The header of one buffer handed to a wave device. The owner fills it while the buffer is
// its own; from AddBuffer until the device returns it, only the device touches it.
#pragma once

#include <cstdint>

inline constexpr std::uint32_t WHDR_PREPARED = 0x02; // ready to be queued
inline constexpr std::uint32_t WHDR_INQUEUE = 0x10;  // queued on the device

struct WaveHeader {
    std::uint8_t* data = nullptr;
    std::uint32_t bufferLength = 0; // bytes to record or to play
    std::uint32_t flags = 0;
};
