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

std::string PatternBytes(std::size_t n, unsigned seed) {
    std::string bytes(n, '\0');
    unsigned value = seed * 2654435761u + 1;
    for (char& byte : bytes) {
        value = value * 1103515245u + 12345u;
        byte = static_cast<char>(value >> 16);
    }
    return bytes;
}
