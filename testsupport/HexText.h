// Builds Intel-hex record lines for tests, with the checksum that makes all bytes of the
// record sum to 0 modulo 256.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

inline std::string HexRecord(int address, std::string_view bytes, int type = 0,
                             std::string_view lineEnd = "\n") {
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
    return line.append(lineEnd);
}

inline const std::string kEndOfFileRecord = ":00000001FF\n";

// A whole hex file of data from address 0: records of 16 bytes and the end-of-file record,
// with CR LF line ends as the firmware build writes them.
inline std::string HexFileText(std::string_view data) {
    std::string text;
    for (std::size_t at = 0; at < data.size(); at += 16)
        text += HexRecord(static_cast<int>(at), data.substr(at, 16), 0, "\r\n");
    return text + ":00000001FF\r\n";
}
