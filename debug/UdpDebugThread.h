// The UDP debug monitor's worker: CUdpDebugThread, a thread with its own ordered queue,
// whose window CUdpDebugReceiver holds the debug socket (broadcast mode, port 8225 on
// every interface, batched). It turns the datagrams of each read into log text
// (CUdpDebugText, timestamps when asked) and posts the text as WM_OUTPUT_TEXT to its
// output: the GUI-thread bridge of the "Udp Debug Output" window, or the console writer of
// vortool-cli debug. Receiving and decoding happen here, so a flood of datagrams never
// holds up the output's thread.
#pragma once

#include "debug/DebugLogLimit.h"
#include "debug/LineStamper.h"
#include "debug/UdpDebugText.h"
#include "link/transport/Address.h"
#include "link/transport/UdpSocket.h"
#include "platform/ProfileValues.h"
#include "platform/threads/MessageThread.h"

#include <atomic>
#include <chrono>
#include <cstdint>

class IProfile;

inline constexpr auto kUdpDebugPort = static_cast<std::uint16_t>(kUdpDebugPortKey.defaultValue);
inline constexpr std::size_t kUdpDebugReceiveSize = 1400;
// How long the receiver waits for its socket to be bound.
inline constexpr int kUdpDebugSetUpMs = 3000;
// Datagrams the system holds for the socket while its thread is kept from reading: a flood
// of 20,000 a second rides out a pause of a tenth of a second or more (where the system
// grants this much).
inline constexpr int kUdpDebugReceiveBuffer = 4 * 1024 * 1024;
// How long a burst of datagrams gathers in that buffer before the next read: a flood is
// read, decoded and written a few hundred times a second rather than once a datagram, for
// a delay no reader of the log sees.
inline constexpr std::chrono::microseconds kUdpDebugGatherTime{5000};

// To the debug thread: wParam 1 stamps every line with its time of arrival from now on,
// 0 stops it.
inline constexpr unsigned WM_DEBUG_TIMESTAMPS = 0x642;
// To the debug thread, from an output that paces it: the last text was taken, the next may
// come.
inline constexpr unsigned WM_DEBUG_TAKEN = 0x643;

struct UdpDebugOptions {
    bool ipOnly = false;           // only the phone's datagrams, without sender prefix
    std::uint32_t peerAddress = 0; // the phone, network byte order
    bool noUdp = false;            // no socket: the log stays empty
    std::uint16_t port = kUdpDebugPort;
    bool timestamps = false;
    LocalAddresses local; // this computer: its own datagrams are dropped
    // The output answers each WM_OUTPUT_TEXT with WM_DEBUG_TAKEN once it has shown it, and
    // the thread gathers the text that comes meanwhile into the next message: at most one
    // message is on its way, however fast the datagrams come (a window takes text a few
    // times a second). The text waiting is bounded by logCapacity as the log is: lines the
    // log would drop at once go here already, and the next message says so (wParam 1).
    bool paced = false;
    std::size_t logCapacity = kDefaultLogCapacity;
    bool exclusive = false; // bind without address reuse (CUdpSocket::SetExclusive)
};

// "UdpDebug"/"IPOnly" (default 0), "NoUdp" (0), "Port" (8225, for simulators and tests),
// "Timestamps" (0), "LogCapacity" (see LogLimitFromProfile); "Peer"/"IPAddress" (host byte
// order, default 0); the computer's addresses as "Peer"/"LocalAddress" narrows them.
UdpDebugOptions UdpDebugOptionsFromProfile(const IProfile& profile);

// Whether the socket could be bound: decided once by the receiver, asked by the owner.
class CListenState {
public:
    void Decide(bool listening);
    // Waits up to timeoutMs for the decision; true when the socket is bound.
    bool Wait(int timeoutMs);

private:
    CEvent m_decided{true};
    std::atomic<bool> m_listening = false;
};

class CUdpDebugReceiver : public IThreadWindow {
public:
    // Enters the socket (unless options.noUdp) with thread as its owner.
    CUdpDebugReceiver(IMessageTarget& thread, IMessageTarget& output,
                      const UdpDebugOptions& options, CListenState& listen);
    // Leaves the socket.
    ~CUdpDebugReceiver() override;
    void OnMessage(ThreadMessage& message) override;

private:
    void Show(std::string text);
    void PostText(std::string text);

    IMessageTarget& m_output;
    CUdpSocket m_socket;
    CUdpDebugText m_text;
    bool m_noUdp;
    bool m_timestamps;
    CLineStamper m_stamper;
    bool m_paced;
    CDebugLogLimit m_limit;
    bool m_taken = true;    // paced: the output took the last text
    std::string m_waiting;  // paced: text gathered for the next message
    bool m_dropped = false; // paced: lines of it were dropped
};

class CUdpDebugThread : public CMessageThread {
public:
    // output takes the log text from the thread; it and exitEvent outlive the thread.
    CUdpDebugThread(IMessageTarget& output, UdpDebugOptions options, CEvent& exitEvent);
    // Stops the thread if it still runs: its window reads the options and the listen state.
    ~CUdpDebugThread() override;

    // Waits up to timeoutMs until the socket is bound; false when it could not be bound
    // in that time, or when the options asked for no socket.
    bool WaitUntilListening(int timeoutMs) { return m_listen.Wait(timeoutMs); }
    void SetTimestamps(bool on) { PostThreadMessage(WM_DEBUG_TIMESTAMPS, on ? 1 : 0); }

private:
    UdpDebugOptions m_options;
    CListenState m_listen;
};
