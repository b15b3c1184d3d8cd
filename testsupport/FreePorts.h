// UDP ports for the programs and sockets of a test or a benchmark, picked at run time.
#pragma once

#include <cstdint>

// A UDP port that no socket uses at the moment and that no other test process is given while
// this one runs.
std::uint16_t FreeUdpPort();
// Whether a socket without address reuse can bind port on every interface now.
bool UdpPortFree(std::uint16_t port);
