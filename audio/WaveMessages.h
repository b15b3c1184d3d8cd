// The notices a wave device posts to its owner, with the sound system's own numbers.
#pragma once

// A recorder's buffer is full: object names the buffer (its header), data holds
// the recorded bytes.
inline constexpr unsigned MM_WIM_DATA = 0x3C0;
// A player's buffer has been played: object names the buffer.
inline constexpr unsigned MM_WOM_DONE = 0x3BD;
