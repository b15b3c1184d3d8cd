// Writing a 64 KiB flash page over RS232 (SerialWrite) to phonesim on a pseudo-terminal,
// without pacing and with phonesim pacing every byte at 19200 baud, against the line's own
// limit: the bytes on the wire in both directions (hand-shake, 8192 blocks of 0x08 and 8
// data bytes, their 8-byte acknowledgements, the end byte) at 1920 bytes a second.
// Usage: serial_link_bench PHONESIM [BYTES]   (BYTES: the page size, 65536 by default)
#include "link/PhoneLink.h"
#include "platform/Profile.h"
#include "platform/Progress.h"
#include "platform/Prompt.h"
#include "tools/phonesim/PhoneSimProcess.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Seconds for one SerialWrite of size bytes, or a negative value when it failed.
double TimeWrite(const char* phonesim, const std::filesystem::path& folder, int size, bool pace) {
    std::filesystem::create_directories(folder / "state");
    std::vector<std::string> args = {"--no-tcp", "--serial"};
    if (pace)
        args.push_back("--pace");
    PhoneSimProcess sim(phonesim, (folder / "state").string(), (folder / "log").string(), args);
    if (!sim.Ready() || sim.SerialDevice().empty()) {
        std::fprintf(stderr, "serial_link_bench: phonesim did not start\n%s", sim.Log().c_str());
        return -1;
    }
    MemoryProfile profile;
    profile.WriteProfileString("Rs232", "COM1Device", sim.SerialDevice());
    ConsolePrompt prompt;
    CSilentProgress progress;
    CPhoneLink link(profile, prompt, progress);
    std::vector<std::uint8_t> page(static_cast<std::size_t>(size + 8), 0xA5);
    const auto start = std::chrono::steady_clock::now();
    const bool written = link.SerialWrite(page.data(), size, true);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return written ? seconds : -1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: serial_link_bench PHONESIM [BYTES]\n");
        return 2;
    }
    const int size = argc > 2 ? std::max(8, std::atoi(argv[2])) : 65536;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("serial-link-bench-" + std::to_string(getpid()));
    std::vector<double> unpaced;
    for (int run = 0; run < 5; ++run)
        unpaced.push_back(
            TimeWrite(argv[1], folder / ("unpaced" + std::to_string(run)), size, false));
    const double paced = TimeWrite(argv[1], folder / "paced", size, true);
    std::filesystem::remove_all(folder);
    std::sort(unpaced.begin(), unpaced.end());
    if (unpaced.front() < 0 || paced < 0)
        return 1;

    const long blocks = (size + 7) / 8;
    const long wireBytes = 8 + 8 + blocks * (9 + 8) + 1;
    const double limit = wireBytes / 1920.0;
    std::printf("%d-byte page, %ld bytes on the wire: line limit %.2f s at 19200 baud\n", size,
                wireBytes, limit);
    std::printf("unpaced pty: %.3f s (median of 5), %.1f times faster than the line\n", unpaced[2],
                limit / unpaced[2]);
    std::printf("paced at 19200 baud: %.2f s, %.3f of the line limit\n", paced, paced / limit);
    return 0;
}
