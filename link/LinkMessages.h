// The requests of the phone link's threads, posted by the link primitives.
#pragma once

#include "platform/threads/ThreadMessages.h"

// TCP link thread (CRj45Thread): object a CTcpTransfer, for which the socket is to be lent;
// the reply event is set when the transfer has it (or was abandoned).
inline constexpr unsigned WM_RJ45_TRANSFER = 0x502;

// RS232 link thread (CRs232Thread).
inline constexpr unsigned WM_RS232_READ_MODE = 0x502; // wParam 1/0, object and size: destination
// Display mode for good: the window shows itself as "Rs232 Output" and what the port
// receives is text from then on.
inline constexpr unsigned WM_RS232_SHOW_OUTPUT = 0x503;
