// "debug": the phone's debug output as the "Start Debug" monitor shows it, without a
// window. Over TCP/IP the UDP debug thread listens on port 8225 ("UdpDebug"/"Port") and its
// decoded text, sender prefixes and all, is streamed to stdout (or appended to --output
// FILE) as it arrives; over RS232 the link's output session passes on what the phone
// writes on the line. SIGINT or SIGTERM ends the run cleanly.
#include "cli/Command.h"
#include "cli/CommonOptions.h"
#include "cli/DebugJsonLines.h"
#include "debug/LineStamper.h"
#include "debug/UdpDebugThread.h"
#include "link/PhoneLink.h"
#include "link/transport/Address.h"
#include "platform/ProfileValues.h"

#include <arpa/inet.h>

#include <csignal>
#include <cstdio>
#include <mutex>
#include <pthread.h>

namespace {

constexpr int kListenWaitMs = 5000;

// Takes the monitor's text on the thread that posts it and writes it at once.
class CConsoleDebugOutput : public IMessageTarget {
public:
    CConsoleDebugOutput(std::FILE* file, bool timestamps, DebugJsonLines* json = nullptr)
        : m_file(file), m_bTimestamps(timestamps), m_json(json) {}

    void PostMessage(ThreadMessage message) override {
        if (message.message != WM_OUTPUT_TEXT)
            return;
        std::string_view text(reinterpret_cast<const char*>(message.data.data()), message.size);
        std::lock_guard lock(m_mutex);
        if (m_json) {
            m_json->Add(text, DebugClock::now());
            return;
        }
        std::string stamped;
        if (m_bTimestamps) {
            stamped = m_stamper.Stamp(text, DebugClock::now());
            text = stamped;
        }
        std::fwrite(text.data(), 1, text.size(), m_file);
        std::fflush(m_file);
    }

private:
    std::mutex m_mutex;
    std::FILE* m_file;
    bool m_bTimestamps;
    DebugJsonLines* m_json;
    CLineStamper m_stamper;
};

// The stop signals wait for sigwait; blocked before any thread starts, so every thread of
// the run inherits the mask and none is ended by them.
sigset_t BlockStopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

void WaitForStopSignal(const sigset_t& signals) {
    int signal = 0;
    sigwait(&signals, &signal);
}

int RunUdpMonitor(CliContext& cli, CConsoleDebugOutput& output, const sigset_t& stopSignals) {
    UdpDebugOptions options = UdpDebugOptionsFromProfile(cli.profile);
    options.ipOnly = cli.Has("--ip-only");
    options.timestamps = false; // the console output stamps
    if (options.noUdp) {
        cli.prompt.MessageBox("\"UdpDebug\"/\"NoUdp\" is set in the profile: no debug socket is "
                              "opened");
        return kExitFailed;
    }
    CEvent exitEvent;
    CUdpDebugThread thread(output, options, exitEvent);
    if (!thread.Start())
        return kExitFailed;
    const bool listening = thread.WaitUntilListening(kListenWaitMs);
    if (listening) {
        std::fprintf(stderr, "Listening for debug output on UDP port %d; Ctrl+C ends.\n",
                     options.port);
        WaitForStopSignal(stopSignals);
    } else {
        char text[96];
        std::snprintf(text, sizeof text, "Could not listen for debug output on UDP port %d",
                      options.port);
        cli.prompt.MessageBox(text);
    }
    thread.PostThreadMessage(WM_THREAD_QUIT);
    exitEvent.Wait(kInfinite);
    thread.Join();
    return listening ? kExitDone : kExitFailed;
}

int RunSerialMonitor(CliContext& cli, CConsoleDebugOutput& output, const sigset_t& stopSignals) {
    CPhoneLink link(cli.profile, cli.prompt, cli.progress);
    link.LoadSettings();
    link.SetSerialOutput(&output);
    if (!link.OpenSerialLink())
        return kExitFailed;
    link.ShowSerialOutput();
    std::fprintf(stderr, "Showing the phone's RS232 output on %s; Ctrl+C ends.\n",
                 link.m_comPortName.c_str());
    WaitForStopSignal(stopSignals);
    link.CloseSerialLink();
    return kExitDone;
}

// The one sender of every line, when there is one (see DebugJsonLines).
std::optional<std::string> DebugJsonSender(const CliContext& cli, bool rs232) {
    if (rs232)
        return cli.profile.GetProfileString("Rs232", "Port", "COM1");
    if (cli.Has("--ip-only"))
        return AddressText(htonl(GetPhoneAddress(cli.profile)));
    return std::nullopt;
}

int RunDebug(CliContext& cli) {
    const sigset_t stopSignals = BlockStopSignals();
    std::FILE* file = stdout;
    if (cli.Has("--output")) {
        file = std::fopen(cli.Value("--output").c_str(), "ab");
        if (!file) {
            cli.prompt.MessageBox("Can not create dest file");
            return kExitFailed;
        }
    }
    const bool rs232 = cli.profile.GetProfileInt("Comm", "Type", 1) == 0;
    std::optional<DebugJsonLines> json;
    if (cli.json)
        json.emplace(file, DebugJsonSender(cli, rs232));
    CConsoleDebugOutput output(file, cli.Has("--timestamps"), json ? &*json : nullptr);
    const int status = rs232 ? RunSerialMonitor(cli, output, stopSignals)
                             : RunUdpMonitor(cli, output, stopSignals);
    if (json)
        json->Finish();
    if (file != stdout && std::fclose(file) != 0) {
        cli.prompt.MessageBox("Can not write the debug output file");
        return kExitFailed;
    }
    return status;
}

} // namespace

static CommandRegistration debug({
    .name = "debug",
    .usage = "",
    .summary = "Show the phone's debug output (UDP port 8225, or the RS232 line) until Ctrl+C",
    .files = 0,
    .options = {{"--ip-only", false, "only the phone's datagrams (--phone), without sender prefix"},
                {"--timestamps", false, "begin each line with the local time to the millisecond"},
                {"--output", true, "append the output to this file instead of stdout"}},
    .uses = kUsesLink,
    .run = [](CliContext& cli) { return RunDebug(cli); },
});
