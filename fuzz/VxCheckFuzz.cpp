// vx_check's filter over the lines of a linker listing.
#include "fuzz/FuzzInput.h"
#include "tools/vx_check/CheckListing.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const FuzzInput input(data, size);
    std::vector<std::string> lines;
    for (std::string_view line : FuzzLines(input.RestText())) {
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
    }
    CheckListing(lines);
    return 0;
}
