/*
 * One thread plays the phone's end of the audio test. A control packet fixes the codec and the
 * address to send to; audio that follows is recorded and then queued as echoes with due times,
 * unless a tone or file is sent by the clock instead. Once Start has launched the thread, the
 * session fields belong to it alone and need no lock. The thread ends when the stop descriptor
 * reports an event, so that must happen before the object is destroyed.
 */
#include "tools/phonesim/AudioPeer.h"

#include "audio/CodecTypes.h"
#include "audio/UdpAudioPackets.h"
#include "audio/VoiceCodecs.h"
#include "tools/phonesim/SimLog.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <netinet/in.h>
#include <numbers>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr char kReceivedFile[] = "audio-received.dat";
constexpr char kFaultsFile[] = "audio-faults.txt";

// The codec type of the phone's codec code; -1 for a code that names none.
int CodecTypeOfCode(std::uint8_t code) {
    for (int type = kCodecPassThrough; type <= kCodecIlbc; ++type)
        if (PhoneCodecCode(type) == static_cast<char>(code))
            return type;
    return -1;
}

// A control packet is exactly '#', '3' or '4', '*' and a codec code. The length is tested first,
// so shorter datagrams are not read past their end and longer audio that begins alike stays audio.
bool IsControl(const std::vector<std::uint8_t>& bytes) {
    return bytes.size() == 4 && bytes[0] == '#' && (bytes[1] == '3' || bytes[1] == '4') &&
           bytes[2] == '*';
}

} // namespace

AudioPeer::AudioPeer(AudioPeerOptions options, std::filesystem::path stateFolder, int stopFd)
    : m_options(std::move(options)), m_folder(std::move(stateFolder)), m_stopFd(stopFd),
      m_random(static_cast<unsigned>(m_options.seed)) {}

// The join comes before the closes because Run polls and sends on these sockets. After a failed
// Start there is no thread, and just the sockets that were opened are closed.
AudioPeer::~AudioPeer() {
    if (m_thread.joinable())
        m_thread.join();
    if (m_socket >= 0)
        close(m_socket);
    if (m_stranger >= 0)
        close(m_stranger);
}

