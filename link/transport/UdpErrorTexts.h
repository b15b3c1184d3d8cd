// The texts a UDP socket traces after a failed bind or group join, named by the socket
// error they explain. The system's errno values are mapped onto those errors.
#pragma once

// The text for a bind failure with this errno, or nullptr when there is none.
const char* BindErrorText(int error);
// The text for a failed join of a multicast group with this errno, or nullptr.
const char* JoinErrorText(int error);
