#include "discovery/PhoneDiscovery.h"

#include "platform/ProfileValues.h"

#include <algorithm>
#include <chrono>

namespace {

constexpr int kListenerSetUpMs = 3000;

std::uint16_t PortFromProfile(const IProfile& profile, const char* key, std::uint16_t fallback) {
    return GetCheckedProfilePort(profile, "ListPhones", key, fallback);
}

} // namespace

DiscoveryPorts DiscoveryPortsFromProfile(const IProfile& profile) {
    DiscoveryPorts ports;
    ports.probe = PortFromProfile(profile, "ProbePort", ports.probe);
    ports.answers[0] = PortFromProfile(profile, "AnswerPort1", ports.answers[0]);
    ports.answers[1] = PortFromProfile(profile, "AnswerPort2", ports.answers[1]);
    return ports;
}

std::string ProbeFailedText(std::uint16_t probePort) {
    return "Could not send the discovery request to 224.1.2.5 port " + std::to_string(probePort);
}

std::string ListenerFailedText(std::uint16_t answerPort) {
    return "Could not listen for answers on UDP port " + std::to_string(answerPort);
}

CPhoneDiscovery::CPhoneDiscovery(IMessageTarget* target, LocalAddresses local, DiscoveryPorts ports)
    : m_target(target), m_local(std::move(local)), m_ports(ports) {}

CPhoneDiscovery::~CPhoneDiscovery() {
    Stop();
}

bool CPhoneDiscovery::Start() {
    for (std::size_t i = 0; i < m_listeners.size(); ++i)
        m_listeners[i].Listen(m_target, WM_UDP_DATA, m_ports.answers[i], kDiscoveryReceiveSize,
                              m_local);
    // A phone answers within moments, so the listeners must be bound before it is asked.
    for (CUdpSocket& listener : m_listeners)
        listener.WaitUntilSetUp(kListenerSetUpMs);
    return Probe();
}

bool CPhoneDiscovery::Probe() {
    CUdpSocket probe;
    if (!probe.Enter(nullptr, 0, kDiscoveryGroup, m_ports.probe, kDiscoveryReceiveSize, m_local))
        return false;
    const bool queued =
        probe.Write({kDiscoveryProbe, kDiscoveryProbe + sizeof kDiscoveryProbe - 1});
    // The IO thread sends what is queued before it takes the stop.
    probe.Leave();
    return queued && !probe.Failed();
}

void CPhoneDiscovery::Stop() {
    for (CUdpSocket& listener : m_listeners)
        listener.Leave();
}

std::vector<std::uint16_t> CPhoneDiscovery::FailedListeners() const {
    std::vector<std::uint16_t> failed;
    for (std::size_t i = 0; i < m_listeners.size(); ++i)
        if (m_listeners[i].Failed() || !m_listeners[i].SetUp())
            failed.push_back(m_ports.answers[i]);
    return failed;
}

void CPhoneAnswerList::PostMessage(ThreadMessage message) {
    if (message.message != WM_UDP_DATA)
        return;
    const std::size_t length = std::min(message.size, message.data.size());
    std::optional<PhoneAnswer> answer = DecodePhoneAnswer(message.data.data(), length);
    if (!answer)
        return;
    std::string key;
    for (const std::string& text : answer->Columns())
        key.append(text).push_back('\0');
    {
        std::lock_guard lock(m_mutex);
        ++m_answers;
        if (const auto known = m_rowOf.find(key); known != m_rowOf.end())
            ++m_rows[known->second].count;
        else if (m_rows.size() < kPhoneListRowLimit) {
            m_rowOf.emplace(std::move(key), m_rows.size());
            m_rows.push_back({std::move(*answer)});
        } else
            ++m_dropped;
    }
    m_added.notify_all();
}

std::vector<PhoneAnswerRow> CPhoneAnswerList::Rows() const {
    std::lock_guard lock(m_mutex);
    return m_rows;
}

std::vector<PhoneAnswer> CPhoneAnswerList::Answers() const {
    std::lock_guard lock(m_mutex);
    std::vector<PhoneAnswer> answers;
    for (const PhoneAnswerRow& row : m_rows)
        answers.push_back(row.answer);
    return answers;
}

std::size_t CPhoneAnswerList::Dropped() const {
    std::lock_guard lock(m_mutex);
    return m_dropped;
}

void CPhoneAnswerList::Clear() {
    std::lock_guard lock(m_mutex);
    m_rows.clear();
    m_rowOf.clear();
    m_answers = 0;
    m_dropped = 0;
}

bool CPhoneAnswerList::WaitForAnswers(std::size_t count, int timeoutMs) {
    std::unique_lock lock(m_mutex);
    return m_added.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                            [&] { return m_answers >= count; });
}
