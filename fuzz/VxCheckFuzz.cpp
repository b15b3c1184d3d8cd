// vx_check's filter over the lines of a linker listing.
#include "fuzz/FuzzInput.h"
#include "tools/vx_check/CheckListing.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const FuzzInput input(data, size);
    std::string out;
    CListingFilter filter(out);
    for (std::string_view line : FuzzLines(input.RestText())) {
        // A line that ends in CR, as in a listing with CRLF ends, is filtered without it: "abc\r"
        // goes in as "abc".
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        filter.Line(line);
    }
    filter.Finish();
    return 0;
}
