#include "debug/UdpDebugText.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <vector>

namespace {

const std::uint32_t kPhone = inet_addr("192.168.1.10");
const std::uint32_t kOther = inet_addr("192.168.1.20");

struct Datagram {
    std::uint32_t sender;
    std::string bytes;
};

struct TextCase {
    const char* what;
    bool ipOnly;
    std::vector<Datagram> datagrams;
    std::string log; // everything the datagrams add, in order
};

// Appends the NUL as a character; as a string literal it would add nothing.
std::string Nul(std::string text) {
    return text + '\0';
}

// A piece of exactly this length counts as cut off, so the next piece joins it without a prefix;
// one character less ends the line. The table below copies these strings during start-up, in order
// of definition, so they have to stay above it.
const std::string k439(kContinuedPieceLength, 'x');
const std::string k438(kContinuedPieceLength - 1, 'y');

const TextCase kCases[] = {
    {"two datagrams of a CR LF NUL",
     false,
     {{kPhone, Nul("a\r\n")}, {kPhone, Nul("a\r\n")}},
     "192.168.1.10: a\r\n192.168.1.10: a\r\n"},
    {"IP-only with the phone as sender",
     true,
     {{kPhone, Nul("a\r\n")}, {kPhone, Nul("a\r\n")}},
     "a\r\na\r\n"},
    {"IP-only drops another sender", true, {{kOther, Nul("a\r\n")}}, ""},
    {"two pieces in one datagram",
     false,
     {{kPhone, Nul("a\r\n") + Nul("b\r\n")}},
     "192.168.1.10: a\r\n192.168.1.10: b\r\n"},
    {"each sender has its prefix",
     false,
     {{kPhone, Nul("a\r\n")}, {kOther, Nul("b\r\n")}, {kPhone, Nul("c\r\n")}},
     "192.168.1.10: a\r\n192.168.1.20: b\r\n192.168.1.10: c\r\n"},
    {"439 characters continue in the next piece",
     false,
     {{kPhone, Nul(k439) + Nul("end\r\n") + Nul("c\r\n")}},
     "192.168.1.10: " + k439 + "end\r\n192.168.1.10: c\r\n"},
    {"439 characters continue in the next datagram",
     false,
     {{kPhone, Nul(k439)}, {kPhone, Nul("end\r\n")}, {kPhone, Nul("c\r\n")}},
     "192.168.1.10: " + k439 + "end\r\n192.168.1.10: c\r\n"},
    {"438 characters end their line",
     false,
     {{kPhone, Nul(k438)}, {kPhone, Nul("d\r\n")}},
     "192.168.1.10: " + k438 + "192.168.1.10: d\r\n"},
    {"last piece without its NUL",
     false,
     {{kPhone, Nul("a\r\n") + "tail"}},
     "192.168.1.10: a\r\n192.168.1.10: tail"},
    {"a piece that is only its NUL still has its prefix",
     false,
     {{kPhone, Nul("a") + Nul("")}},
     "192.168.1.10: a192.168.1.10: "},
    {"each piece is decoded on its own",
     false,
     {{kPhone, Nul("ev 0x10E5\r\n") + Nul("0x10") + Nul("E6\r\n")}},
     "192.168.1.10: ev handset up\r\n192.168.1.10: 0x10192.168.1.10: E6\r\n"},
    {"a dropped datagram leaves the continuation alone",
     true,
     {{kPhone, Nul(k439)}, {kOther, Nul("z\r\n")}, {kPhone, Nul("end\r\n")}},
     k439 + "end\r\n"},
};

} // namespace

TEST(UdpDebugText, Cases) {
    for (const TextCase& c : kCases) {
        // A fresh object for each case, or a continuation left open by one would swallow the first
        // prefix of the next.
        CUdpDebugText text(c.ipOnly, kPhone);
        std::string log;
        for (const Datagram& datagram : c.datagrams)
            log += text.Take(datagram.sender,
                             {reinterpret_cast<const std::uint8_t*>(datagram.bytes.data()),
                              datagram.bytes.size()});
        EXPECT_EQ(log, c.log) << c.what;
    }
}
