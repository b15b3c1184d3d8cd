/* The reference of bench/run's debug rows: a plain receiver of the debug datagrams on PORT
 * (every interface, a 4 MiB receive buffer, as vortool-cli debug asks for), writing each
 * one's text to FILE through stdio, until SIGINT or SIGTERM; then it prints the number of
 * datagrams it received on stderr.
 * Usage: udp_receiver PORT FILE */
#include <arpa/inet.h>
#include <errno.h>
#include <netinet/in.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

static volatile sig_atomic_t stop;

static void Stop(int signal) {
    (void)signal;
    stop = 1;
}

int main(int argc, char** argv) {
    if (argc != 3) {
        fputs("usage: udp_receiver PORT FILE\n", stderr);
        return 2;
    }
    FILE* out = fopen(argv[2], "w");
    if (!out) {
        perror(argv[2]);
        return 1;
    }
    struct sigaction action = {0};
    action.sa_handler = Stop; /* no SA_RESTART: the signal ends a waiting recv */
    sigaction(SIGINT, &action, NULL);
    sigaction(SIGTERM, &action, NULL);
    const int s = socket(AF_INET, SOCK_DGRAM, 0);
    const int size = 4 << 20;
    setsockopt(s, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
    struct sockaddr_in own = {0};
    own.sin_family = AF_INET;
    own.sin_port = htons((unsigned short)atoi(argv[1]));
    if (bind(s, (struct sockaddr*)&own, sizeof own) != 0) {
        perror("bind");
        return 1;
    }
    fputs("ready\n", stderr);
    unsigned long received = 0;
    char datagram[1536];
    while (!stop) {
        const ssize_t n = recv(s, datagram, sizeof datagram, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            perror("recv");
            return 1;
        }
        ++received;
        const char* end = memchr(datagram, 0, (size_t)n);
        fwrite(datagram, 1, end ? (size_t)(end - datagram) : (size_t)n, out);
    }
    fclose(out);
    fprintf(stderr, "received %lu\n", received);
    return 0;
}
