// The reference of vortool-cli's start-up: a plain C++ program that prints one line.
#include <cstdio>

int main() {
    std::printf("plain 1.0\n");
    return 0;
}