bool AudioPeer::Start(const std::string& address, std::string& error) {
    if (!m_options.pcmFile.empty()) {
        std::ifstream in(m_options.pcmFile, std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        if (!in.good() && !in.eof()) {
            error = "cannot read " + m_options.pcmFile;
            return false;
        }
        // Two bytes make a sample, so an odd last byte is left out: 5 bytes give 2 samples.
        m_sound.resize(bytes.size() / 2);
        std::memcpy(m_sound.data(), bytes.data(), m_sound.size() * 2);
    }
    sockaddr_in own{};
    own.sin_family = AF_INET;
    own.sin_port = htons(static_cast<std::uint16_t>(m_options.port));
    socklen_t length = sizeof own;
    m_socket = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (inet_pton(AF_INET, address.c_str(), &own.sin_addr) != 1 || m_socket < 0 ||
        bind(m_socket, reinterpret_cast<sockaddr*>(&own), sizeof own) != 0 ||
        getsockname(m_socket, reinterpret_cast<sockaddr*>(&own), &length) != 0) {
        error = "audio port " + std::to_string(m_options.port) + ": " + std::strerror(errno);
        return false;
    }
    // getsockname has filled in the bound address, so a configured port 0 appears here as the port
    // the system picked.
    m_port = ntohs(own.sin_port);
    if (m_options.strangerEvery > 0) {
        // Another sender: the next address up, any port.
        sockaddr_in other{};
        other.sin_family = AF_INET;
        other.sin_addr.s_addr = htonl(ntohl(own.sin_addr.s_addr) + 1);
        m_stranger = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (m_stranger < 0 ||
            bind(m_stranger, reinterpret_cast<sockaddr*>(&other), sizeof other) != 0) {
            error = std::string("audio stranger: ") + std::strerror(errno);
            return false;
        }
    }
    // The thread starts last, when the sockets and samples it reads without a lock are in place.
    m_thread = std::thread(&AudioPeer::Run, this);
    return true;
}

void AudioPeer::Run() {
    const bool sounding = m_options.toneHz > 0 || !m_options.pcmFile.empty();
    std::vector<std::uint8_t> buffer(65536);
    for (;;) {
        const long long now = NowMs();
        // With nothing to send, poll waits without limit. Otherwise it waits until the first echo
        // is due (due at 1040, now 1000: 40 ms), or at most 5 ms while sound is being paced.
        int timeout = -1;
        if (!m_echoes.empty())
            timeout = static_cast<int>(std::max(0LL, m_echoes.front().dueMs - now));
        if (m_running && sounding)
            timeout = timeout < 0 ? 5 : std::min(timeout, 5);
        pollfd waits[2] = {{m_socket, POLLIN, 0}, {m_stopFd, POLLIN, 0}};
        // An interrupted poll leaves both revents at 0, so the loop just sends what is due and
        // polls again.
        if (poll(waits, 2, timeout) < 0 && errno != EINTR)
            return;
        if (waits[1].revents)
            return;
        if (waits[0].revents & POLLIN) {
            sockaddr_in from{};
            socklen_t length = sizeof from;
            const ssize_t n = recvfrom(m_socket, buffer.data(), buffer.size(), 0,
                                       reinterpret_cast<sockaddr*>(&from), &length);
            if (n > 0) {
                const std::vector<std::uint8_t> bytes(buffer.begin(), buffer.begin() + n);
                // The audio goes to where the test was started from.
                if (IsControl(bytes)) {
                    // This must be set before OnDatagram, which can send the oversized datagram
                    // while it handles the start packet.
                    m_pc = from.sin_addr.s_addr;
                    m_pcPort = ntohs(from.sin_port);
                }
                OnDatagram(bytes);
            }
        }
        // The clock is read again so that an echo queued just now without delay goes out in this
        // same round.
        const long long later = NowMs();
        while (!m_echoes.empty() && m_echoes.front().dueMs <= later) {
            SendEcho(m_echoes.front());
            m_echoes.pop_front();
        }
        if (m_running && sounding)
            SendSound(later);
    }
}

void AudioPeer::OnDatagram(const std::vector<std::uint8_t>& bytes) {
    if (IsControl(bytes)) {
        // iLBC's start packet is the end packet too: while a test runs, it ends it.
        if (bytes[3] == '7' && m_running) {
            SimLog("audio: end, %d packets, %lld bytes", m_packets, m_bytes);
            m_running = false;
            return;
        }
        const int type = CodecTypeOfCode(bytes[3]);
        if (type < 0) {
            SimLog("audio: unknown codec code %c", bytes[3]);
            return;
        }
        // A start packet during a test begins a new one: echoes and a held packet of the old test
        // are thrown away and numbering restarts at 1. The random generator is not seeded again,
        // so a later test continues its series.
        m_codecType = type;
        m_running = true;
        m_packets = 0;
        m_bytes = 0;
        m_echoes.clear();
        m_held.clear();
        m_burstLeft = 0;
        m_lastDue = 0;
        m_highestSent = 0;
        m_echoCount = 0;
        std::ofstream(m_folder / kFaultsFile, std::ios::trunc);
        m_soundAt = 0;
        m_soundStartMs = NowMs();
        std::ofstream(m_folder / kReceivedFile, std::ios::binary | std::ios::trunc);
        SetUpVoiceCodec(type, 0, 1);
        SimLog("audio: start codec %d %s", type, bytes[1] == '3' ? "decode" : "no decode");
        if (m_options.oversized > 0)
            Send(std::vector<std::uint8_t>(static_cast<std::size_t>(m_options.oversized), 0xEE));
        return;
    }
    if (m_running)
        OnAudio(bytes);
}

void AudioPeer::OnAudio(const std::vector<std::uint8_t>& bytes) {
    // Counting and recording come before the faults, so dropped packets have a number and are in
    // the file too.
    ++m_packets;
    m_bytes += static_cast<long long>(bytes.size());
    std::ofstream(m_folder / kReceivedFile, std::ios::binary | std::ios::app)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    if (m_options.toneHz > 0 || !m_options.pcmFile.empty())
        return;
    const int number = m_packets;
    const bool faulty = m_options.faultPackets == 0 || number <= m_options.faultPackets;
    // Dropped() must stand first: it draws from the generator the jitter also uses, and skipping
    // it past the fault range would change the later delays.
    if (Dropped() && faulty) {
        Fault("drop", number);
        return;
    }
    long long due = NowMs() + m_options.delayMs;
    if (m_options.jitterMs > 0)
        due +=
            std::uniform_int_distribution<int>(-m_options.jitterMs, m_options.jitterMs)(m_random);
    // If the last echo is due at 1050 and this one comes out at 1035, it moves to 1050. SendEcho's
    // caller looks only at the front of the queue and relies on this order.
    due = std::max(due, m_lastDue); // jitter that keeps the order
    m_lastDue = due;
    // With reorderEvery 5 and reorderDepth 2, packet 5 is held, 6 and 7 are queued, then 5 follows
    // with 7's due time. One packet is held at a time, and dropped ones do not count towards the
    // depth.
    if (faulty && m_options.reorderEvery > 0 && number % m_options.reorderEvery == 0 &&
        m_held.empty()) {
        m_held = bytes;
        m_heldNumber = number;
        m_heldFor = m_options.reorderDepth;
        return;
    }
    if (faulty)
        Echo(due, bytes, number);
    else
        m_echoes.push_back({due, bytes, number});
    if (!m_held.empty() && --m_heldFor == 0) {
        m_echoes.push_back({due, m_held, m_heldNumber});
        m_held.clear();
    }
}

bool AudioPeer::Dropped() {
    // Drawn for every packet, so that a seed gives the same losses whatever else is asked.
    const bool chance = std::uniform_int_distribution<int>(0, 99)(m_random) < m_options.lossPercent;
    if (m_burstLeft > 0) {
        --m_burstLeft;
        return true;
    }
    if (!chance && !(m_options.dropEvery > 0 && m_packets % m_options.dropEvery == 0))
        return false;
    // With dropEvery 10 and burst 3, packet 10 sets this to 2, packets 11 and 12 use it up and 13
    // is judged afresh. Hits inside a burst do not lengthen it.
    m_burstLeft = m_options.burst - 1;
    return true;
}

void AudioPeer::Echo(long long due, const std::vector<std::uint8_t>& bytes, int number) {
    m_echoes.push_back({due, bytes, number});
    ++m_echoCount;
    if (m_options.duplicateEvery > 0 && number % m_options.duplicateEvery == 0) {
        m_echoes.push_back({due, bytes, number});
        Fault("duplicate", number);
    }
    // Duplicates go by packet number, but this and the stranger's copy go by echoes made: with
    // foreignEvery 4 and packet 2 dropped, the fourth echo is packet 5.
    if (m_options.foreignEvery > 0 && m_echoCount % m_options.foreignEvery == 0) {
        // Bytes no packet of the tool had: a text no codec frame spells.
        const std::string text = "foreign datagram " + std::to_string(number);
        m_echoes.push_back({due, std::vector<std::uint8_t>(text.begin(), text.end())});
        Fault("foreign", number);
    }
    if (m_options.strangerEvery > 0 && m_echoCount % m_options.strangerEvery == 0) {
        // Number 0 keeps the copy out of the reorder check in SendEcho.
        m_echoes.push_back({due, bytes, 0, true});
        Fault("stranger", number);
    }
}

void AudioPeer::SendEcho(const Outgoing& echo) {
    if (echo.number > 0 && echo.number < m_highestSent)
        Fault("reorder", m_highestSent); // out after the packet it follows
    m_highestSent = std::max(m_highestSent, echo.number);
    Send(echo.bytes, echo.stranger ? m_stranger : m_socket);
}

void AudioPeer::Fault(const char* kind, int number) {
    std::ofstream(m_folder / kFaultsFile, std::ios::app) << kind << ' ' << number << '\n';
}

// The tone or the file, one packet of the codec at a time as the time comes for it.
void AudioPeer::SendSound(long long now) {
    const int chunk = PacketPcmBytes(m_codecType) / 2;
    // A packet goes out once its last sample's time has passed: 160 samples are due 20 ms after
    // the start. Counting from the start keeps lateness from adding up, and after a stall the loop
    // sends the packets it owes.
    while ((m_soundAt + chunk) * 1000 / 8000 <= now - m_soundStartMs) {
        // Zeros here become the silence after the file's end and fill up its last, partial packet.
        std::int16_t pcm[kLargestPacketPcmBytes / 2] = {};
        for (int i = 0; i < chunk; ++i) {
            const long long n = m_soundAt + i;
            if (m_options.toneHz > 0)
                pcm[i] = static_cast<std::int16_t>(
                    8000 * std::sin(2 * std::numbers::pi * m_options.toneHz * n / 8000.0));
            else if (n < static_cast<long long>(m_sound.size()))
                pcm[i] = m_sound[static_cast<std::size_t>(n)];
        }
        m_soundAt += chunk;
        std::vector<std::uint8_t> packet(kAudioPacketSize);
        int length = EncodeVoice(m_codecType, pcm, packet.data(), chunk);
        // Pass-through samples go out with the two bytes of each swapped: 34 12 becomes 12 34.
        if (m_codecType == kCodecPassThrough)
            for (int i = 0; i + 1 < length; i += 2)
                std::swap(packet[static_cast<std::size_t>(i)],
                          packet[static_cast<std::size_t>(i + 1)]);
        // A negative length is raised to 0, since converted to size_t it would ask for a huge
        // buffer.
        packet.resize(static_cast<std::size_t>(std::max(length, 0)));
        Send(packet);
    }
}

void AudioPeer::Send(const std::vector<std::uint8_t>& bytes, int socket) {
    // Zero means that no control packet has come yet, so there is nowhere to send.
    if (m_pc == 0)
        return;
    if (socket < 0)
        socket = m_socket;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(m_pcPort);
    to.sin_addr.s_addr = m_pc;
    sendto(socket, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
}
