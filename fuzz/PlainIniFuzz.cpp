// Profile files read without the settings library: whatever the text, the reader either
// leaves the file to the library or gives values whose names and texts are plain, and
// writing those values out again as the library writes a file reads back the same.
#include "fuzz/FuzzInput.h"
#include "platform/PlainIniText.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const FuzzInput input(data, size);
    const std::optional<PlainIniValues> values = ReadPlainIniText(input.RestText());
    if (!values)
        return 0;
    std::string written;
    const std::string* section = nullptr;
    for (const auto& [name, value] : *values) {
        if (!IsPlainIniName(name.first) || !IsPlainIniName(name.second))
            std::abort();
        if (section == nullptr || *section != name.first) {
            written += "[" + name.first + "]\n";
            section = &name.first;
        }
        written += name.second + "=" + value + "\n";
    }
    if (ReadPlainIniText(written) != values)
        std::abort();
    return 0;
}
