// A 64 KiB upload to phonesim over loopback (TcpUpload: 512 lock-step blocks of 128 bytes,
// each acknowledged, with the session's connect and teardown), against the limit the
// lock-step leaves: a bare ping-pong of 128-byte blocks and 1-byte acknowledgements between
// two blocking sockets, and against a blocking one-thread client uploading to the same
// phonesim (what the simulator's side costs). Prints the per-block times and their ratios
// (medians of the runs).
// Usage: tcp_link_bench PHONESIM [RUNS] [upload | ping-pong | client]; one of the three
// alone runs in a process of its own, so the other two cannot sway how the scheduler places
// its threads.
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
#include <optional>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kUploadSize = 65536;
constexpr int kBlocks = kUploadSize / 128;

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

// The phone side of the bare ping-pong: one thread for every run, answering each 128-byte
// block with one byte. It lives as long as the benchmark, as phonesim's thread does: a
// thread started for each run would pay the scheduler's start-up costs in the reference.
class PingPongPhone {
public:
    PingPongPhone() {
        m_listener = socket(AF_INET, SOCK_STREAM, 0);
        m_address.sin_family = AF_INET;
        m_address.sin_addr.s_addr = htonl(0x7F000002);
        socklen_t length = sizeof m_address;
        bind(m_listener, reinterpret_cast<sockaddr*>(&m_address), sizeof m_address);
        listen(m_listener, 1);
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&m_address), &length);
        m_thread = std::thread([this] {
            for (;;) {
                const int connection = accept(m_listener, nullptr, nullptr);
                if (connection < 0)
                    return;
                const int on = 1;
                setsockopt(connection, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
                std::uint8_t block[128];
                const std::uint8_t ack = 0xFF;
                while (ReadFull(connection, block, sizeof block))
                    send(connection, &ack, 1, 0);
                close(connection);
            }
        });
    }
    ~PingPongPhone() {
        shutdown(m_listener, SHUT_RDWR);
        m_thread.join();
        close(m_listener);
    }

    // One run: seconds for kBlocks round trips.
    double Run() const {
        const int tool = socket(AF_INET, SOCK_STREAM, 0);
        const int on = 1;
        setsockopt(tool, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        connect(tool, reinterpret_cast<const sockaddr*>(&m_address), sizeof m_address);
        std::uint8_t block[128] = {};
        std::uint8_t ack = 0;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kBlocks; ++i) {
            send(tool, block, sizeof block, 0);
            ReadFull(tool, &ack, 1);
        }
        const double seconds = Seconds(std::chrono::steady_clock::now() - start);
        close(tool);
        return seconds;
    }

private:
    int m_listener = -1;
    sockaddr_in m_address{};
    std::thread m_thread;
};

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
    const std::string only = argc > 3 ? argv[3] : "";
    if (argc < 2 ||
        !(only.empty() || only == "upload" || only == "ping-pong" || only == "client")) {
        std::fprintf(stderr,
                     "usage: tcp_link_bench PHONESIM [RUNS] [upload | ping-pong | client]\n");
        return 2;
    }
    const bool upload = only.empty() || only == "upload";
    const bool ping = only.empty() || only == "ping-pong";
    const bool client = only.empty() || only == "client";
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tcp-link-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "state");
    double uploadBlock = 0, pingBlock = 0, clientBlock = 0;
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
        CSilentProgress progress;
        CPhoneLink link(profile, prompt, progress);
        std::vector<std::uint8_t> image(kUploadSize, 0x5A);
        std::optional<PingPongPhone> pingPong;
        if (ping)
            pingPong.emplace();
        std::vector<double> uploads, pings, clients;
        for (int run = 0; run < runs; ++run) {
            if (upload) {
                const auto start = std::chrono::steady_clock::now();
                if (!link.TcpUpload(image.data(), kUploadSize, 0x81))
                    return 1;
                uploads.push_back(Seconds(std::chrono::steady_clock::now() - start));
            }
            if (ping)
                pings.push_back(pingPong->Run());
            if (client)
                clients.push_back(BlockingClient(static_cast<std::uint16_t>(sim.Port())));
        }
        // Per block; an upload's command byte is one too.
        if (upload)
            uploadBlock = Median(uploads) / (kBlocks + 1) * 1e6;
        if (ping)
            pingBlock = Median(pings) / kBlocks * 1e6;
        if (client)
            clientBlock = Median(clients) / (kBlocks + 1) * 1e6;
    }
    std::filesystem::remove_all(folder);
    if (upload)
        std::printf("64 KiB upload to phonesim: %.1f us per block\n", uploadBlock);
    if (ping)
        std::printf("bare 128-byte ping-pong: %.1f us per block\n", pingBlock);
    if (client)
        std::printf("blocking client to phonesim: %.1f us per block\n", clientBlock);
    if (upload && ping)
        std::printf("per-block ratio (upload / ping-pong): %.2f  (median of %d runs)\n",
                    uploadBlock / pingBlock, runs);
    if (upload && client)
        std::printf("per-block ratio (upload / blocking client): %.2f\n",
                    uploadBlock / clientBlock);
    return 0;
}
