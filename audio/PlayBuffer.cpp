#include "audio/PlayBuffer.h"

#include <algorithm>
#include <cstring>

bool CPlayBuffer::Append(const std::uint8_t* pcm, int bytes) {
    const int kept = std::clamp(bytes, 0, kPlayBufferSize - m_fill);
    if (kept > 0)
        std::memcpy(m_buffer.data() + m_fill, pcm, static_cast<std::size_t>(kept));
    m_fill += kept;
    return m_fill >= kPlayBlockSize;
}
