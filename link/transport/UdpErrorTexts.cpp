/*
 * Turns an errno value into an explanatory text through one table that has a column for bind and a
 * column for join. Both lookups search the same rows and then take their own column, so one errno
 * can have a text for one operation and none for the other. CUdpSocket saves errno before it
 * traces anything, passes it here and traces the text only when it is not null. The table is
 * constant and a lookup keeps no state, so no lock is needed.
 */
#include "link/transport/UdpErrorTexts.h"

#include <cerrno>

namespace {

constexpr char kInProgress[] = "A blocking Windows Sockets 1.1 call is in progress, or the "
                               "service provider is still processing a callback function.";
// Shared by ENOTSOCK and EBADF, for bind and join alike.
constexpr char kNotSocket[] = "The descriptor is not a socket.";
constexpr char kNetworkDown[] = "The network subsystem has failed.";

// One row per errno value. A null text means there is nothing to say for that operation: EINVAL
// has a bind text but a null join, so a join failing with it leaves only the general trace line.
struct ErrorText {
    int error;
    const char* bind;
    const char* join;
};

// Linux reports a join on an interface it does not have as ENODEV, a bad descriptor as
// EBADF and a lack of kernel memory as ENOMEM; they read as the errors they stand for.
constexpr ErrorText kTexts[] = {
    {EINTR, nullptr,
     "A blockingWindows Socket 1.1 call was canceled through WSACancelBlockingCall."},
    {EFAULT,
     "The name or namelen parameter is not a valid part of the user address space, the namelen "
     "parameter is too small, the name parameter contains an incorrect address format for the "
     "associated address family, or the first two bytes of the memory block specified by name "
     "does not match the address family associated with the socket descriptor s.",
     "The name or the namelen parameter is not a valid part of the user address space, the "
     "namelen parameter is too small, the buffer length for lpCalleeData, lpSQOS, and lpGQOS are "
     "too small, or the buffer length for lpCallerData is too large."},
    {EINVAL, "The socket is already bound to an address.", nullptr},
    {EINPROGRESS, kInProgress, kInProgress},
    {EALREADY, nullptr, "A nonblocking WSAJoinLeaf call is in progress on the specified socket."},
    {ENOTSOCK, kNotSocket, kNotSocket},
    {EBADF, kNotSocket, kNotSocket},
    {EPROTONOSUPPORT, nullptr,
     "The lpCallerData augment is not supported by the service provider."},
    {EOPNOTSUPP, nullptr,
     "The FLOWSPEC structures specified in lpSQOS and lpGQOS cannot be satisfied."},
    {EAFNOSUPPORT, nullptr, "Addresses in the specified family cannot be used with this socket."},
    {EADDRINUSE,
     "A process on the computer is already bound to the same fully qualified address and the "
     "socket has not been marked to allow address reuse with SO_REUSEADDR. For example, the IP "
     "address and port specified in the name parameter are already bound to another socket "
     "being used by another application.",
     "The socket's local address is already in use and the socket was not marked to allow "
     "address reuse with SO_REUSEADDR. This error usually occurs during a bind operation, but "
     "the error could be delayed until this function if the bind function operates on a "
     "partially wildcard address (involving ADDR_ANY) and if a specific address needs to be "
     "committed at the time of this function."},
    {EADDRNOTAVAIL, "The specified address is not a valid address for this machine",
     "The remote address is not a valid address (such as ADDR_ANY)."},
    {ENODEV, nullptr, "The remote address is not a valid address (such as ADDR_ANY)."},
    {ENETDOWN, kNetworkDown, kNetworkDown},
    {ENETUNREACH, nullptr, "The network cannot be reached from this host at this time."},
    {ENOBUFS, "Not enough buffers available, too many connections.",
     "No buffer space is available. The socket cannot be joined."},
    {ENOMEM, "Not enough buffers available, too many connections.",
     "No buffer space is available. The socket cannot be joined."},
    {EISCONN, nullptr, "The socket is already member of the multipoint session."},
    {ETIMEDOUT, nullptr, "Attempt to join timed out without establishing a multipoint session"},
    {ECONNREFUSED, nullptr, "The attempt to join was forcefully rejected."},
};

// Scans from the top and returns the first match, so a second row with the same errno would never
// be reached. The pointer leads into the constant table and stays valid while the program runs.
const ErrorText* Find(int error) {
    for (const ErrorText& entry : kTexts)
        if (entry.error == error)
            return &entry;
    return nullptr;
}

} // namespace

const char* BindErrorText(int error) {
    const ErrorText* entry = Find(error);
    // Null has two sources: no row at all, as for EACCES, or a row without a bind text, as for
    // EALREADY.
    return entry ? entry->bind : nullptr;
}

const char* JoinErrorText(int error) {
    const ErrorText* entry = Find(error);
    // ENODEV has a null bind text but yields a text here; EINVAL is the reverse.
    return entry ? entry->join : nullptr;
}
