// phonesim: a phone for VorTool and vortool-cli to talk to, with switches for the faults a
// real phone or network shows. It prints where it listens ("tcp ADDRESS PORT", "rs232
// DEVICE", "discovery GROUP PORT", "debug udp ADDRESS PORT", "audio ADDRESS PORT", "rtp
// ADDRESS PORT"), then "ready", then one line per event, and runs until it is interrupted or
// terminated. SIGUSR1 asks the RS232 loader for debug text on its line.
#include "tools/phonesim/AudioPeer.h"
#include "tools/phonesim/DebugOutput.h"
#include "tools/phonesim/Discovery.h"
#include "tools/phonesim/PhoneState.h"
#include "tools/phonesim/RtpSender.h"
#include "tools/phonesim/SerialLoader.h"
#include "tools/phonesim/SimLog.h"
#include "tools/phonesim/TcpLoader.h"

#include <arpa/inet.h>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <sys/eventfd.h>
#include <unistd.h>
#include <vector>

namespace {

// Goes to stdout for --help and to stderr after an unknown switch. The defaults and ranges quoted
// here are plain text: they repeat the initialisers of the option structs and the bounds in
// ParseOptions, and nothing ties them together, so a change of either has to be made in both
// places.
const char kUsage[] =
    "usage: phonesim [options]\n"
    "  --state DIR          state folder (default ./phonesim-state)\n"
    "  --address ADDR       TCP loader address (default 127.0.0.2)\n"
    "  --port N             TCP loader port (default 8739; 0 picks a free one)\n"
    "  --no-tcp             no TCP loader\n"
    "TCP faults:\n"
    "  --busy-ms N          busy after a command byte for N ms (default 8000; 0 never)\n"
    "  --silent             never answer a connection attempt\n"
    "  --refuse             refuse every connection\n"
    "  --stop-after N       answer N blocks or reads per connection, then nothing\n"
    "  --close-after N      answer N blocks or reads per connection, then close it\n"
    "  --split-replies      send each read reply in two pieces (100 and 28 bytes)\n"
    "  --extra-acks         send a second acknowledgement after each one\n"
    "  --ack-size N         acknowledgements of N bytes (0xFF, then 1, 2, ...)\n"
    "  --reply-size N       send N bytes per read request (default 128)\n"
    "Memory faults (TCP and RS232):\n"
    "  --corrupt-sdram N    store byte N of every SDRAM load wrongly (XOR 0x5A)\n"
    "  --corrupt-settings N store byte N of every settings update (0x80) wrongly\n"
    "  --serial             an RS232 loader on a new pseudo-terminal (its path is printed)\n"
    "  --serial-device PATH an RS232 loader on this serial device\n"
    "  --pace               take and send bytes at the pace of 19200 baud\n"
    "RS232 faults:\n"
    "  --serial-no-handshake  never answer a hand-shake\n"
    "  --serial-stop-after N  answer N blocks per transfer, then nothing\n"
    "  --serial-wrong-ack     acknowledge blocks with 0x5A instead of 0x55\n"
    "Discovery (answers to the probe sent to 224.1.2.5):\n"
    "  --no-discovery       do not answer the probe\n"
    "  --probe-port N       the probe's port (default 1025)\n"
    "  --answer-port N      answer on port N (default 1030); give it twice to answer on two\n"
    "  --phones N           N phones at --address, --address + 1, ... (default 1): each answers\n"
    "                       the probe and has a TCP loader on the same port, phone 1 with the\n"
    "                       state folder, the others with its sub-folders named by address\n"
    "  --mac XX-XX-XX-XX-XX-XX  the MAC address (default 02-5a-c3-00-00-NN, NN the phone)\n"
    "  --firmware TEXT      firmware type and version (default phonesim; 30 bytes at most)\n"
    "  --number TEXT        phone number (default none; 20 bytes at most)\n"
    "  --ip-mode N          address mode: 0 static, 1 dhcp (default), 2 pppoe, 3 modem\n"
    "  --logged-on N        logged on byte (default 1)\n"
    "  --busy N             busy byte (default 0)\n"
    "  --protocol N         protocol: 0 h323, 1 sip (default), 2 mgcp, 3 n2p, 4 iax2, 5 wp, 6 epn\n"
    "  --answer-size N      cut or pad the answer to N bytes (63: too short; 1500: longer than\n"
    "                       the tool receives)\n"
    "  discovery.bin in the state folder, when present, is sent as every phone's answer\n"
    "Debug output (what was sent is kept in debug-udp.sent and debug-rs232.sent):\n"
    "  --debug-udp RATE     send RATE debug datagrams a second from --address\n"
    "  --debug-to ADDR      to this address (default 127.0.0.1; 255.255.255.255 broadcasts)\n"
    "  --debug-port N       to this port (default 8225)\n"
    "  --debug-count N      send N datagrams, then stop sending (default: until the end)\n"
    "  --debug-size N       every datagram one numbered piece of N bytes (16 to 1400; default\n"
    "                       mixed pieces, long ones and some without their NUL)\n"
    "  kill -USR1           the RS232 loader writes twenty datagrams' worth of debug text\n"
    "Audio test (off unless one of these switches is given):\n"
    "  --audio              answer the audio test on UDP port 8226\n"
    "  --audio-port N       on port N instead (0 picks a free one)\n"
    "  --audio-delay MS     echo each audio packet after MS ms (default 0)\n"
    "  --audio-tone HZ      send a tone in the chosen codec instead of the echo\n"
    "  --audio-file PCM     send this 8 kHz 16-bit PCM file (then silence) instead of the echo\n"
    "  --audio-drop N       drop every Nth audio packet\n"
    "  --audio-loss PERCENT drop this share of the audio packets at random\n"
    "  --audio-seed N       of the random losses and the jitter (default 1)\n"
    "  --audio-burst K      each drop takes K packets in a row (default 1)\n"
    "  --audio-reorder N    send every Nth audio packet after the ones that follow it\n"
    "  --audio-reorder-depth D  that many of them (default 1)\n"
    "  --audio-jitter MS    vary each echo's delay by up to MS either way, keeping the order\n"
    "  --audio-duplicate N  echo every Nth audio packet twice\n"
    "  --audio-foreign N    after every Nth echo a datagram of bytes never sent\n"
    "  --audio-stranger N   every Nth echo also from the next address up\n"
    "  --audio-fault-packets N  do those faults only among the first N audio packets\n"
    "  --audio-oversized N  send one datagram of N bytes after the start packet\n"
    "  every audio packet received is kept in audio-received.dat in the state folder, and\n"
    "  every fault done is a line of audio-faults.txt there (\"drop N\", N the packet)\n"
    "Voice stream for Start Recv Packet:\n"
    "  --rtp-to ADDR        send RTP-like datagrams (12-byte header) to ADDR\n"
    "  --rtp-port N         to port N (default 60006)\n"
    "  --rtp-payload N      payload bytes after the header (default 160)\n"
    "  --rtp-interval MS    one datagram every MS ms (default 20)\n";

// Everything the command line can set, with the values that hold when a switch is absent.
// ParseOptions fills it in place and main hands each part to the object that needs it. The fault
// structs and the discovery, debug, audio and RTP options bring their own defaults from their
// headers.
struct Options {
    std::string state = "phonesim-state";
    std::string address = "127.0.0.2";
    int port = 8739;
    bool tcp = true;
    TcpFaults tcpFaults;
    bool serial = false;
    std::string serialDevice;
    SerialFaults serialFaults;
    DiscoveryOptions discovery;
    DebugOptions debug;
    AudioPeerOptions audio;
    RtpOptions rtp;
    // -1 lies outside the ranges that --corrupt-sdram and --corrupt-settings accept, so it can
    // only mean that the switch was not given. Both values go to SetCorruption of every phone.
    int corruptSdram = -1;
    int corruptSettings = -1;
};

// Accepts a whole decimal number between low and high, both included. from_chars takes a leading
// minus but no plus sign and no spaces, and it reports empty text and overflow as errors.
// Comparing stop with end rejects trailing characters: "12x" parses as 12 but stops at the x. The
// number is stored before the range is tested, so after false the target may already hold a value
// out of range, and callers must give up then.
bool ParseInt(const char* text, int low, int high, int& value) {
    const char* end = text + std::strlen(text);
    auto [stop, error] = std::from_chars(text, end, value);
    return error == std::errc() && stop == end && value >= low && value <= high;
}

// Goes through the arguments once, from left to right, so a later switch overrides an earlier one
// of the same name, except --answer-port, which collects. Numeric switches are looked up in a
// table and the rest in the chain of branches below it. False means that a message is already on
// stderr, and main then exits with status 2.
bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        // Null for the last argument. The value is only looked at here; a branch that uses it must
        // also advance i, or the value would be read as the next switch.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        struct Number {
            const char* name;
            int* target;
            int low, high;
        };
        // One row per switch that takes a single number: its name, where the number goes and the
        // inclusive limits, which also appear in the error message. A new numeric switch needs a
        // row here and a line in kUsage. 65507 is the largest UDP payload over IPv4 (65535 less a
        // 20-byte and an 8-byte header), and 1 << 30 keeps the open-ended counts well inside an
        // int.
        const Number numbers[] = {
            {"--port", &options.port, 0, 65535},
            {"--busy-ms", &options.tcpFaults.busyMs, 0, 3600000},
            {"--stop-after", &options.tcpFaults.stopAfter, 0, 1 << 30},
            {"--close-after", &options.tcpFaults.closeAfter, 0, 1 << 30},
            {"--ack-size", &options.tcpFaults.ackSize, 1, 1535},
            {"--reply-size", &options.tcpFaults.replySize, 1, 4096},
            {"--serial-stop-after", &options.serialFaults.stopAfter, 0, 1 << 30},
            {"--probe-port", &options.discovery.probePort, 1, 65535},
            {"--phones", &options.discovery.phones, 1, 100},
            {"--ip-mode", &options.discovery.ipMode, 0, 255},
            {"--logged-on", &options.discovery.loggedOn, 0, 255},
            {"--busy", &options.discovery.busy, 0, 255},
            {"--protocol", &options.discovery.protocol, 0, 255},
            {"--answer-size", &options.discovery.answerSize, 0, 65507},
            {"--debug-udp", &options.debug.rate, 1, 1000000},
            {"--debug-port", &options.debug.port, 1, 65535},
            {"--debug-count", &options.debug.count, 0, 1 << 30},
            {"--debug-size", &options.debug.size, 16, 1400},
            {"--audio-port", &options.audio.port, 0, 65535},
            {"--audio-delay", &options.audio.delayMs, 0, 60000},
            {"--audio-tone", &options.audio.toneHz, 1, 3999},
            {"--audio-drop", &options.audio.dropEvery, 1, 1 << 30},
            {"--audio-reorder", &options.audio.reorderEvery, 1, 1 << 30},
            {"--audio-reorder-depth", &options.audio.reorderDepth, 1, 1000},
            {"--audio-loss", &options.audio.lossPercent, 0, 100},
            {"--audio-seed", &options.audio.seed, 0, 1 << 30},
            {"--audio-burst", &options.audio.burst, 1, 1000},
            {"--audio-jitter", &options.audio.jitterMs, 0, 10000},
            {"--audio-duplicate", &options.audio.duplicateEvery, 1, 1 << 30},
            {"--audio-foreign", &options.audio.foreignEvery, 1, 1 << 30},
            {"--audio-stranger", &options.audio.strangerEvery, 1, 1 << 30},
            {"--audio-fault-packets", &options.audio.faultPackets, 1, 1 << 30},
            {"--audio-oversized", &options.audio.oversized, 1, 65507},
            {"--rtp-port", &options.rtp.port, 1, 65535},
            {"--rtp-payload", &options.rtp.payload, 0, 1400},
            {"--rtp-interval", &options.rtp.intervalMs, 1, 60000},
            {"--corrupt-sdram", &options.corruptSdram, 0, 639999},
            {"--corrupt-settings", &options.corruptSettings, 0, 4095},
        };
        bool known = false;
        for (const Number& number : numbers) {
            // Compares contents, not pointers, because name is a std::string. The names in the
            // table are distinct, so at most one row matches and i advances once at most, even
            // though the loop runs on after a match.
            if (name != number.name)
                continue;
            if (!value || !ParseInt(value, number.low, number.high, *number.target)) {
                std::fprintf(stderr, "phonesim: %s takes a number from %d to %d\n", number.name,
                             number.low, number.high);
                return false;
            }
            known = true;
            ++i;
        }
        if (known) {
            // Tests for a prefix: rfind with position 0 can match only at the start. Any numeric
            // audio switch thus turns the audio test on by itself, so "--audio-delay 50" needs no
            // --audio beside it.
            if (name.rfind("--audio", 0) == 0)
                options.audio.enabled = true;
            continue;
        }
        // The conditional expression yields the chosen string itself, not a copy, so the
        // assignment lands in the options. Nothing is checked here; main parses the address later.
        // When the value is missing, the condition fails and the switch ends in the last branch,
        // as an unknown option.
        if ((name == "--state" || name == "--address" || name == "--debug-to") && value) {
            (name == "--state"     ? options.state
             : name == "--address" ? options.address
                                   : options.debug.to) = value;
            ++i;
        } else if ((name == "--mac" || name == "--firmware" || name == "--number") && value) {
            (name == "--mac"        ? options.discovery.mac
             : name == "--firmware" ? options.discovery.firmware
                                    : options.discovery.number) = value;
            ++i;
        } else if (name == "--answer-port") {
            int port = 0;
            if (!value || !ParseInt(value, 1, 65535, port)) {
                std::fprintf(stderr, "phonesim: --answer-port takes a number from 1 to 65535\n");
                return false;
            }
            options.discovery.answerPorts.push_back(port);
            ++i;
        } else if ((name == "--audio-file" || name == "--rtp-to") && value) {
            (name == "--audio-file" ? options.audio.pcmFile : options.rtp.to) = value;
            // --audio-file has no row in the table, so the prefix test above never sees it and it
            // has to turn the audio test on here. The |= leaves the flag set if an earlier switch
            // set it. --rtp-to needs no flag, as main starts the stream whenever the address is
            // not empty; --rtp-port alone starts nothing.
            options.audio.enabled |= name == "--audio-file";
            ++i;
        } else if (name == "--audio") {
            options.audio.enabled = true;
        } else if (name == "--no-discovery") {
            options.discovery.enabled = false;
        } else if (name == "--help") {
            // Leaves the program at once, before any thread or socket exists. Arguments after
            // --help are not looked at, while a bad one before it has already ended the run with
            // an error.
            std::fputs(kUsage, stdout);
            std::exit(0);
        } else if (name == "--serial-device" && value) {
            // Naming a device implies --serial. The plain --serial below leaves serialDevice
            // alone, so the two may be given together in either order and the named device is
            // used. With --serial only, the name stays empty, which asks SerialLoader for a
            // pseudo-terminal.
            options.serial = true;
            options.serialDevice = value;
            ++i;
        } else if (name == "--serial") {
            options.serial = true;
        } else if (name == "--pace") {
            options.serialFaults.pace = true;
        } else if (name == "--serial-no-handshake") {
            options.serialFaults.noHandshake = true;
        } else if (name == "--serial-wrong-ack") {
            options.serialFaults.wrongAck = true;
        } else if (name == "--no-tcp") {
            options.tcp = false;
        } else if (name == "--silent") {
            options.tcpFaults.silent = true;
        } else if (name == "--refuse") {
            options.tcpFaults.refuse = true;
        } else if (name == "--split-replies") {
            options.tcpFaults.splitReplies = true;
        } else if (name == "--extra-acks") {
            options.tcpFaults.extraAcks = true;
        } else {
            std::fprintf(stderr, "phonesim: unknown option %s\n%s", name.c_str(), kUsage);
            return false;
        }
    }
    return true;
}

} // namespace

