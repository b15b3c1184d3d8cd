// The RS232 link's reception: acknowledgement runs in command mode and the 8-byte pieces of
// read mode, as the serial port hands chunks to the link thread's window. The input is a
// script: each step's first byte says what comes (read mode on with a destination of up to
// 2040 bytes, read mode off, or a chunk of up to 255 bytes).
#include "fuzz/FuzzInput.h"
#include "link/Rs232Thread.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

constexpr std::uint8_t kGuard = 0xA5;
constexpr std::size_t kRoom = 2040;
constexpr std::size_t kGuardBytes = 64;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    CEvent reply;
    CRs232Wnd window(reply);
    CAckRuns runs;
    // Room past every destination, which must stay as it was.
    std::vector<std::uint8_t> memory(kRoom + kGuardBytes, kGuard);
    std::size_t count = 0;
    while (!input.Empty()) {
        const std::uint8_t step = input.Byte();
        ThreadMessage message;
        if (step % 4 == 0) {
            count = std::min<std::size_t>(input.Byte() * 8u, kRoom);
            std::fill(memory.begin(), memory.end(), kGuard);
            message.message = WM_RS232_READ_MODE;
            message.wParam = 1;
            message.object = MessagePointer(memory.data());
            message.size = count;
        } else if (step % 4 == 1) {
            message.message = WM_RS232_READ_MODE;
        } else {
            const auto chunk = input.Bytes(input.Byte());
            message.message = WM_COMM_DATA;
            message.wParam = chunk.size();
            message.data.assign(chunk.begin(), chunk.end());
            runs.Feed(chunk.data(), chunk.size());
        }
        window.OnMessage(message);
        if (std::any_of(memory.begin() + static_cast<long>(count), memory.end(),
                        [](std::uint8_t b) { return b != kGuard; }))
            std::abort(); // stored past the destination
    }
    return 0;
}
