// Encodings of the settings area: fixed-width texts, big-endian 16-bit words and IPv4
// addresses in dotted order.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// The characters up to the first zero byte, at most width.
inline std::string ReadFixedText(const std::uint8_t* bytes, std::size_t width) {
    const void* zero = std::memchr(bytes, 0, width);
    const std::size_t length =
        zero ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(zero) - bytes) : width;
    return std::string(reinterpret_cast<const char*>(bytes), length);
}

// The text cut to width, then zero bytes up to the width.
inline void StoreFixedText(std::uint8_t* bytes, std::size_t width, std::string_view text) {
    const std::size_t length = text.size() < width ? text.size() : width;
    std::memcpy(bytes, text.data(), length);
    std::memset(bytes + length, 0, width - length);
}

inline unsigned ReadWord(const std::uint8_t* bytes) {
    return static_cast<unsigned>(bytes[0]) << 8 | bytes[1];
}

// The low 16 bits of value, high byte first.
inline void StoreWord(std::uint8_t* bytes, std::int64_t value) {
    bytes[0] = static_cast<std::uint8_t>(value >> 8);
    bytes[1] = static_cast<std::uint8_t>(value);
}

inline std::uint32_t ReadAddress(const std::uint8_t* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) << 24 | static_cast<std::uint32_t>(bytes[1]) << 16 |
           static_cast<std::uint32_t>(bytes[2]) << 8 | bytes[3];
}

inline void StoreAddress(std::uint8_t* bytes, std::uint32_t address) {
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<std::uint8_t>(address >> (24 - 8 * i));
}
