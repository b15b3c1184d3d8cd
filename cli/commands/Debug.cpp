// "debug": the phone's debug output as the "Start Debug" monitor shows it, without a
// window. Over TCP/IP the UDP debug thread listens on port 8225 ("UdpDebug"/"Port") and its
// decoded text, sender prefixes and all, is streamed to stdout (or appended to --output
// FILE) as it arrives; over RS232 the link's output session passes on what the phone
// writes on the line. SIGINT or SIGTERM ends the run cleanly, whatever the output is doing.
#include "cli/Command.h"
#include "cli/CommonOptions.h"
#include "cli/PhoneTextOutput.h"
#include "cli/RunTime.h"
#include "cli/commands/DebugWriter.h"
#include "debug/UdpDebugThread.h"
#include "link/PhoneLink.h"
#include "link/transport/Address.h"
#include "platform/ProfileValues.h"

#include <arpa/inet.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kListenWaitMs = 5000;
// How long the output is given, after a stop, for what is still queued: a reader that does
// not read keeps the rest.
constexpr int kFinishWaitMs = 500;

std::string Text(const char* format, auto... values) {
    char text[256];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

// Another monitor (or VorTool) on the port would share its datagrams with this one, or take
// them all: said, or refused with --exclusive. False when the run must not go on.
bool ClaimPort(CliContext& cli, std::uint16_t port, bool exclusive) {
    if (!UdpPortHeldElsewhere(port))
        return true;
    if (exclusive) {
        cli.prompt.MessageBox(
            Text("UDP port %d is in use by another program; --exclusive does not share it", port));
        return false;
    }
    cli.prompt.MessageBox(Text("Warning: another program listens on UDP port %d too; the debug "
                               "output may go to it instead (--exclusive refuses to share)",
                               port));
    return true;
}

int RunUdpMonitor(CliContext& cli, CDebugWriter& output) {
    UdpDebugOptions options = UdpDebugOptionsFromProfile(cli.profile);
    options.ipOnly = cli.Has("--ip-only");
    options.timestamps = false; // the console output stamps
    options.exclusive = cli.Has("--exclusive");
    if (options.noUdp) {
        cli.prompt.MessageBox("\"UdpDebug\"/\"NoUdp\" is set in the profile: no debug socket is "
                              "opened");
        return kExitFailed;
    }
    if (!ClaimPort(cli, options.port, options.exclusive))
        return kExitFailed;
    CEvent exitEvent;
    CUdpDebugThread thread(output, options, exitEvent);
    if (!thread.Start())
        return kExitFailed;
    const bool listening = thread.WaitUntilListening(kListenWaitMs);
    if (listening) {
        std::fprintf(stderr, "Listening for debug output on UDP port %d; Ctrl+C ends.\n",
                     options.port);
        WaitForStop(-1, [&] { return !output.Ended(); });
    } else {
        cli.prompt.MessageBox(
            Text("Could not listen for debug output on UDP port %d", options.port));
    }
    thread.Stop();
    return listening ? kExitDone : kExitFailed;
}

int RunSerialMonitor(CliContext& cli, CDebugWriter& output) {
    CPhoneLink link(cli.profile, cli.prompt, cli.progress);
    link.LoadSettings();
    link.SetSerialOutput(&output);
    if (!link.OpenSerialLink())
        return kExitFailed;
    link.ShowSerialOutput();
    std::fprintf(stderr, "Showing the phone's RS232 output on %s; Ctrl+C ends.\n",
                 link.Settings().comPortName.c_str());
    WaitForStop(-1, [&] { return !output.Ended(); });
    link.CloseSerialLink();
    if (output.Ending() == CDebugWriter::End::LineGone) {
        cli.prompt.MessageBox("the serial line " + link.SerialDevicePath() + " is gone");
        return kExitFailed;
    }
    return kExitDone;
}

// The one sender of every line, when there is one (see DebugJsonLines).
std::optional<std::string> DebugJsonSender(const CliContext& cli, bool rs232) {
    if (rs232)
        return ComPortName(GetComPort(cli.profile));
    if (cli.Has("--ip-only"))
        return AddressText(htonl(GetPhoneAddress(cli.profile)));
    return std::nullopt;
}

int RunDebug(CliContext& cli) {
    BlockStopSignals();
    // A reader that went away (head, a pager that quit) ends the run quietly, not by SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    const std::string path = cli.Value("--output");
    int fd = STDOUT_FILENO;
    if (cli.Has("--output")) {
        fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd < 0) {
            cli.prompt.MessageBox("Can not create dest file");
            return kExitFailed;
        }
    }
    // A terminal shows the text as the window does, its control characters visibly; a file
    // or a pipe gets the bytes as they came.
    // JSON is UTF-8 wherever it goes.
    const bool terminal = isatty(fd) == 1;
    const bool rs232 = GetCheckedProfileInt(cli.profile, kConnectionKey) == 0;
    std::optional<DebugJsonLines> json;
    if (cli.json)
        json.emplace(DebugJsonSender(cli, rs232));
    CDebugWriter output(fd, cli.Has("--timestamps"),
                        terminal || json ? RunCodePage(cli.profile) : std::string(),
                        std::move(json));
    int status = rs232 ? RunSerialMonitor(cli, output) : RunUdpMonitor(cli, output);

    const bool written = output.Finish(kFinishWaitMs);
    const std::string where =
        cli.Has("--output") ? "the debug output file " + path : std::string("the debug output");
    if (output.Ending() == CDebugWriter::End::WriteError) {
        cli.prompt.MessageBox("Can not write " + where + ": " + std::strerror(output.Error()));
        status = kExitFailed;
    } else if (!written && output.Ending() != CDebugWriter::End::PipeClosed) {
        cli.prompt.MessageBox("The reader of " + where + " took nothing more; " +
                              std::to_string(output.Unwritten()) + " bytes were not written");
    }
    if (const std::size_t dropped = output.Dropped())
        cli.prompt.MessageBox(std::to_string(dropped) + " bytes of debug output were left out "
                                                        "while the reader took nothing");
    if (written && fd != STDOUT_FILENO && close(fd) != 0) {
        cli.prompt.MessageBox("Can not write " + where + ": " + std::strerror(errno));
        status = kExitFailed;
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
                {"--output", true, "append the output to this file instead of stdout"},
                {"--exclusive", false,
                 "hold the UDP port alone: fail when another program listens on it"}},
    .uses = kUsesLink,
    .run = [](CliContext& cli) { return RunDebug(cli); },
});
