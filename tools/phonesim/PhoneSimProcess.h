// Starts phonesim as a child process for tests and benchmarks: its state in a folder of the
// caller's, its output in a log file beside the state, its endpoints read from that log.
// The process is terminated when the object goes.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

class PhoneSimProcess {
public:
    // Runs program --state STATE --address 127.0.0.2 --port 0 args..., its output going to
    // logPath, and waits up to 20 s for "ready".
    PhoneSimProcess(const std::string& program, const std::string& state,
                    const std::string& logPath, const std::vector<std::string>& args);
    ~PhoneSimProcess();
    PhoneSimProcess(const PhoneSimProcess&) = delete;
    PhoneSimProcess& operator=(const PhoneSimProcess&) = delete;

    bool Ready() const { return m_ready; }
    int Port() const { return m_port; }
    // The device path of the simulator's RS232 side, when it has one.
    const std::string& SerialDevice() const { return m_serialDevice; }
    std::string Log() const;
    // Waits up to 10 s until the log holds text.
    bool Logged(const std::string& text) const;
    // Sends the simulator a signal (SIGUSR1 asks for RS232 debug text); false when it is
    // not running.
    bool Signal(int signal) const;

private:
    std::string m_logPath;
    pid_t m_pid = -1;
    bool m_ready = false;
    int m_port = 0;
    std::string m_serialDevice;
};
