// The TCP link's reply gatherer, fed as a read transfer feeds it. The input is a script:
// each step's first byte says what comes (a new read with a destination of up to 2040
// bytes, a request going out, or a piece of up to 255 bytes with the count of writes sent
// before it).
#include "fuzz/FuzzInput.h"
#include "link/TcpReplyGatherer.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

constexpr std::uint8_t kGuard = 0x5A;
constexpr std::size_t kRoom = 2040;
constexpr std::size_t kGuardBytes = 64;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    CTcpReplyGatherer gatherer;
    std::vector<std::uint8_t> memory(kRoom + kGuardBytes, kGuard);
    std::size_t count = 0;
    std::uint64_t writes = 0;
    while (!input.Empty()) {
        const std::uint8_t step = input.Byte();
        if (step % 3 == 0) {
            count = std::min<std::size_t>(input.Byte() * 8u, kRoom);
            std::fill(memory.begin(), memory.end(), kGuard);
            gatherer.Begin(memory.data(), count);
        } else if (step % 3 == 1) {
            gatherer.Requested(++writes);
        } else if (gatherer.Active()) {
            // A piece may have been read before the last request went out.
            const std::uint64_t sentBefore = writes - std::min<std::uint64_t>(writes, step >> 6);
            gatherer.Feed(input.Bytes(input.Byte()), sentBefore);
        }
        if (gatherer.Stored() > count ||
            std::any_of(memory.begin() + static_cast<long>(count), memory.end(),
                        [](std::uint8_t b) { return b != kGuard; }))
            std::abort(); // stored past the destination
    }
    return 0;
}
