// Settings backup files as they come back from a disk: whatever the reader accepts must be
// exactly the file its area gives.
#include "settings/SettingsBackup.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    SettingsBackup backup;
    std::string error;
    if (!ReadSettingsBackup(bytes, backup, error)) {
        if (error.empty())
            std::abort(); // a refusal always says why
        return 0;
    }
    const std::string written = WriteSettingsBackup(backup);
    std::string crlf;
    for (char c : written)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    if (bytes != written && bytes != crlf)
        std::abort();
    return 0;
}
