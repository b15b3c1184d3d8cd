/* The reference of bench/run's SDRAM rows: a minimal blocking one-thread client speaking the
 * loader's lock-step protocol, as vortool-cli's save-sdram and load-sdram do, to the same
 * phonesim. A save asks for each 128-byte block with "dh" and keeps the file as the tool
 * does (a temporary file flushed to disk, renamed over the name, the folder flushed); a load
 * sends each 128-byte block of the file and waits for its one-byte acknowledgement.
 * Usage: sdram_client save|load ADDR PORT BYTES FILE */
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

enum { kBlock = 128 };

static int ReadFull(int fd, unsigned char* bytes, size_t n) {
    while (n > 0) {
        const ssize_t got = recv(fd, bytes, n, 0);
        if (got <= 0)
            return 0;
        bytes += got;
        n -= (size_t)got;
    }
    return 1;
}

static int Fail(const char* what) {
    perror(what);
    return 1;
}

int main(int argc, char** argv) {
    if (argc != 6 || (strcmp(argv[1], "save") != 0 && strcmp(argv[1], "load") != 0)) {
        fputs("usage: sdram_client save|load ADDR PORT BYTES FILE\n", stderr);
        return 2;
    }
    const int save = strcmp(argv[1], "save") == 0;
    const size_t bytes = (size_t)strtoul(argv[4], NULL, 10);
    const char* file = argv[5];
    unsigned char* data = malloc(bytes + kBlock);
    if (!data)
        return Fail("malloc");
    if (!save) {
        const int in = open(file, O_RDONLY);
        if (in < 0 || read(in, data, bytes) != (ssize_t)bytes)
            return Fail(file);
        close(in);
    }
    const int tool = socket(AF_INET, SOCK_STREAM, 0);
    const int on = 1;
    setsockopt(tool, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    struct sockaddr_in phone = {0};
    phone.sin_family = AF_INET;
    phone.sin_port = htons((unsigned short)atoi(argv[3]));
    inet_pton(AF_INET, argv[2], &phone.sin_addr);
    if (connect(tool, (struct sockaddr*)&phone, sizeof phone) != 0)
        return Fail("connect");
    for (size_t at = 0; at < bytes; at += kBlock) {
        unsigned char ack;
        if (save ? send(tool, "dh", 2, 0) != 2 || !ReadFull(tool, data + at, kBlock)
                 : send(tool, data + at, kBlock, 0) != kBlock || !ReadFull(tool, &ack, 1))
            return Fail("transfer");
    }
    close(tool);
    if (save) {
        char temporary[4096];
        snprintf(temporary, sizeof temporary, "%s.part", file);
        const int out = open(temporary, O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || write(out, data, bytes) != (ssize_t)bytes || fsync(out) != 0 ||
            close(out) != 0 || rename(temporary, file) != 0)
            return Fail(file);
        const char* slash = strrchr(file, '/');
        char folder[4096] = ".";
        if (slash == file)
            strcpy(folder, "/");
        else if (slash)
            snprintf(folder, sizeof folder, "%.*s", (int)(slash - file), file);
        const int dir = open(folder, O_RDONLY | O_DIRECTORY);
        if (dir < 0 || fsync(dir) != 0)
            return Fail(folder);
        close(dir);
    }
    free(data);
    return 0;
}
