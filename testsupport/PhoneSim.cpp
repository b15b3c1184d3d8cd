/*
 * Runs one phonesim process on a scratch state folder and reads back files from that folder. The
 * seeds have to be on disk before the process starts, so the constructor creates the folder and
 * writes them first.
 */
#include "testsupport/PhoneSim.h"

#include <filesystem>
#include <fstream>
#include <sstream>

PhoneSim::PhoneSim(const std::vector<std::string>& args, const Files& seeds) {
    std::filesystem::create_directories(m_folder.Path() / "state");
    for (const auto& [name, bytes] : seeds)
        std::ofstream(StatePath(name), std::ios::binary) << bytes;
    m_process =
        std::make_unique<PhoneSimProcess>(BuiltProgram("tools/phonesim/phonesim"),
                                          m_folder / "state", m_folder / "phonesim.log", args);
}

std::string PhoneSim::State(const std::string& name) const {
    std::ifstream in(StatePath(name), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<std::string> PhoneSim::SentDebugDatagrams() const {
    const std::string file = State("debug-udp.sent");
    std::vector<std::string> datagrams;
    // Each record is a 4-byte little-endian length and then that many bytes: 05 00 00 00 means 5,
    // so the next record starts 9 bytes on. A tail under 4 bytes is ignored.
    for (std::size_t at = 0; at + 4 <= file.size();) {
        std::size_t length = 0;
        for (int i = 3; i >= 0; --i)
            length =
                length << 8 | static_cast<unsigned char>(file[at + static_cast<std::size_t>(i)]);
        datagrams.push_back(file.substr(at + 4, length));
        at += 4 + length;
    }
    return datagrams;
}

std::string PatternBytes(std::size_t n, unsigned seed) {
    std::string bytes(n, '\0');
    unsigned value = seed * 2654435761u + 1;
    for (char& byte : bytes) {
        value = value * 1103515245u + 12345u;
        // The low bits of such a generator repeat after short periods, so a higher byte is taken.
        byte = static_cast<char>(value >> 16);
    }
    return bytes;
}
