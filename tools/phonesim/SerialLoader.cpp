/*
 * Plays the phone's end of a lock-step serial protocol as a state machine fed one byte at a time.
 * Run reads the line and passes each byte to Take, which follows hand-shakes, blocks and end bytes
 * and answers through Send. The protocol state belongs to that thread alone and has no lock; other
 * threads reach it only through the eventfd that SendDebugText writes and Run polls. The
 * PhoneState is held by reference and must outlive this object.
 */
#include "tools/phonesim/SerialLoader.h"

#include "tools/phonesim/SimLog.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/eventfd.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr std::uint8_t kAck = 0x55;
constexpr std::uint8_t kWrongAck = 0x5A;
constexpr std::uint8_t kBlockRequest = 0x08;
constexpr std::size_t kBlock = 8;
constexpr int kDebugTextDatagrams = 20;
// One byte of 10 bits (start, 8 data, stop) at 19200 baud.
constexpr auto kByteTime = std::chrono::nanoseconds(1'000'000'000 / 1920);

bool MakeRaw(int fd) {
    termios line{};
    if (tcgetattr(fd, &line) != 0)
        return false;
    cfmakeraw(&line);
    // CLOCAL ignores the modem control lines, so a cable without them works; CREAD switches the
    // receiver on.
    line.c_cflag |= CLOCAL | CREAD;
    // With VMIN 1 and VTIME 0 a read returns as soon as one byte is there, which a lock-step
    // protocol needs.
    line.c_cc[VMIN] = 1;
    line.c_cc[VTIME] = 0;
    cfsetispeed(&line, B19200);
    cfsetospeed(&line, B19200);
    return tcsetattr(fd, TCSANOW, &line) == 0;
}

} // namespace

SerialLoader::SerialLoader(PhoneState& state, SerialFaults faults,
                           std::filesystem::path stateFolder, int stopFd)
    : m_state(state), m_faults(faults), m_folder(std::move(stateFolder)), m_stopFd(stopFd),
      m_debugRequestFd(eventfd(0, EFD_CLOEXEC)) {}

SerialLoader::~SerialLoader() {
    if (m_thread.joinable())
        m_thread.join();
    if (m_fd >= 0)
        close(m_fd);
    if (m_holdFd >= 0)
        close(m_holdFd);
    if (m_debugRequestFd >= 0)
        close(m_debugRequestFd);
}

// An eventfd adds up what is written to it: three calls before the thread wakes are read there as
// 3, and none is lost.
void SerialLoader::SendDebugText() {
    const std::uint64_t one = 1;
    if (write(m_debugRequestFd, &one, sizeof one) < 0)
        SimLog("rs232: debug text request lost");
}

void SerialLoader::WriteDebugText() {
    std::string text;
    for (int i = 0; i < kDebugTextDatagrams; ++i)
        text += m_debugText.NextDatagram();
    Send({text.begin(), text.end()});
    // Appends the same bytes that went to the line. The file is closed before the log line, so
    // whoever waits for that line finds them in it.
    if (std::FILE* sent = std::fopen((m_folder / kDebugRs232SentFile).c_str(), "ab")) {
        std::fwrite(text.data(), 1, text.size(), sent);
        std::fclose(sent);
    }
    SimLog("rs232: debug text of %zu bytes sent", text.size());
}

