// The phone's side of the UDP audio test: it takes the start packet's codec, then echoes
// each audio packet to its sender (after a delay), or sends a tone or a PCM file coded in that
// codec at the pace of speech, until the end packet. Every audio packet it gets is appended
// to "audio-received.dat" in the state folder (a start packet begins the file anew). Faults:
// every Nth packet dropped, every Nth sent after the one that follows it, and one datagram
// too long to be audio after the start packet.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

struct AudioPeerOptions {
    bool enabled = false;
    int port = 8226;      // 0 picks a free one
    int delayMs = 0;      // of the echo
    int toneHz = 0;       // > 0: send this tone instead of the echo
    std::string pcmFile;  // not empty: send this 8 kHz 16-bit PCM (then silence) instead
    int dropEvery = 0;    // > 0: drop packets N, 2N, ...
    int reorderEvery = 0; // > 0: packets N, 2N, ... go out after the next one
    int oversized = 0;    // > 0: one datagram of this many bytes after the start packet
};

class AudioPeer {
public:
    AudioPeer(AudioPeerOptions options, std::filesystem::path stateFolder, int stopFd);
    ~AudioPeer();
    bool Start(const std::string& address, std::string& error);
    int Port() const { return m_port; }

private:
    struct Outgoing {
        long long dueMs;
        std::vector<std::uint8_t> bytes;
    };
    void Run();
    void OnDatagram(const std::vector<std::uint8_t>& bytes);
    void OnAudio(const std::vector<std::uint8_t>& bytes);
    void SendSound(long long now);
    void Send(const std::vector<std::uint8_t>& bytes);

    AudioPeerOptions m_options;
    std::filesystem::path m_folder;
    int m_stopFd;
    int m_socket = -1;
    int m_port = 0;
    std::thread m_thread;

    bool m_running = false; // between the start and the end packet
    int m_codecType = 0;
    std::uint32_t m_pc = 0; // the sender of the start packet, network byte order
    std::uint16_t m_pcPort = 0;
    int m_packets = 0;
    long long m_bytes = 0;
    std::deque<Outgoing> m_echoes;     // by due time
    std::vector<std::uint8_t> m_held;  // a packet waiting for the one after it
    std::vector<std::int16_t> m_sound; // the file's samples
    long long m_soundAt = 0;           // samples of tone or file sent
    long long m_soundStartMs = 0;
};
