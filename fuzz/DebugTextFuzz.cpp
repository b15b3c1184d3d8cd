// The debug decoder: the phone's debug text, as one datagram and line by line as a saved
// debug file is decoded.
#include "debug/DebugDecoder.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const FuzzInput input(data, size);
    DecodeDebugText(input.RestText());
    for (std::string_view line : FuzzLines(input.RestText()))
        DecodeDebugText(line);
    return 0;
}
