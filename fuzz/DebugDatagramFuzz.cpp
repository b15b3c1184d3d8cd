// Debug datagrams: the phone's datagrams as the debug monitor turns them into log text,
// stamps its lines and keeps the log within its bound. The first byte picks IP-only and
// whether each datagram comes from the phone; then each datagram is a length byte and its
// bytes.
#include "debug/DebugLogLimit.h"
#include "debug/LineStamper.h"
#include "debug/UdpDebugText.h"
#include "fuzz/FuzzInput.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const std::uint8_t choice = input.Byte();
    constexpr std::uint32_t kPhone = 0x0A01A8C0, kOther = 0x0B01A8C0; // network byte order
    CUdpDebugText text(choice & 1, kPhone);
    CLineStamper stamper;
    const CDebugLogLimit limit(kSmallestLogCapacity);
    std::string log;
    while (!input.Empty()) {
        const std::uint8_t length = input.Byte();
        const std::uint32_t sender = (length & 1) && (choice & 2) ? kOther : kPhone;
        const std::string shown = text.Take(sender, input.Bytes(length));
        log += stamper.Stamp(shown, DebugClock::time_point{});
        const std::size_t before = log.size();
        const std::size_t excess = limit.Excess(before);
        if (excess > 0 && before - DropOldestLines(log, excess) != log.size())
            std::abort(); // the count of what went is not what went
    }
    return 0;
}
