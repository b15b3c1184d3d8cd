/*
 * Makes numbered debug text and sends it over UDP at a set rate. DebugSender::Start opens the
 * socket and starts Run, which asks a DebugTextSource for one datagram after the other, sends it
 * and writes it to a file with its length in front. The text depends on nothing but the datagram's
 * number and the fixed size, so two runs give the same bytes. The destructor waits for the thread,
 * which ends when count is reached or the stop descriptor turns readable.
 */
#include "tools/phonesim/DebugOutput.h"

#include "tools/phonesim/SimLog.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Lines as the phone's firmware writes them, "%s" standing for the line's number.
constexpr const char* kLines[] = {
    "%s handset 0x10E5\r\n",
    "%s ras 0x1082 3\r\n",
    "%s call 0x10A5 16 from 0x10DC\r\n",
    "%s h245 0x10BA 13\r\n",
    "%s adm 0x1085 99\r\n",
    "%s dns at 0x0A00 then 0x1033\r\n",
    "%s sip 0x1162 0x1173\r\n",
    "%s dhcp 0x104c lease 0x1046 86400\r\n",
    "%s no event here\r\n",
};
constexpr std::size_t kLineKinds = sizeof kLines / sizeof kLines[0];
constexpr std::size_t kLongPiece = 439;

// The format must hold "%s", as replace throws when find comes up empty. Number 7 gives "000007";
// from a million on the text just grows longer.
std::string Numbered(const char* format, unsigned long long number) {
    char digits[24];
    std::snprintf(digits, sizeof digits, "%06llu", number);
    std::string line = format;
    line.replace(line.find("%s"), 2, digits);
    return line;
}

// A piece the phone had to cut: at least 439 characters and no line end.
std::string LongPiece(unsigned long long number, std::size_t length) {
    std::string piece = Numbered("%s trace 0x1020 ", number);
    while (piece.size() < length)
        piece += "abcdefghijklmnopqrstuvwxyz0123456789"[piece.size() % 36];
    return piece;
}

} // namespace

std::string DebugTextSource::NextDatagram() {
    ++m_number;
    return m_fixedSize > 0 ? Fixed() : Mixed();
}

std::string DebugTextSource::Fixed() {
    std::string piece = Numbered("%s seq 0x10E5 ", m_number);
    const auto size = static_cast<std::size_t>(m_fixedSize);
    // Three bytes are kept for the line end and the NUL: with size 64 the 18 characters in front
    // get 43 dots, and 18 + 43 + 3 is 64.
    if (piece.size() + 3 < size)
        piece.append(size - 3 - piece.size(), '.');
    piece += "\r\n";
    piece += '\0';
    return piece;
}

std::string DebugTextSource::Mixed() {
    std::string datagram;
    const unsigned long long k = m_number;
    // The piece after a long one goes on with it.
    if (k % 10 == 8)
        datagram += std::string(" (continued)\r\n") + '\0';
    // Number 5 makes 1 + 5 % 3 = 3 pieces, of kinds 5, 6 and 7, and as 5 % 6 is 5 the last goes
    // without its NUL. Number 6 makes a single piece, with its NUL.
    const std::size_t pieces = 1 + k % 3;
    for (std::size_t i = 0; i < pieces; ++i) {
        datagram += Numbered(kLines[(k + i) % kLineKinds], k);
        if (i + 1 < pieces || k % 6 != 5)
            datagram += '\0';
    }
    if (k % 20 == 13) // exactly 439 characters, continued in the same datagram
        datagram += LongPiece(k, kLongPiece) + '\0' + std::string(" (rest)\r\n") + '\0';
    // Number 7 ends with a piece of 439 + 61 = 500 characters, and number 8 opens with "
    // (continued)", so this test and the one for 8 above must change together.
    if (k % 10 == 7) // more than 439, continued in the next datagram
        datagram += LongPiece(k, kLongPiece + 61) + '\0';
    return datagram;
}

DebugSender::DebugSender(DebugOptions options, std::filesystem::path stateFolder, int stopFd)
    : m_options(std::move(options)), m_folder(std::move(stateFolder)), m_stopFd(stopFd) {}

DebugSender::~DebugSender() {
    if (m_thread.joinable())
        m_thread.join();
    if (m_socket >= 0)
        close(m_socket);
}

bool DebugSender::Start(const std::string& address, std::string& error) {
    m_socket = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    // Without this option sendto refuses a broadcast address as the destination.
    setsockopt(m_socket, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    sockaddr_in own{};
    own.sin_family = AF_INET;
    if (m_socket < 0 || inet_pton(AF_INET, address.c_str(), &own.sin_addr) != 1 ||
        bind(m_socket, reinterpret_cast<sockaddr*>(&own), sizeof own) != 0) {
        error = "cannot open the debug output socket on " + address + ": " + std::strerror(errno);
        return false;
    }
    m_to.sin_family = AF_INET;
    m_to.sin_port = htons(static_cast<std::uint16_t>(m_options.port));
    if (inet_pton(AF_INET, m_options.to.c_str(), &m_to.sin_addr) != 1) {
        error = "cannot send debug output to " + m_options.to;
        return false;
    }
    m_thread = std::thread(&DebugSender::Run, this);
    return true;
}

void DebugSender::Run() {
    std::FILE* sent = std::fopen((m_folder / kDebugUdpSentFile).c_str(), "wb");
    DebugTextSource source(m_options.size);
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const auto count = static_cast<unsigned long long>(m_options.count);
    unsigned long long n = 0;
    // The rate must be above 0, as the due time is divided by it: at 100 a second, n = 250 is due
    // 2.5 s after the start.
    while (count == 0 || n < count) {
        // Every datagram has its time; one that is late goes at once, so the rate holds
        // on average however the sender is scheduled.
        const auto due = start + std::chrono::nanoseconds(n * 1'000'000'000ull /
                                                          static_cast<unsigned>(m_options.rate));
        // Cut to whole milliseconds, so 2.7 ms waits 2. A late datagram has a negative wait, which
        // becomes 0 below, and the stop descriptor is still looked at before each send.
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(due - Clock::now());
        pollfd stop{m_stopFd, POLLIN, 0};
        if (poll(&stop, 1, wait.count() > 0 ? static_cast<int>(wait.count()) : 0) > 0)
            break;
        const std::string datagram = source.NextDatagram();
        // Unconnected, so a monitor that is not there yet costs no error.
        while (sendto(m_socket, datagram.data(), datagram.size(), 0,
                      reinterpret_cast<const sockaddr*>(&m_to), sizeof m_to) < 0 &&
               (errno == EINTR || errno == ENOBUFS || errno == EAGAIN)) {
        }
        // Taken apart by shifts, so the file is little-endian on every machine: 300 is written as
        // 2C 01 00 00.
        const std::uint32_t length = static_cast<std::uint32_t>(datagram.size());
        const unsigned char header[4] = {
            static_cast<unsigned char>(length), static_cast<unsigned char>(length >> 8),
            static_cast<unsigned char>(length >> 16), static_cast<unsigned char>(length >> 24)};
        if (sent) {
            std::fwrite(header, 1, sizeof header, sent);
            std::fwrite(datagram.data(), 1, datagram.size(), sent);
        }
        ++n;
    }
    // Closed before the log line, so whoever waits for that line finds the buffered data in the
    // file.
    if (sent)
        std::fclose(sent);
    SimLog("debug: sent %llu datagrams", n);
}
