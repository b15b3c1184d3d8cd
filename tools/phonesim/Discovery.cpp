/*
 * Plays a row of phones that answer a multicast probe over UDP. Start does the work that can fail,
 * then starts the thread; Run waits on the listener and the stop descriptor and hands each
 * matching probe to Answer, which sends what Record builds, phone by phone. The members are filled
 * before the thread exists and only read by it afterwards, so there is no lock. The destructor
 * joins the thread before it closes the sockets, so the stop descriptor must become readable
 * first, or the join does not return.
 */
#include "tools/phonesim/Discovery.h"

#include "tools/phonesim/SimLog.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr char kGroup[] = "224.1.2.5";
constexpr char kProbe[] = "Hello, world!";
// sizeof counts the terminating zero of the literal; without it 13 bytes are compared.
constexpr std::size_t kProbeSize = sizeof kProbe - 1;
constexpr std::size_t kRecordSize = 64;
// Offsets and sizes of the record's fields.
constexpr std::size_t kMacField = 4, kFirmwareField = 10, kFirmwareSize = 30, kNumberField = 40,
                      kNumberSize = 20, kIpModeField = 60, kLoggedOnField = 61, kBusyField = 62,
                      kProtocolField = 63;

// Reads errno, so it has to be called before anything else can overwrite the reason of the
// failure.
std::string SystemError(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

// "02-5a-c3-00-00-01" or "02:5a:c3:00:00:01".
bool ParseMac(const std::string& text, std::vector<std::uint8_t>& mac) {
    unsigned b[6];
    char s[5];
    int used = 0;
    // Eleven conversions are six bytes and five separators; %n is not counted but stores how many
    // characters were read. Comparing that with the length rejects trailing text such as a seventh
    // byte.
    if (std::sscanf(text.c_str(), "%2x%c%2x%c%2x%c%2x%c%2x%c%2x%n", &b[0], &s[0], &b[1], &s[1],
                    &b[2], &s[2], &b[3], &s[3], &b[4], &s[4], &b[5], &used) != 11 ||
        static_cast<std::size_t>(used) != text.size())
        return false;
    // %c takes whatever character stands there, so the separators are checked afterwards, each by
    // itself: a mix of '-' and ':' passes.
    for (char separator : s)
        if (separator != '-' && separator != ':')
            return false;
    mac.assign(std::begin(b), std::end(b));
    return true;
}

void PutText(std::vector<std::uint8_t>& record, std::size_t at, std::size_t size,
             const std::string& text) {
    // A text as long as its field fills it and has no zero after it.
    std::memcpy(record.data() + at, text.data(), std::min(size, text.size()));
}

} // namespace

DiscoveryResponder::DiscoveryResponder(DiscoveryOptions options, std::filesystem::path stateFolder,
                                       int stopFd)
    : m_options(std::move(options)), m_folder(std::move(stateFolder)), m_stopFd(stopFd) {
    // Settled here so that Answer has at least one port to loop over.
    if (m_options.answerPorts.empty())
        m_options.answerPorts.push_back(1030);
}

DiscoveryResponder::~DiscoveryResponder() {
    // Not joinable when Start failed or was not called.
    if (m_thread.joinable())
        m_thread.join();
    for (int phone : m_phoneSockets)
        close(phone);
    if (m_listener >= 0)
        close(m_listener);
}

// Returns at the first failure and leaves what is already stored in the members to the destructor.
// The thread starts last, when nothing can fail any more except the start itself.
bool DiscoveryResponder::Start(const std::string& address, std::string& error) {
    if (!m_options.mac.empty() && !ParseMac(m_options.mac, m_mac)) {
        error = "not a MAC address: " + m_options.mac;
        return false;
    }
    std::ifstream stored(m_folder / "discovery.bin", std::ios::binary);
    if (stored) {
        m_storedRecord.assign(std::istreambuf_iterator<char>(stored), {});
        // A flag of its own rather than a test for an empty vector: an empty discovery.bin is
        // still the record to send.
        m_hasStoredRecord = true;
    }
    in_addr own{};
    in_addr group{};
    if (inet_pton(AF_INET, address.c_str(), &own) != 1 || inet_pton(AF_INET, kGroup, &group) != 1) {
        error = "not an IPv4 address: " + address;
        return false;
    }
    m_listener = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const int on = 1, off = 0;
    // Has to be set before bind to have an effect; it lets other sockets on this machine share the
    // group's port.
    setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    // Only the group on this interface: the tool's probe, looped back on another interface
    // that the tool joined too, would otherwise be answered twice.
    setsockopt(m_listener, IPPROTO_IP, IP_MULTICAST_ALL, &off, sizeof off);
    sockaddr_in bound{};
    bound.sin_family = AF_INET;
    bound.sin_port = htons(static_cast<std::uint16_t>(m_options.probePort));
    // Bound to the group address, not the phone's own, so datagrams sent directly to the phone's
    // address do not arrive here.
    bound.sin_addr = group;
    // Interface index 0 leaves the choice of the interface to the address in own.
    ip_mreqn join{group, own, 0};
    if (bind(m_listener, reinterpret_cast<sockaddr*>(&bound), sizeof bound) != 0) {
        error = SystemError("cannot listen on " + std::string(kGroup) + ":" +
                            std::to_string(m_options.probePort));
        return false;
    }
    if (setsockopt(m_listener, IPPROTO_IP, IP_ADD_MEMBERSHIP, &join, sizeof join) != 0) {
        error = SystemError("cannot join " + std::string(kGroup) + " on " + address);
        return false;
    }
    for (int i = 0; i < m_options.phones; ++i) {
        const std::uint32_t phone = htonl(ntohl(own.s_addr) + static_cast<std::uint32_t>(i));
        const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in from{};
        from.sin_family = AF_INET;
        // The port stays 0, so the system picks a free source port for each phone.
        from.sin_addr.s_addr = phone;
        if (bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0) {
            // The message is made before close, which could change errno.
            error = SystemError("cannot answer from phone " + std::to_string(i + 1));
            close(fd);
            return false;
        }
        // Both vectors grow together: one index names a phone's address and its socket in Answer
        // and Record.
        m_phoneAddresses.push_back(phone);
        m_phoneSockets.push_back(fd);
    }
    m_thread = std::thread(&DiscoveryResponder::Run, this);
    return true;
}

