// "audio-test": the UDP audio test of "Start Udp Audio" without the window. It tells the
// phone the codec, sends what the microphone (or --mic FILE) records and plays what the
// phone sends (on the speaker, or into --speaker FILE) for --seconds S or until interrupted,
// then ends the test as the button does. --report prints the run's figures.
#include "audio/AcmCodec.h"
#include "audio/UdpAudioPlotData.h"
#include "audio/UdpAudioThread.h"
#include "audio/UdpAudioWnd.h"
#include "audio/WaveDriver.h"
#include "cli/Command.h"
#include "cli/CommonOptions.h"
#include "cli/RunTime.h"
#include "link/transport/Address.h"
#include "platform/ProfileValues.h"

#include <arpa/inet.h>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>

namespace {

constexpr int kSocketSetUpWaitMs = 3000;

// The test's messages for the user, from the audio thread; shown by the command's thread.
class NoticeList : public IMessageTarget {
public:
    void PostMessage(ThreadMessage message) override {
        std::lock_guard lock(m_mutex);
        m_notices.emplace_back(message.data.begin(), message.data.end());
    }
    // Shows the notices not shown yet; true when there ever was one.
    bool Show(IPrompt& prompt) {
        std::lock_guard lock(m_mutex);
        for (; m_shown < m_notices.size(); ++m_shown)
            prompt.MessageBox(m_notices[m_shown]);
        return !m_notices.empty();
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_notices;
    std::size_t m_shown = 0;
};

std::string JsonNumber(double value, const char* format = "%.1f") {
    if (!std::isfinite(value))
        return "null";
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string JsonCount(int value) {
    return value < 0 ? "null" : std::to_string(value);
}

// The command's options into the run's profile; false after a usage message.
bool ApplyOptions(CliContext& cli, double& seconds) {
    if (cli.Has("--seconds") && !ParseRunSeconds(cli.Value("--seconds"), seconds))
        return cli.Usage("--seconds takes seconds from 0 to 86400") == kExitDone;
    if (cli.Has("--port")) {
        const std::string text = cli.Value("--port");
        int port = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
        if (error != std::errc() || end != text.data() + text.size() || port < 1 || port > 65535)
            return cli.Usage("--port takes a port from 1 to 65535") == kExitDone;
        WriteProfileValue(cli.profile, kUdpAudioPortKey, port);
    }
    if (cli.Has("--mic"))
        cli.profile.WriteProfileString("UdpAudio", "MicFile", cli.Value("--mic"));
    if (cli.Has("--speaker"))
        cli.profile.WriteProfileString("UdpAudio", "SpeakerFile", cli.Value("--speaker"));
    for (const char* flag : {"--decode", "--no-decode"})
        if (cli.Has(flag))
            WriteProfileValue(cli.profile, kRealtimeDecodeKey, flag[2] == 'd');
    for (const char* flag : {"--encode", "--no-encode"})
        if (cli.Has(flag))
            WriteProfileValue(cli.profile, kRealtimeEncodeKey, flag[2] == 'e');
    // Only a file named here is saved to, as only a file chosen in the window is.
    WriteProfileValue(cli.profile, kSaveIncomingKey, cli.Has("--save"));
    if (cli.Has("--save")) {
        std::error_code error;
        const std::filesystem::path path = std::filesystem::absolute(cli.Value("--save"), error);
        cli.profile.WriteProfileString(
            "UdpAudio", "DstName", error ? cli.Value("--save") : path.lexically_normal().string());
    }
    return true;
}

// A file that stands for the microphone or the speaker and cannot: the window would run on
// silently, a shell run says which file and why before it starts.
bool DeviceFilesUsable(const UdpAudioOptions& options, IPrompt& prompt) {
    const struct {
        bool used;
        const std::string& path;
        WaveDirection direction;
    } files[] = {{options.realtimeEncode, options.micFile, WaveDirection::In},
                 {options.realtimeDecode, options.speakerFile, WaveDirection::Out}};
    for (const auto& file : files) {
        if (!file.used || file.path.empty())
            continue;
        if (const std::string problem = FileDeviceProblem(file.direction, file.path);
            !problem.empty()) {
            prompt.MessageBoxAbout({.file = file.path}, problem);
            return false;
        }
    }
    return true;
}

// Waits until the test's socket is bound or has failed.
bool WaitForSocket(const CUdpSocketWatch& socket) {
    for (int waited = 0; waited < kSocketSetUpWaitMs; waited += 10) {
        if (socket.SetUp() || socket.Failed())
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return socket.SetUp() && !socket.Failed();
}

std::string SocketFailedText(const CUdpSocketWatch& socket, const UdpAudioOptions& options) {
    const std::string port = std::to_string(options.port);
    if (!socket.SetUp())
        return "Could not open UDP port " + port +
               " for the audio test (is another program using it?)";
    return "The audio test's socket failed: could not send to the phone " +
           AddressText(htonl(options.peer)) + " on UDP port " + port;
}

// The audio compression service has no coder for some codecs (G.729 among them); the test
// then runs but sends and plays no audio, which the window does without a word. False after
// a message that says so.
bool CompressionServiceCodes(CliContext& cli, const UdpAudioOptions& options) {
    if (options.noAcm)
        return true;
    CAcmCodec coder;
    if (coder.Open(options.codecType, true))
        return true;
    cli.prompt.MessageBox("The audio compression service has no coder for codec " +
                          std::to_string(options.codecType) +
                          ": no audio is sent or played (--no-acm uses the codec library)");
    return false;
}

// The chart of the run as SVG; the chart program says itself on stderr why it could not.
bool WritePlot(const UdpAudioReport& report, const std::string& path, CliPrompt& prompt) {
    std::string error;
    if (WriteUdpAudioPlot(report, path, error))
        return true;
    if (!error.empty())
        prompt.MessageBox(error);
    return false;
}

int RunAudioTest(CliContext& cli) {
    double seconds = -1;
    if (!ApplyOptions(cli, seconds))
        return kExitUsage;
    const UdpAudioOptions options = ReadUdpAudioOptions(cli.profile);
    if (!DeviceFilesUsable(options, cli.prompt))
        return kExitFailed;
    const bool noCoder = !CompressionServiceCodes(cli, options);
    NoticeList notices;
    CEvent exitEvent;
    BlockStopSignals();
    CUdpAudioThread thread(options, exitEvent, &notices);
    if (!thread.Start()) {
        cli.prompt.MessageBox("The audio test could not be started");
        return kExitFailed;
    }
    if (WaitForSocket(thread.Socket()))
        WaitForStop(seconds, [&] {
            notices.Show(cli.prompt);
            return !thread.Socket().Failed();
        });
    thread.Stop();
    bool told = notices.Show(cli.prompt);
    if (thread.Socket().Failed() || !thread.Socket().SetUp()) {
        cli.prompt.MessageBox(SocketFailedText(thread.Socket(), options));
        told = true;
    }

    const UdpAudioReport& report = thread.Report();
    if (cli.Has("--report") && !cli.json) {
        for (const std::string& line : ReportLines(report))
            std::printf("%s\n", line.c_str());
    }
    cli.PrintJson({{"codec", std::to_string(ValidCodecType(options.codecType))},
                   {"acm", options.noAcm ? "false" : "true"},
                   {"seconds", JsonNumber(report.seconds, "%.3f")},
                   {"sent", std::to_string(report.sent)},
                   {"received", std::to_string(report.received)},
                   {"echoed", std::to_string(report.echoed)},
                   {"lost", std::to_string(report.lost)},
                   {"lossPercent", JsonNumber(report.LossPercent())},
                   {"reordered", std::to_string(report.reordered)},
                   {"inFlight", std::to_string(report.inFlight)},
                   {"foreign", std::to_string(report.foreign)},
                   {"duplicated", std::to_string(report.duplicated)},
                   {"emptySent", std::to_string(report.emptySent)},
                   {"emptyReceived", std::to_string(report.emptyReceived)},
                   {"longestGapMs", JsonCount(report.longestGapMs)},
                   {"delayMs", JsonCount(report.delayMs)},
                   {"delay95Ms", JsonCount(report.delay95Ms)},
                   {"jitterMs", JsonNumber(report.jitterMs < 0 ? NAN : report.jitterMs)},
                   {"snrDb", JsonNumber(report.snrDb, "%.2f")},
                   {"snrLeftOut", std::to_string(report.recovering)},
                   {"lossless", std::isinf(report.snrDb) ? "true" : "false"}},
                  !told && !noCoder);
    const bool plotted =
        !cli.Has("--report-plot") || WritePlot(report, cli.Value("--report-plot"), cli.prompt);
    return told || noCoder || !plotted ? kExitFailed : kExitDone;
}

} // namespace

static CommandRegistration audioTest({
    .name = "audio-test",
    .usage = "",
    .summary = "The UDP audio test with the phone: send the microphone, play what comes back",
    .files = 0,
    .options = {{"--seconds", true, "run this long (default: until interrupted)"},
                {"--mic", true, "record from this 8 kHz 16-bit PCM or wave file instead"},
                {"--speaker", true, "play into this file (raw PCM) instead"},
                {"--save", true, "keep the received payloads in this file"},
                {"--decode", false, "decode and play what arrives"},
                {"--no-decode", false, "do not decode what arrives"},
                {"--encode", false, "record, encode and send"},
                {"--no-encode", false, "send nothing but the control packets"},
                {"--port", true, "the test's UDP port (default 8226)"},
                {"--report", false,
                 "print the run's figures (--json: always): packets sent, received, echoed, "
                 "lost, reordered, in flight, foreign, duplicated; longest gap, delay, jitter "
                 "and the SNR of the echoed audio, each packet at its own match. Through the "
                 "compression service (--acm) G.721 and GSM make no audio of the 640- and "
                 "320-byte chunks: they send empty datagrams, counted apart"},
                {"--report-plot", true,
                 "write the chart of the run as SVG: each echoed packet's delay, the lost "
                 "ones marked, loss and SNR per second"}},
    .uses = kUsesPhone | kUsesCodec | kUsesAudioFlags,
    .run = [](CliContext& cli) { return RunAudioTest(cli); },
});
