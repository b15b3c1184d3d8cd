// ScratchDir of RunProgram.h: only the standard library, so that the tests built for Windows
// have it too.
#include "testsupport/RunProgram.h"

#include <fstream>
#include <random>
#include <sstream>
#include <string>

ScratchDir::ScratchDir() {
    std::random_device random;
    std::error_code error;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
    // create_directory is false for a folder that exists: another test's, tried again.
    for (int attempt = 0; attempt < 100 && m_path.empty(); ++attempt) {
        const std::filesystem::path path =
            temp / ("vortool-test-" + std::to_string(random()) + std::to_string(random()));
        if (std::filesystem::create_directory(path, error))
            m_path = path;
    }
}

ScratchDir::~ScratchDir() {
    std::error_code error;
    if (!m_path.empty())
        std::filesystem::remove_all(m_path, error);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
