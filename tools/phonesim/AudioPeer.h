// The phone's side of the UDP audio test: it takes the start packet's codec, then echoes
// each audio packet to its sender (after a delay), or sends a tone or a PCM file coded in that
// codec at the pace of speech, until the end packet. Every audio packet it gets is appended
// to "audio-received.dat" in the state folder (a start packet begins the file anew). Faults
// of the echo: packets dropped (every Nth or at random, alone or in bursts), held back behind
// the next ones, delayed with jitter, duplicated; foreign datagrams (bytes never sent, or an
// echo from another address) between the echoes; one datagram too long to be audio after the
// start packet. Every fault is written as it happens to "audio-faults.txt" in the state
// folder, one line each ("drop N", "reorder N", "duplicate N", "foreign N", "stranger N", N
// the audio packet's number from 1 in the order they came), so a test can compare the
// tool's figures with what was done.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

struct AudioPeerOptions {
    bool enabled = false;
    int port = 8226;        // 0 picks a free one
    int delayMs = 0;        // of the echo
    int toneHz = 0;         // > 0: send this tone instead of the echo
    std::string pcmFile;    // not empty: send this 8 kHz 16-bit PCM (then silence) instead
    int dropEvery = 0;      // > 0: drop packets N, 2N, ...
    int reorderEvery = 0;   // > 0: packets N, 2N, ... go out after the next ones
    int reorderDepth = 1;   // how many go out before a held packet
    int oversized = 0;      // > 0: one datagram of this many bytes after the start packet
    int lossPercent = 0;    // > 0: drop packets at random, this share of them
    int seed = 1;           // of the random losses and the jitter
    int burst = 1;          // each drop takes this many packets in a row
    int jitterMs = 0;       // each echo's delay varies by up to this either way, in order
    int duplicateEvery = 0; // > 0: packets N, 2N, ... echoed twice
    int foreignEvery = 0;   // > 0: bytes never sent after echoes N, 2N, ...
    int strangerEvery = 0;  // > 0: a copy of echoes N, 2N, ... from another address too
    int faultPackets = 0;   // > 0: the faults above only among the first this many packets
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
        int number = 0; // the audio packet's; 0: not an echo
        bool stranger = false;
    };
    void Run();
    void OnDatagram(const std::vector<std::uint8_t>& bytes);
    void OnAudio(const std::vector<std::uint8_t>& bytes);
    void SendSound(long long now);
    void Send(const std::vector<std::uint8_t>& bytes, int socket = -1);
    void SendEcho(const Outgoing& echo);
    void Echo(long long due, const std::vector<std::uint8_t>& bytes, int number);
    bool Dropped();
    void Fault(const char* kind, int number);

    AudioPeerOptions m_options;
    std::filesystem::path m_folder;
    int m_stopFd;
    int m_socket = -1;
    int m_stranger = -1; // bound to the next address up
    std::mt19937 m_random;
    int m_port = 0;
    std::thread m_thread;

    bool m_running = false; // between the start and the end packet
    int m_codecType = 0;
    std::uint32_t m_pc = 0; // the sender of the start packet, network byte order
    std::uint16_t m_pcPort = 0;
    int m_packets = 0;
    long long m_bytes = 0;
    std::deque<Outgoing> m_echoes;    // by due time
    std::vector<std::uint8_t> m_held; // a packet waiting for the ones after it
    int m_heldNumber = 0;
    int m_heldFor = 0;       // packets still to go out before it
    int m_burstLeft = 0;     // drops still to come in the current burst
    long long m_lastDue = 0; // jitter keeps the order
    int m_highestSent = 0;   // the latest packet echoed
    int m_echoCount = 0;
    std::vector<std::int16_t> m_sound; // the file's samples
    long long m_soundAt = 0;           // samples of tone or file sent
    long long m_soundStartMs = 0;
};
