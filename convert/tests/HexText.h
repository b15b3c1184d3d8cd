// Builds Intel-hex record lines for tests, with the checksum that makes all bytes of the
// record sum to 0 modulo 256.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

inline std::string HexRecord(int address, std::string_view bytes, int type = 0) {
    char field[8];
    std::string line = ":";
    unsigned sum = 0;
    auto put = [&](unsigned value) {
        std::snprintf(field, sizeof field, "%02X", value & 0xFF);
        line += field;
        sum += value & 0xFF;
    };
    put(static_cast<unsigned>(bytes.size()));
    put(static_cast<unsigned>(address) >> 8);
    put(static_cast<unsigned>(address));
    put(static_cast<unsigned>(type));
    for (char c : bytes)
        put(static_cast<std::uint8_t>(c));
    put(0x100 - (sum & 0xFF));
    return line + "\n";
}

inline const std::string kEndOfFileRecord = ":00000001FF\n";
