// CUdpAudioWnd: the hidden window of the UDP audio test's thread. It owns the socket to the
// phone, the recorder, the player, the codecs and the save file, and does all of the test's
// work on its thread, one message at a time: decoding what arrives into the play buffer,
// encoding what is recorded into packets, and the devices' notices. Its creation starts the
// test with the start packet; its destruction ends it with the end packet.
#pragma once

#include "audio/PlayBuffer.h"
#include "audio/UdpAudioCoder.h"
#include "audio/UdpAudioMeter.h"
#include "audio/UdpAudioOptions.h"
#include "audio/WaveIn.h"
#include "audio/WaveOut.h"
#include "link/transport/UdpSocket.h"
#include "platform/TextFile.h"
#include "platform/threads/MessageThread.h"

#include <memory>
#include <mutex>
#include <vector>

// What the test tells the one who started it (posted to the observer): data holds a message
// for the user, such as "Can not open dst file".
inline constexpr unsigned WM_UDP_AUDIO_NOTICE = 0x650;

inline constexpr int kUdpAudioBufferMs = 240;
// How long the end packet is given to leave before the socket closes.
inline constexpr int kEndPacketWaitMs = 100;
// How often the live figures are renewed.
inline constexpr int kLiveFiguresMs = 1000;

// The test's socket as the one who started the test sees it, from any thread: the window
// attaches its socket while it lives; afterwards the last state stays.
class CUdpSocketWatch {
public:
    // Null detaches, keeping the socket's last state.
    void Attach(const CUdpSocket* socket);
    bool SetUp() const;
    // The socket could not be set up, or failed (a send or a receive) while it ran.
    bool Failed() const;

private:
    mutable std::mutex m_lock;
    const CUdpSocket* m_socket = nullptr;
    bool m_setUp = false;
    bool m_failed = false;
};

class CUdpAudioWnd : public IThreadWindow {
public:
    // The window's creation on the thread whose queue is given: the socket, the save file,
    // the codecs, the player and recorder as the options say, then the start packet. A save
    // file that cannot be created is told to the observer, and the test runs without it.
    // The destruction leaves the run's figures in report, when one is given; watch (may be
    // null) follows the socket; live, when given, gets the figures about once a second while
    // the test runs.
    CUdpAudioWnd(IMessageTarget& queue, const UdpAudioOptions& options, IMessageTarget* observer,
                 UdpAudioReport* report = nullptr, CUdpSocketWatch* watch = nullptr,
                 CUdpAudioLive* live = nullptr);
    // The end packet, the socket left, devices and codecs released, the save file completed;
    // the run's figures go to the trace and to the report.
    ~CUdpAudioWnd() override;
    void OnMessage(ThreadMessage& message) override;

private:
    void OnUdpData(const ThreadMessage& message);
    void OnBufferRecorded(const ThreadMessage& message);
    void Send(const ControlPacket& packet);
    void Notify(const char* text);

    CUdpSocket m_socket;
    CWaveIn m_waveIn;
    CWaveOut m_waveOut;
    std::unique_ptr<CUdpAudioCoder> m_coder;
    AtomicFileWriter m_saveFile;
    bool m_saveToFile;
    bool m_realtime;
    bool m_realtimeOut;
    std::uintptr_t m_phoneAddress; // network byte order, as the socket gives the sender
    CPlayBuffer m_playBuffer;
    std::vector<std::uint8_t> m_decoded; // one packet's audio, reused
    CUdpAudioMeter m_meter;
    IMessageTarget* m_observer;
    UdpAudioReport* m_report;
    CUdpSocketWatch* m_watch;
    CUdpAudioLive* m_live;
    long long m_liveMs = 0; // when the live figures were last renewed
};
