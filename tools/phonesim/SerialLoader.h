// The phone's RS232 loader, on a pseudo-terminal it creates or on a given serial device.
// It answers the write hand-shake (8 bytes 0x00) and the read hand-shake (8 bytes 0xFF)
// with a run of eight 0x55, acknowledges each write block (0x08 and 8 data bytes) the same
// way, sends 8 bytes of its SDRAM per read block request (0x08), and keeps what was written
// when the end byte comes: 0xAA a flash page write, 0xFF a memory load (0x00 ends a read).
// With pacing every byte in either direction takes the time it takes at 19200 baud.
// Asked to (SendDebugText), it writes the phone's debug text on the line, as a phone shows
// its debug output on RS232: twenty datagrams' worth of DebugTextSource's output, NULs and
// all, appended to the state folder's "debug-rs232.sent" before it logs "rs232: debug text
// of N bytes sent".
#pragma once

#include "tools/phonesim/DebugOutput.h"
#include "tools/phonesim/PhoneState.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

struct SerialFaults {
    bool pace = false;        // 19200 baud, 1920 bytes a second
    bool noHandshake = false; // never answer a hand-shake
    int stopAfter = -1;       // answer this many blocks of a transfer, then nothing
    bool wrongAck = false;    // acknowledge blocks with 0x5A instead of 0x55
};

class SerialLoader {
public:
    SerialLoader(PhoneState& state, SerialFaults faults, std::filesystem::path stateFolder,
                 int stopFd);
    ~SerialLoader();
    // device "" creates a pseudo-terminal; false with a message in error.
    bool Start(const std::string& device, std::string& error);
    // The path the tool opens.
    const std::string& DevicePath() const { return m_devicePath; }
    // Safe from any thread: the loader's thread sends the text.
    void SendDebugText();

private:
    enum class Mode { Idle, Writing, Reading };

    void Run();
    void Take(std::uint8_t byte);
    void Handshake(Mode mode);
    void Send(const std::vector<std::uint8_t>& bytes);
    void WaitForWire();
    bool Answering() const;
    void WriteDebugText();

    PhoneState& m_state;
    SerialFaults m_faults;
    std::filesystem::path m_folder;
    int m_stopFd;
    int m_debugRequestFd = -1; // eventfd: debug text asked for
    DebugTextSource m_debugText;
    int m_fd = -1;     // what phonesim reads and writes
    int m_holdFd = -1; // the pseudo-terminal's other side, kept open between tool sessions
    std::string m_devicePath;
    std::thread m_thread;

    Mode m_mode = Mode::Idle;
    int m_zeros = 0, m_ones = 0; // runs of 0x00 and 0xFF outside data blocks
    int m_dataLeft = 0;          // data bytes still to come in the current write block
    std::vector<std::uint8_t> m_block, m_image;
    std::size_t m_readOffset = 0;
    int m_blocks = 0;
    std::chrono::steady_clock::time_point m_wireFree{};
};
