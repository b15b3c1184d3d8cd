// "recv-packet": Start Recv Packet without the window. The payload after --offset bytes of
// every datagram the phone sends to UDP port 60006 goes to FILE, for --seconds S or until
// interrupted; then the count of packets is printed as the window's label shows it.
#include "audio/PacketRecorder.h"
#include "cli/Command.h"
#include "cli/CommonOptions.h"
#include "cli/RunTime.h"
#include "link/transport/Address.h"
#include "platform/ProfileValues.h"

#include <charconv>
#include <cstdio>

namespace {

constexpr int kListenWaitMs = 3000;

// The socket's datagrams go to the recorder on the socket's own thread, until Stop.
class RecorderTarget : public IMessageTarget {
public:
    // Keeps a reference, so the recorder must outlive this object. RunRecvPacket declares the
    // recorder first for that reason.
    explicit RecorderTarget(CPacketRecorder& recorder) : m_recorder(recorder) {}
    void PostMessage(ThreadMessage message) override { m_recorder.OnUdpData(message); }

private:
    CPacketRecorder& m_recorder;
};

// The whole text must be a decimal number within both limits, which are themselves allowed: for 0
// to 1400, "1400" passes, "1401" and "12x" do not. The value may have changed even when the result
// is false, so callers give up then.
bool ParseNumberIn(const std::string& text, int low, int high, int& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= low &&
           value <= high;
}

int RunRecvPacket(CliContext& cli) {
    double seconds = -1;
    if (cli.Has("--seconds") && !ParseRunSeconds(cli.Value("--seconds"), seconds))
        return cli.Usage("--seconds takes seconds from 0 to 86400");
    int offset = GetCheckedProfileInt(cli.profile, kPacketOffsetKey);
    if (cli.Has("--offset") && !ParseNumberIn(cli.Value("--offset"), 0, 1400, offset))
        return cli.Usage("--offset takes a number from 0 to 1400");
    int port = 0;
    if (cli.Has("--port") && !ParseNumberIn(cli.Value("--port"), 1, 65535, port))
        return cli.Usage("--port takes a port from 1 to 65535");
    if (port)
        WriteProfileValue(cli.profile, kRecvPacketPortKey, port);

    const std::optional<std::string> path = ChooseRecvPacketFile(cli.profile, cli.prompt);
    if (!path)
        return kExitRefused;
    WriteProfileValue(cli.profile, kPacketOffsetKey, offset);
    const std::uint32_t peer = GetPhoneAddress(cli.profile);
    CPacketRecorder recorder;
    RecorderTarget target(recorder);
    BlockStopSignals();
    if (!recorder.Start(*path, offset, peer, RecvPacketPortFromProfile(cli.profile),
                        ComputerAddresses(cli.profile), &target)) {
        cli.prompt.MessageBox(kCanNotOpenDstFile);
        return kExitFailed;
    }
    const std::string portText = std::to_string(RecvPacketPortFromProfile(cli.profile));
    if (!recorder.WaitUntilListening(kListenWaitMs)) {
        recorder.Cancel();
        cli.prompt.MessageBox("Could not listen for the phone's packets on UDP port " + portText +
                              " (is another program using it?)");
        return kExitFailed;
    }
    WaitForStop(seconds, [&] { return !recorder.SocketFailed(); });
    const bool socketFailed = recorder.SocketFailed();
    const bool written = recorder.Stop();
    if (!cli.json)
        std::printf("Packet Num: %d\n", recorder.PacketCount());
    if (!written) {
        cli.prompt.MessageBox(kCanNotWriteDstFile);
        return kExitFailed;
    }
    if (socketFailed) {
        cli.prompt.MessageBox("Receiving on UDP port " + portText +
                              " failed; the file keeps what came before");
        return kExitFailed;
    }
    cli.PrintJson({{"destination", JsonString(*path)},
                   {"offset", std::to_string(offset)},
                   {"packets", std::to_string(recorder.PacketCount())}});
    return kExitDone;
}

} // namespace

static CommandRegistration recvPacket({
    .name = "recv-packet",
    .usage = "FILE",
    .summary = "Keep the payload of the phone's datagrams to UDP port 60006 in FILE",
    .files = 1,
    .options = {{"--offset", true,
                 "leading bytes of each datagram to leave out (an RTP header: 12)"},
                {"--seconds", true, "run this long (default: until interrupted)"},
                {"--port", true, "listen on this UDP port (default 60006)"}},
    .uses = kUsesPhone,
    .run = [](CliContext& cli) { return RunRecvPacket(cli); },
});
