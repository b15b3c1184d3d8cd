// A 64 KiB upload to phonesim over loopback (TcpUpload: 512 lock-step blocks of 128 bytes,
// each acknowledged, with the session's connect and teardown), against the limit the
// lock-step leaves: a bare ping-pong of 128-byte blocks and 1-byte acknowledgements between
// two blocking sockets, and against a blocking one-thread client uploading to the same
// phonesim (what the simulator's side costs). Prints the per-block times and their ratios
// (medians of the runs).
// Usage: tcp_link_bench PHONESIM [RUNS]
#include "link/PhoneLink.h"
#include "platform/Profile.h"
#include "platform/Progress.h"
#include "platform/Prompt.h"
#include "tools/phonesim/PhoneSimProcess.h"

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kUploadSize = 65536;
constexpr int kBlocks = kUploadSize / 128;

class NoProgress : public IProgress {
public:
    bool Open() override { return true; }
    void SetRange(int, int) override {}
    void SetStep(int) override {}
    void SetStatus(std::string_view) override {}
    void StepIt() override {}
    void Close() override {}
};

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

bool ReadFull(int fd, std::uint8_t* bytes, std::size_t n) {
    while (n > 0) {
        const ssize_t got = recv(fd, bytes, n, 0);
        if (got <= 0)
            return false;
        bytes += got;
        n -= static_cast<std::size_t>(got);
    }
    return true;
}

// One run of the bare ping-pong: seconds for kBlocks round trips.
double PingPong() {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in own{};
    own.sin_family = AF_INET;
    own.sin_addr.s_addr = htonl(0x7F000002);
    socklen_t length = sizeof own;
    bind(listener, reinterpret_cast<sockaddr*>(&own), sizeof own);
    listen(listener, 1);
    getsockname(listener, reinterpret_cast<sockaddr*>(&own), &length);
    std::thread phone([listener] {
        const int connection = accept(listener, nullptr, nullptr);
        const int on = 1;
        setsockopt(connection, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        std::uint8_t block[128];
        const std::uint8_t ack = 0xFF;
        while (ReadFull(connection, block, sizeof block))
            send(connection, &ack, 1, 0);
        close(connection);
    });
    const int tool = socket(AF_INET, SOCK_STREAM, 0);
    const int on = 1;
    setsockopt(tool, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    connect(tool, reinterpret_cast<sockaddr*>(&own), sizeof own);
    std::uint8_t block[128] = {};
    std::uint8_t ack = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kBlocks; ++i) {
        send(tool, block, sizeof block, 0);
        ReadFull(tool, &ack, 1);
    }
    const double seconds = Seconds(std::chrono::steady_clock::now() - start);
    close(tool);
    phone.join();
    close(listener);
    return seconds;
}

// One run of a blocking one-thread client uploading the same 64 KiB to phonesim on port:
// seconds for its blocks and the command byte, with its connect and teardown. The limit the
// simulator itself leaves.
double BlockingClient(std::uint16_t port) {
    const auto start = std::chrono::steady_clock::now();
    const int tool = socket(AF_INET, SOCK_STREAM, 0);
    const int on = 1;
    setsockopt(tool, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    sockaddr_in phone{};
    phone.sin_family = AF_INET;
    phone.sin_addr.s_addr = htonl(0x7F000002);
    phone.sin_port = htons(port);
    connect(tool, reinterpret_cast<sockaddr*>(&phone), sizeof phone);
    std::uint8_t block[128] = {};
    std::uint8_t ack = 0;
    for (int i = 0; i < kBlocks; ++i) {
        send(tool, block, sizeof block, 0);
        ReadFull(tool, &ack, 1);
    }
    const std::uint8_t command = 0x81;
    send(tool, &command, 1, 0);
    ReadFull(tool, &ack, 1);
    close(tool);
    return Seconds(std::chrono::steady_clock::now() - start);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: tcp_link_bench PHONESIM [RUNS]\n");
        return 2;
    }
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tcp-link-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "state");
    double uploadSeconds = 0, pingSeconds = 0, clientSeconds = 0;
    {
        PhoneSimProcess sim(argv[1], (folder / "state").string(), (folder / "log").string(),
                            {"--busy-ms", "0"});
        if (!sim.Ready()) {
            std::fprintf(stderr, "tcp_link_bench: phonesim did not start\n%s", sim.Log().c_str());
            return 1;
        }
        MemoryProfile profile;
        profile.WriteProfileInt("Peer", "IPAddress", 0x7F000002);
        profile.WriteProfileInt("Peer", "LoaderPort", sim.Port());
        ConsolePrompt prompt;
        NoProgress progress;
        CPhoneLink link(profile, prompt, progress);
        std::vector<std::uint8_t> image(kUploadSize, 0x5A);
        std::vector<double> uploads, pings, clients;
        for (int run = 0; run < runs; ++run) {
            const auto start = std::chrono::steady_clock::now();
            if (!link.TcpUpload(image.data(), kUploadSize, 0x81))
                return 1;
            uploads.push_back(Seconds(std::chrono::steady_clock::now() - start));
            pings.push_back(PingPong());
            clients.push_back(BlockingClient(static_cast<std::uint16_t>(sim.Port())));
        }
        uploadSeconds = Median(uploads);
        pingSeconds = Median(pings);
        clientSeconds = Median(clients);
    }
    std::filesystem::remove_all(folder);
    const double uploadBlock = uploadSeconds / (kBlocks + 1) * 1e6; // the command byte too
    const double pingBlock = pingSeconds / kBlocks * 1e6;
    const double clientBlock = clientSeconds / (kBlocks + 1) * 1e6;
    std::printf("64 KiB upload to phonesim: %.1f ms, %.1f us per block\n", uploadSeconds * 1e3,
                uploadBlock);
    std::printf("bare 128-byte ping-pong:   %.1f ms, %.1f us per block\n", pingSeconds * 1e3,
                pingBlock);
    std::printf("blocking client to phonesim: %.1f ms, %.1f us per block\n", clientSeconds * 1e3,
                clientBlock);
    std::printf("per-block ratio (blocking client / ping-pong): %.2f\n", clientBlock / pingBlock);
    std::printf("per-block ratio (upload / ping-pong): %.2f  (median of %d runs)\n",
                uploadBlock / pingBlock, runs);
    return 0;
}
