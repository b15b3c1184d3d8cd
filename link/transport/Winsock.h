// Start and stop of the program's sockets. There is no service to load on this platform:
// the start checks that a plain IPv4 TCP socket can be opened, which every TCP socket of
// the program then is.
#pragma once

// Called once at program start; false when no TCP socket can be opened.
bool WinsockStart();
// Called once at program end.
void WinsockStop();
