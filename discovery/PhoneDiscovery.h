// Finding the phones on the network: one "Hello, world!" datagram to the group 224.1.2.5
// (probe port 1025, time to live 10), answered by every phone with a 64-byte record to the
// sender's address on port 1030 or 61030, where two listeners wait. The ports can be moved
// by the profile, section "ListPhones", keys "ProbePort", "AnswerPort1" and "AnswerPort2"
// (for simulators and tests).
#pragma once

#include "discovery/PhoneAnswer.h"
#include "link/transport/Address.h"
#include "link/transport/UdpSocket.h"
#include "platform/threads/ThreadMessages.h"

#include <array>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

class IProfile;

inline constexpr std::uint32_t kDiscoveryGroup = 0xE0010205; // 224.1.2.5, host byte order
inline constexpr char kDiscoveryProbe[] = "Hello, world!";   // sent without its zero
inline constexpr std::size_t kDiscoveryReceiveSize = 1400;

struct DiscoveryPorts {
    std::uint16_t probe = 1025;
    std::array<std::uint16_t, 2> answers = {1030, 61030};
};

// The ports of the profile; a value that is no port keeps its default.
DiscoveryPorts DiscoveryPortsFromProfile(const IProfile& profile);

// What the user is told when the probe could not be sent, and when the listener of an answer
// port could not listen (the answers sent there cannot be heard).
std::string ProbeFailedText(std::uint16_t probePort);
std::string ListenerFailedText(std::uint16_t answerPort);

// One discovery: the two listeners live from Start to Stop and post every answer as
// WM_UDP_DATA to the target (from their IO threads); each Probe asks the phones again.
class CPhoneDiscovery {
public:
    CPhoneDiscovery(IMessageTarget* target, LocalAddresses local, DiscoveryPorts ports);
    ~CPhoneDiscovery();
    CPhoneDiscovery(const CPhoneDiscovery&) = delete;
    CPhoneDiscovery& operator=(const CPhoneDiscovery&) = delete;

    // Opens both listeners, waits until they are bound, then probes; the result is Probe's.
    bool Start();
    // Sends one discovery request from a socket of its own that joins the group for it.
    // False when that socket could not be set up or the request not sent.
    bool Probe();
    void Stop();
    // The answer ports whose listener could not be entered or set up, or ended on an error.
    std::vector<std::uint16_t> FailedListeners() const;

private:
    IMessageTarget* m_target;
    LocalAddresses m_local;
    DiscoveryPorts m_ports;
    std::array<CUdpSocket, 2> m_listeners;
};

// Rows a list of phones holds at most, in the window and in vortool-cli alike: any host on
// the network can answer the probe, and a flood of answers costs a count, never memory.
inline constexpr std::size_t kPhoneListRowLimit = 4096;

// One row of the list: an answer and how many times it came, the same in every byte.
struct PhoneAnswerRow {
    PhoneAnswer answer;
    std::size_t count = 1;
};

// The answers a discovery posts, decoded, one row per different answer in the order they
// first came, at most kPhoneListRowLimit rows; the answers that found no room are counted.
// Datagrams too short to hold a record are dropped. Takes posts from any thread.
class CPhoneAnswerList : public IMessageTarget {
public:
    void PostMessage(ThreadMessage message) override;
    std::vector<PhoneAnswerRow> Rows() const;
    // The answers of the rows, once each.
    std::vector<PhoneAnswer> Answers() const;
    // Different answers left out for want of room.
    std::size_t Dropped() const;
    void Clear();
    // True once count answers (repeats and dropped ones too) are in, false when timeoutMs
    // passed before.
    bool WaitForAnswers(std::size_t count, int timeoutMs);

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_added;
    std::vector<PhoneAnswerRow> m_rows;
    std::unordered_map<std::string, std::size_t> m_rowOf; // the answer's texts -> its row
    std::size_t m_answers = 0;
    std::size_t m_dropped = 0;
};
