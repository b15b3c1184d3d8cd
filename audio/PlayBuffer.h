// Decoded PCM of the audio test waiting to be played: whatever the received packets decode
// to is gathered until one play block of 240 ms is complete, which goes to the player; the
// audio decoded beyond that block in the same moment is dropped.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int kPlayBufferSize = 4864;
inline constexpr int kPlayBlockSize = 3840;

class CPlayBuffer {
public:
    // Appends decoded PCM behind the fill. Audio that would run past the buffer's end is
    // cut off there. True when a play block is complete: hand Block() to the player, then
    // call TakeBlock().
    bool Append(const std::uint8_t* pcm, int bytes);
    const std::uint8_t* Block() const { return m_buffer.data(); }
    // Empties the buffer; the bytes beyond the block are dropped.
    void TakeBlock() { m_fill = 0; }
    int Fill() const { return m_fill; }

private:
    std::array<std::uint8_t, kPlayBufferSize> m_buffer{};
    int m_fill = 0;
};
