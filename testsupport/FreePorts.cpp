#include "testsupport/FreePorts.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstring>

namespace {

// Tests run side by side in many processes, and the sockets under test bind with address
// reuse, so a port that is free now could be handed to two of them. A port is claimed for the
// life of the process by an abstract local socket named after it: the claim is exclusive
// across processes and goes away with the process, leaving no file behind.
bool ClaimForThisProcess(std::uint16_t port) {
    const int claim = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un name{};
    name.sun_family = AF_UNIX;
    const int length =
        std::snprintf(name.sun_path + 1, sizeof name.sun_path - 1, "vortool-test-udp-%u", port);
    const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
    if (bind(claim, reinterpret_cast<sockaddr*>(&name), size) == 0)
        return true; // the descriptor stays open until the process ends
    close(claim);
    return false;
}

std::uint16_t EphemeralUdpPort() {
    const int probe = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in own{};
    own.sin_family = AF_INET;
    socklen_t length = sizeof own;
    bind(probe, reinterpret_cast<sockaddr*>(&own), sizeof own);
    getsockname(probe, reinterpret_cast<sockaddr*>(&own), &length);
    close(probe);
    return ntohs(own.sin_port);
}

} // namespace

std::uint16_t FreeUdpPort() {
    for (;;) {
        const std::uint16_t port = EphemeralUdpPort();
        if (ClaimForThisProcess(port))
            return port;
    }
}

bool UdpPortFree(std::uint16_t port) {
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in own{};
    own.sin_family = AF_INET;
    own.sin_port = htons(port);
    const bool bound = bind(fd, reinterpret_cast<sockaddr*>(&own), sizeof own) == 0;
    close(fd);
    return bound;
}
