/*
 * Carries the test's audio both ways between the socket and the wave devices and keeps its
 * figures. An arriving datagram is saved if asked for, decoded, gathered into play blocks and then
 * measured. A recorded buffer is cut into packet-sized chunks, each encoded, sent and measured
 * once the socket has taken it. The destructor closes things in a fixed order, because the final
 * figures depend on what the socket managed to send. The socket watch lets other threads ask about
 * the socket under a mutex.
 */
#include "audio/UdpAudioWnd.h"

#include "audio/WaveMessages.h"
#include "platform/Trace.h"

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

long long NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

void CUdpSocketWatch::Attach(const CUdpSocket* socket) {
    std::lock_guard lock(m_lock);
    // The old socket's state is copied under the same lock that swaps the pointer, so a reader
    // gets either the live socket or its final state. The watch must be detached before the socket
    // is destroyed.
    if (m_socket) {
        m_setUp = m_socket->SetUp();
        m_failed = m_socket->Failed();
    }
    m_socket = socket;
}

bool CUdpSocketWatch::SetUp() const {
    std::lock_guard lock(m_lock);
    return m_socket ? m_socket->SetUp() : m_setUp;
}

bool CUdpSocketWatch::Failed() const {
    std::lock_guard lock(m_lock);
    return m_socket ? m_socket->Failed() : m_failed;
}

CUdpAudioWnd::CUdpAudioWnd(IMessageTarget& queue, const UdpAudioOptions& options,
                           IMessageTarget* observer, UdpAudioReport* report, CUdpSocketWatch* watch,
                           CUdpAudioLive* live)
    : m_waveIn(CreateWaveDriver(WaveDirection::In, options.micFile)),
      m_waveOut(CreateWaveDriver(WaveDirection::Out, options.speakerFile)),
      m_saveToFile(options.saveIncoming), m_realtime(options.realtimeDecode),
      m_realtimeOut(options.realtimeEncode), m_phoneAddress(htonl(options.peer)),
      m_meter(DecoderRecoverySamples(ValidCodecType(options.codecType))), m_observer(observer),
      m_report(report), m_watch(watch), m_live(live) {
    m_socket.Enter(&queue, WM_UDP_DATA, options.peer, options.port, kUdpAudioReceiveSize,
                   options.local);
    if (m_watch)
        m_watch->Attach(&m_socket);
    // The test runs without its save file rather than not at all.
    if (m_saveToFile && !m_saveFile.Open(options.saveName)) {
        m_saveToFile = false;
        Notify(kCanNotOpenDstFile);
    }
    m_coder = std::make_unique<CUdpAudioCoder>(options.codecType, options.noAcm, options.vad,
                                               options.highRate);
    // When Prepare fails the player is not started, but m_realtime stays set: packets are still
    // decoded and measured, and the start packet still carries the flag.
    if (m_realtime && m_waveOut.Prepare(&queue, kUdpAudioBufferMs, 0, 8000, 1, 16))
        m_waveOut.Start();
    if (m_realtimeOut && m_waveIn.Prepare(&queue, kUdpAudioBufferMs, 0, 8000, 1, 16))
        m_waveIn.Start();
    // The coder must exist by now, since the packet names its codec type. The destructor's count
    // relies on this being the first packet written.
    Send(StartPacket(m_coder->CodecType(), m_realtime));
}

CUdpAudioWnd::~CUdpAudioWnd() {
    // Nothing received after this moment is taken: the figures are of the run until now.
    const long long endMs = NowMs();
    Send(EndPacket(m_realtime));
    std::this_thread::sleep_for(std::chrono::milliseconds(kEndPacketWaitMs));
    m_socket.Leave();
    // Detached only after Leave, so that the state the watch keeps is the final one.
    if (m_watch)
        m_watch->Attach(nullptr);
    if (m_realtime) {
        m_waveOut.Stop();
        m_waveOut.Release();
    }
    if (m_realtimeOut) {
        m_waveIn.Stop();
        m_waveIn.Release();
    }
    m_coder.reset();
    if (m_saveToFile && !m_saveFile.Commit())
        Notify(kCanNotWriteDstFile);
    UdpAudioReport report = m_meter.Report(endMs);
    // Only audio that left counts as sent. The start packet goes first and the end packet
    // last, and a socket that failed sent no end packet; what did not leave was the newest.
    const int controls = m_socket.Failed() ? 1 : 2;
    // With 48 packets sent and no failure, 46 were audio. If the meter counted 50, then 4 did not
    // leave: sent drops to 46, and 6 in flight would become 2. A failed socket that sent nothing
    // gives 0 here, not -1.
    const int audioLeft = std::max(0, static_cast<int>(m_socket.SentCount()) - controls);
    if (const int notLeft = report.sent - audioLeft; notLeft > 0) {
        report.sent -= notLeft;
        report.inFlight = std::max(0, report.inFlight - notLeft);
    }
    for (const std::string& line : ReportLines(report))
        TraceLine("%s\n", line.c_str());
    if (m_report)
        *m_report = report;
}

