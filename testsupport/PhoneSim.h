// The phone simulator of one test: a scratch folder of its own for its state and log.
#pragma once

#include "testsupport/RunProgram.h"
#include "tools/phonesim/PhoneSimProcess.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class PhoneSim {
public:
    using Files = std::vector<std::pair<std::string, std::string>>;
    // args are phonesim's switches beyond --state, --address 127.0.0.2 and --port 0; seeds
    // are files of the state folder (name, bytes) written before it starts.
    explicit PhoneSim(const std::vector<std::string>& args = {}, const Files& seeds = {});

    bool Ready() const { return m_process->Ready(); }
    int Port() const { return m_process->Port(); }
    const std::string& SerialDevice() const { return m_process->SerialDevice(); }
    std::string Log() const { return m_process->Log(); }
    bool Logged(const std::string& text) const { return m_process->Logged(text); }
    bool Signal(int signal) const { return m_process->Signal(signal); }
    std::string StatePath(const std::string& name) const { return m_folder / ("state/" + name); }
    // A file of the state folder ("" when it is missing).
    std::string State(const std::string& name) const;
    // The debug datagrams the simulator sent (its "debug-udp.sent"), in order.
    std::vector<std::string> SentDebugDatagrams() const;

private:
    ScratchDir m_folder;
    std::unique_ptr<PhoneSimProcess> m_process;
};

// Bytes with a pattern of their own, for data that must arrive unchanged.
std::string PatternBytes(std::size_t n, unsigned seed);
