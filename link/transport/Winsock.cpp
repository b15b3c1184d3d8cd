/*
 * Probes for IPv4 TCP by opening a socket and closing it at once; nothing stays open, so the stop
 * only writes a trace line.
 */
#include "link/transport/Winsock.h"

#include "platform/Trace.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

bool WinsockStart() {
    const int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (probe < 0) {
        TraceLine("Could not find high enough version of WinSock\n");
        return false;
    }
    close(probe);
    TraceLine("WinSock2 Init\n");
    return true;
}

void WinsockStop() {
    TraceLine("WinSock2 Free\n");
}