// Starts the parts one after the other, prints a line for each that is running, then waits for
// signals. Exit status 2 stands for a bad command line or address, 1 for a part that could not
// load or start, or a stop that could not be signalled, and 0 for a normal end.
int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options))
        return 2;

    // The loaders' threads leave the stop signals to the main thread, which waits for them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGUSR1);
    // Has to come before the first thread starts: a new thread inherits its creator's mask, so one
    // started earlier could take SIGINT or SIGTERM and end the process by the default action.
    // sigwait below also needs the signals blocked. SIGUSR1 is in the set because its default
    // action would end the process too.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Without this, writing to a TCP connection the tool has already closed would kill the
    // process; now the write fails with EPIPE instead.
    std::signal(SIGPIPE, SIG_IGN);
    // One descriptor shared by all the parts. An eventfd stays readable from a write until
    // somebody reads it, so a single write can wake every thread that polls it, provided none of
    // them reads it.
    const int stopFd = eventfd(0, EFD_CLOEXEC);

    // Phone 1 keeps the state folder itself; the others a sub-folder named by address.
    std::vector<std::unique_ptr<PhoneState>> states;
    std::vector<std::string> addresses;
    in_addr first{};
    // inet_pton accepts only dotted decimal with four numbers, so host names and short forms such
    // as "127.1" end here. The binary form is needed for counting up the other phones' addresses.
    if (inet_pton(AF_INET, options.address.c_str(), &first) != 1) {
        std::fprintf(stderr, "phonesim: not an IPv4 address: %s\n", options.address.c_str());
        return 2;
    }
    std::string error;
    for (int i = 0; i < options.discovery.phones; ++i) {
        in_addr phone{htonl(ntohl(first.s_addr) + static_cast<std::uint32_t>(i))};
        char text[INET_ADDRSTRLEN];
        addresses.push_back(inet_ntop(AF_INET, &phone, text, sizeof text));
        const std::string folder = i == 0 ? options.state : options.state + "/" + addresses.back();
        // The loaders keep references to these objects. Holding them by unique_ptr keeps their
        // addresses fixed while the vector grows, and declaring the vector before the loaders
        // makes it outlive them on every return. The second argument numbers the phones from 1.
        states.push_back(std::make_unique<PhoneState>(folder, i + 1));
        if (!states.back()->Load(error)) {
            std::fprintf(stderr, "phonesim: %s\n", error.c_str());
            return 1;
        }
        states.back()->SetCorruption(options.corruptSdram, options.corruptSettings);
    }
    PhoneState& state = *states.front();
    // Every phone's loader listens on the port the first one got.
    std::vector<std::unique_ptr<TcpLoader>> tcp;
    // With --no-tcp the condition is false from the start and the vector stays empty. Every phone
    // gets the same TCP faults but its own state.
    for (std::size_t i = 0; options.tcp && i < states.size(); ++i) {
        tcp.push_back(std::make_unique<TcpLoader>(*states[i], options.tcpFaults, stopFd));
        // With --port 0 the first loader picks a free port and Port() tells which; the others must
        // then take that very number, so phone 1 has to start first. If another address already
        // has that port in use, the start fails and the run ends with status 1.
        const int port = i == 0 ? options.port : tcp.front()->Port();
        if (!tcp.back()->Start(addresses[i], port, error)) {
            std::fprintf(stderr, "phonesim: %s\n", error.c_str());
            return 1;
        }
        SimLog("tcp %s %d", addresses[i].c_str(), tcp.back()->Port());
    }
    std::unique_ptr<SerialLoader> serial;
    if (options.serial) {
        // Only phone 1 has a serial line. It works on the same PhoneState as that phone's TCP
        // loader, so both reach the same memory.
        serial = std::make_unique<SerialLoader>(state, options.serialFaults, options.state, stopFd);
        if (!serial->Start(options.serialDevice, error)) {
            std::fprintf(stderr, "phonesim: %s\n", error.c_str());
            return 1;
        }
        // Prints the loader's path rather than the option, since the name of a new pseudo-terminal
        // is known only after Start.
        SimLog("rs232 %s", serial->DevicePath().c_str());
    }
    std::unique_ptr<DiscoveryResponder> discovery;
    if (options.discovery.enabled) {
        // A single responder answers for all the phones: it gets their number in the options and
        // the first address in Start.
        discovery = std::make_unique<DiscoveryResponder>(options.discovery, options.state, stopFd);
        if (!discovery->Start(options.address, error)) {
            std::fprintf(stderr, "phonesim: %s\n", error.c_str());
            return 1;
        }
        SimLog("discovery 224.1.2.5 %d", options.discovery.probePort);
    }
    std::unique_ptr<DebugSender> debug;
    // --debug-udp accepts 1 or more, so giving it is what turns the sender on; --debug-to,
    // --debug-port and the other debug switches only shape it.
    if (options.debug.rate > 0) {
        debug = std::make_unique<DebugSender>(options.debug, options.state, stopFd);
        if (!debug->Start(options.address, error)) {
            std::fprintf(stderr, "phonesim: %s\n", error.c_str());
            return 1;
        }
        SimLog("debug udp %s %d", options.debug.to.c_str(), options.debug.port);
    }
    std::unique_ptr<AudioPeer> audio;
    if (options.audio.enabled) {
        audio = std::make_unique<AudioPeer>(options.audio, options.state, stopFd);
        if (!audio->Start(options.address, error)) {
            std::fprintf(stderr, "phonesim: %s\n", error.c_str());
            return 1;
        }
        // Asks the peer for its port because --audio-port 0 leaves the choice to the system.
        SimLog("audio %s %d", options.address.c_str(), audio->Port());
    }
    std::unique_ptr<RtpSender> rtp;
    if (!options.rtp.to.empty()) {
        rtp = std::make_unique<RtpSender>(options.rtp, stopFd);
        if (!rtp->Start(options.address, error)) {
            std::fprintf(stderr, "phonesim: %s\n", error.c_str());
            return 1;
        }
        SimLog("rtp %s %d", options.rtp.to.c_str(), options.rtp.port);
    }
    // Comes only after every requested part has started. A script that started phonesim can wait
    // for this line and then connect, having read the ports and the device path from the lines
    // before it.
    SimLog("ready");

    int signal = 0;
    // SIGUSR1 keeps the loop going, also without a serial loader, where it does nothing; SIGINT,
    // SIGTERM or an error of sigwait ends it. Pending signals of one kind are not counted, so
    // several SIGUSR1 in quick succession may give one debug text only.
    while (sigwait(&stopSignals, &signal) == 0 && signal == SIGUSR1) {
        if (serial)
            serial->SendDebugText();
    }
    const std::uint64_t one = 1;
    // An eventfd takes exactly 8-byte integers, hence the uint64_t. The write must come before the
    // objects below are destroyed, as it is what tells their threads to end.
    if (write(stopFd, &one, sizeof one) < 0)
        return 1;
    // Everything that was given stopFd is destroyed before it is closed; otherwise a thread could
    // poll a closed descriptor, or another file that had been given the same number.
    tcp.clear();
    serial.reset();
    discovery.reset();
    debug.reset();
    audio.reset();
    rtp.reset();
    close(stopFd);
    return 0;
}