void DiscoveryResponder::Run() {
    std::uint8_t buffer[2048];
    for (;;) {
        // Built anew in each pass, so after an interrupted poll both revents are still 0 and the
        // loop simply goes round.
        pollfd waits[2] = {{m_listener, POLLIN, 0}, {m_stopFd, POLLIN, 0}};
        if (poll(waits, 2, -1) < 0 && errno != EINTR)
            return;
        // Any event on the stop descriptor ends the thread, ahead of a waiting probe. It is not
        // read, so the signal stays in place for others polling the same descriptor.
        if (waits[1].revents)
            return;
        if (!waits[0].revents)
            continue;
        sockaddr_in prober{};
        socklen_t length = sizeof prober;
        const ssize_t n = recvfrom(m_listener, buffer, sizeof buffer, 0,
                                   reinterpret_cast<sockaddr*>(&prober), &length);
        if (n < 0)
            continue;
        char from[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &prober.sin_addr, from, sizeof from);
        // Only the beginning has to match, so a probe with more bytes after the text is answered
        // too. The length test comes first, since memcmp would otherwise read bytes this datagram
        // did not fill.
        if (static_cast<std::size_t>(n) < kProbeSize || std::memcmp(buffer, kProbe, kProbeSize)) {
            SimLog("discovery: ignored %zd bytes from %s", n, from);
            continue;
        }
        SimLog("discovery: probe from %s:%d", from, ntohs(prober.sin_port));
        Answer(prober.sin_addr.s_addr);
    }
}

// Takes only the prober's address, in network byte order; its source port plays no part. Two
// phones and two answer ports make four datagrams, and one that fails is logged without holding up
// the others.
void DiscoveryResponder::Answer(std::uint32_t prober) {
    for (std::size_t phone = 0; phone < m_phoneSockets.size(); ++phone) {
        const std::vector<std::uint8_t> record = Record(phone);
        for (int port : m_options.answerPorts) {
            sockaddr_in to{};
            to.sin_family = AF_INET;
            to.sin_port = htons(static_cast<std::uint16_t>(port));
            to.sin_addr.s_addr = prober;
            const ssize_t sent = sendto(m_phoneSockets[phone], record.data(), record.size(), 0,
                                        reinterpret_cast<sockaddr*>(&to), sizeof to);
            char own[INET_ADDRSTRLEN] = {};
            inet_ntop(AF_INET, &m_phoneAddresses[phone], own, sizeof own);
            if (sent < 0)
                SimLog("discovery: %s could not answer on port %d: %s", own, port,
                       std::strerror(errno));
            else
                SimLog("discovery: %s answered %zu bytes on port %d", own, record.size(), port);
        }
    }
}

std::vector<std::uint8_t> DiscoveryResponder::Record(std::size_t phone) const {
    std::vector<std::uint8_t> record(kRecordSize, 0);
    // A stored record goes out unchanged for every phone, so the address and MAC inside it do not
    // follow the sender.
    if (m_hasStoredRecord) {
        record = m_storedRecord;
    } else {
        // Already in network byte order, so the four octets land in the order they are written in.
        std::memcpy(record.data(), &m_phoneAddresses[phone], 4);
        std::vector<std::uint8_t> mac = m_mac;
        // Without a configured MAC the last byte tells the phones apart: index 0 ends in 01, index
        // 1 in 02. A configured one is the same for all phones.
        if (mac.empty())
            mac = {0x02, 0x5a, 0xc3, 0x00, 0x00, static_cast<std::uint8_t>(phone + 1)};
        std::copy(mac.begin(), mac.end(), record.begin() + kMacField);
        PutText(record, kFirmwareField, kFirmwareSize, m_options.firmware);
        PutText(record, kNumberField, kNumberSize, m_options.number);
        record[kIpModeField] = static_cast<std::uint8_t>(m_options.ipMode);
        record[kLoggedOnField] = static_cast<std::uint8_t>(m_options.loggedOn);
        record[kBusyField] = static_cast<std::uint8_t>(m_options.busy);
        record[kProtocolField] = static_cast<std::uint8_t>(m_options.protocol);
    }
    // Applies to a stored record as well. A size of 40 keeps everything up to the number field,
    // and 0 sends an empty datagram.
    if (m_options.answerSize >= 0)
        record.resize(static_cast<std::size_t>(m_options.answerSize), 0);
    return record;
}