void CUdpAudioWnd::OnMessage(ThreadMessage& message) {
    switch (message.message) {
    case WM_UDP_DATA:
        OnUdpData(message);
        break;
    case MM_WIM_DATA:
        OnBufferRecorded(message);
        break;
    case MM_WOM_DONE:
        m_waveOut.BufferDone();
        break;
    default: // the devices' open and close notices among them
        break;
    }
}

void CUdpAudioWnd::OnUdpData(const ThreadMessage& message) {
    const std::uint8_t* payload = message.data.data();
    const std::size_t length = std::min(message.size, message.data.size());
    // An oversized datagram is only traced; it is neither saved, decoded nor measured.
    if (length >= kAudioDatagramLimit) {
        TraceHexDump(payload, length);
        return;
    }
    if (m_saveToFile)
        m_saveFile.Write(payload, length);
    // Cleared for each datagram, so that without real-time decoding the meter gets no audio
    // instead of the previous packet's.
    m_decoded.clear();
    if (m_realtime) {
        m_coder->DecodePacket(payload, static_cast<int>(length), m_decoded);
        if (m_playBuffer.Append(m_decoded.data(), static_cast<int>(m_decoded.size()))) {
            m_waveOut.Play(m_playBuffer.Block(), kPlayBlockSize);
            m_playBuffer.TakeBlock();
        }
    }
    m_meter.Received(NowMs(), message.wParam == m_phoneAddress, payload, static_cast<int>(length),
                     m_decoded.data(), static_cast<int>(m_decoded.size()));
}

void CUdpAudioWnd::OnBufferRecorded(const ThreadMessage& message) {
    // The buffer goes back to the recorder before the slower encoding, which reads the message's
    // own data.
    m_waveIn.Requeue();
    // The time is checked only when a recorded buffer arrives, so the interval rounds up to whole
    // buffers: at one every 240 ms, the figures are renewed after 1200 ms.
    if (const long long now = NowMs(); m_live && now - m_liveMs >= kLiveFiguresMs) {
        m_liveMs = now;
        m_live->Put(m_meter.Report(now));
    }
    if (!m_realtimeOut)
        return;
    const int recorded = static_cast<int>(message.data.size());
    const int chunk = PacketPcmBytes(m_coder->CodecType());
    const long long now = NowMs();
    // The last chunk may be short: 3840 bytes in chunks of 1000 would give three full ones and one
    // of 840. All chunks of a buffer share one send time.
    for (int at = 0; at < recorded; at += chunk) {
        const std::uint8_t* pcm = message.data.data() + at;
        const int bytes = std::min(chunk, recorded - at);
        std::vector<std::uint8_t> packet(kAudioPacketSize);
        const int length = m_coder->EncodePacket(pcm, bytes, packet.data());
        // A chunk that cannot be encoded is skipped, and the following ones are still sent.
        if (length < 0)
            continue;
        packet.resize(static_cast<std::size_t>(length));
        std::uint8_t sent[kAudioPacketSize];
        // Write takes the packet over, so the meter needs its own copy of the bytes. The encoded
        // length must not exceed kAudioPacketSize, the size of both buffers.
        std::memcpy(sent, packet.data(), packet.size());
        if (m_socket.Write(std::move(packet)))
            m_meter.Sent(now, sent, length, pcm, bytes);
    }
}

void CUdpAudioWnd::Send(const ControlPacket& packet) {
    m_socket.Write(std::vector<std::uint8_t>(packet.begin(), packet.end()));
}

void CUdpAudioWnd::Notify(const char* text) {
    TraceLine("%s\n", text);
    if (!m_observer)
        return;
    ThreadMessage notice;
    notice.message = WM_UDP_AUDIO_NOTICE;
    // The text travels without its terminating zero; size alone tells the observer where it ends.
    notice.data.assign(text, text + std::strlen(text));
    notice.size = notice.data.size();
    m_observer->PostMessage(std::move(notice));
}