bool SerialLoader::Start(const std::string& device, std::string& error) {
    if (device.empty()) {
        char name[128] = {};
        if (openpty(&m_fd, &m_holdFd, name, nullptr, nullptr) != 0) {
            error = std::string("cannot create a pseudo-terminal: ") + std::strerror(errno);
            return false;
        }
        // Raw until the tool sets the line up itself, so nothing is echoed or translated.
        MakeRaw(m_holdFd);
        m_devicePath = name;
    } else {
        // O_NOCTTY keeps the device from becoming the controlling terminal of the process.
        m_fd = open(device.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        // When only MakeRaw fails, m_fd stays set and the destructor closes it.
        if (m_fd < 0 || !MakeRaw(m_fd)) {
            error = "cannot use " + device + ": " + std::strerror(errno);
            return false;
        }
        m_devicePath = device;
    }
    // openpty takes no close-on-exec flag, so m_fd gets it here; open has already set it for a
    // given device.
    fcntl(m_fd, F_SETFD, FD_CLOEXEC);
    m_thread = std::thread(&SerialLoader::Run, this);
    return true;
}

void SerialLoader::Run() {
    std::uint8_t buffer[1024];
    for (;;) {
        pollfd waits[3] = {{m_fd, POLLIN, 0}, {m_stopFd, POLLIN, 0}, {m_debugRequestFd, POLLIN, 0}};
        if (poll(waits, 3, -1) < 0 && errno != EINTR)
            return;
        if (waits[1].revents)
            return;
        // Served between two reads on this same thread, so debug text cannot land in the middle of
        // an answer from Take.
        if (waits[2].revents) {
            std::uint64_t requests = 0;
            if (read(m_debugRequestFd, &requests, sizeof requests) == sizeof requests)
                for (; requests > 0; --requests)
                    WriteDebugText();
        }
        // Hang-up and error go on to read as well, which then reports the lost line. Skipping them
        // would make poll return at once, over and over.
        if (!(waits[0].revents & (POLLIN | POLLHUP | POLLERR)))
            continue;
        const ssize_t n = read(m_fd, buffer, sizeof buffer);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (n <= 0) {
            // A device that went away; a pseudo-terminal stays, since its other side is held.
            SimLog("rs232: the line is gone");
            return;
        }
        // A read may end anywhere in a block, since Take keeps its place between calls.
        for (ssize_t i = 0; i < n; ++i) {
            if (m_faults.pace)
                WaitForWire();
            Take(buffer[i]);
        }
    }
}

// Lock-step leaves the line to one direction at a time, so one clock paces both.
void SerialLoader::WaitForWire() {
    // m_wireFree is when the next byte may pass. After a pause it is moved up to now, so idle time
    // is not saved up for a burst. A write block of 9 bytes takes about 4.7 ms.
    const auto now = std::chrono::steady_clock::now();
    if (m_wireFree < now)
        m_wireFree = now;
    std::this_thread::sleep_until(m_wireFree);
    m_wireFree += kByteTime;
}

// With stopAfter 2, blocks 0 and 1 are answered and the rest meet silence; a negative value sets
// no limit. Handshake resets m_blocks, so the count is per transfer.
bool SerialLoader::Answering() const {
    return m_faults.stopAfter < 0 || m_blocks < m_faults.stopAfter;
}

void SerialLoader::Send(const std::vector<std::uint8_t>& bytes) {
    for (std::uint8_t byte : bytes) {
        if (m_faults.pace)
            WaitForWire();
        while (write(m_fd, &byte, 1) < 0 && errno == EINTR) {
        }
    }
}

// Drops whatever an unfinished transfer left, even when the hand-shake goes unanswered. Clearing
// the runs means eight more bytes are needed for the next hand-shake.
void SerialLoader::Handshake(Mode mode) {
    m_zeros = m_ones = 0;
    m_dataLeft = 0;
    m_blocks = 0;
    m_image.clear();
    m_readOffset = 0;
    if (m_faults.noHandshake) {
        m_mode = Mode::Idle;
        SimLog("rs232: hand-shake not answered");
        return;
    }
    m_mode = mode;
    SimLog(mode == Mode::Writing ? "rs232: write hand-shake" : "rs232: read hand-shake");
    Send(std::vector<std::uint8_t>(kBlock, kAck));
}

void SerialLoader::Take(std::uint8_t byte) {
    // Data bytes skip the run counters, so a block of eight 0x00 is not taken for a hand-shake.
    // The 0x08 that opened the block has already set both runs to 0.
    if (m_mode == Mode::Writing && m_dataLeft > 0) {
        m_block.push_back(byte);
        if (--m_dataLeft > 0)
            return;
        // Past the limit a block is neither acknowledged nor added to the image.
        if (Answering()) {
            m_image.insert(m_image.end(), m_block.begin(), m_block.end());
            ++m_blocks;
            Send(std::vector<std::uint8_t>(kBlock, m_faults.wrongAck ? kWrongAck : kAck));
        }
        return;
    }
    // Outside data blocks a run of eight 0x00 or 0xFF is a hand-shake, whatever came before:
    // a tool that gave up starts over that way.
    m_zeros = byte == 0x00 ? m_zeros + 1 : 0;
    m_ones = byte == 0xFF ? m_ones + 1 : 0;
    // An end byte also counts towards a run: after the 0xFF that ends a memory load, seven more
    // 0xFF make a read hand-shake.
    if (m_mode == Mode::Writing) {
        if (byte == kBlockRequest) {
            m_dataLeft = static_cast<int>(kBlock);
            m_block.clear();
        } else if (byte == 0xAA) {
            const std::string file = m_state.KeepSerialFlash(m_image);
            SimLog("rs232: flash page write of %zu bytes kept in %s", m_image.size(), file.c_str());
            m_mode = Mode::Idle;
        } else if (byte == 0xFF) {
            m_state.LoadSdram(m_image);
            SimLog("rs232: memory load of %zu bytes", m_image.size());
            m_mode = Mode::Idle;
        }
    } else if (m_mode == Mode::Reading) {
        // Each answered request moves on by 8 bytes; past the end of SDRAM the blocks are zeros. A
        // request beyond the limit changes nothing.
        if (byte == kBlockRequest && Answering()) {
            Send(m_state.ReadSdram(m_readOffset, kBlock));
            m_readOffset += kBlock;
            ++m_blocks;
        } else if (byte == 0x00) {
            SimLog("rs232: read of %zu bytes", m_readOffset);
            m_mode = Mode::Idle;
        }
    }
    // Tested after the mode's own handling, so the fresh state set by Handshake is not altered by
    // the byte that completed the run.
    if (m_zeros == static_cast<int>(kBlock))
        Handshake(Mode::Writing);
    else if (m_ones == static_cast<int>(kBlock))
        Handshake(Mode::Reading);
}
