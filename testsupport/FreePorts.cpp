#include "testsupport/FreePorts.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

std::uint16_t FreeUdpPort() {
    const int probe = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in own{};
    own.sin_family = AF_INET;
    socklen_t length = sizeof own;
    bind(probe, reinterpret_cast<sockaddr*>(&own), sizeof own);
    getsockname(probe, reinterpret_cast<sockaddr*>(&own), &length);
    close(probe);
    return ntohs(own.sin_port);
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
