// The messages between the program's threads. A worker thread receives requests from the
// user-interface thread and notifications from its transports on one ordered queue, so a
// request and the replies it causes are handled in the order they were posted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <vector>

// Every worker thread: destroy the thread's window and end the thread.
inline constexpr unsigned WM_THREAD_QUIT = 0x501;

// From CTcpSocket to its owner.
inline constexpr unsigned WM_TCP_CONNECT = 0x601; // wParam socket, lParam select result
inline constexpr unsigned WM_TCP_DATA = 0x602;    // wParam socket, data the received piece
inline constexpr unsigned WM_TCP_CLOSED = 0x603;  // wParam socket, lParam peer address
// wParam socket, object the exchange, which the socket was lent to or which was abandoned.
inline constexpr unsigned WM_TCP_LENT = 0x604;

// From CUdpSocket to its owner: wParam the sender's address (network byte order), size the
// datagram's length, data the datagram and one spare zero byte after it.
inline constexpr unsigned WM_UDP_DATA = 0x60A;
// From a batched CUdpSocket to its owner: size the count of datagrams, data the datagrams of
// one read with their senders (see ForEachBatchedDatagram).
inline constexpr unsigned WM_UDP_DATAGRAMS = 0x60B;

// From CCommPort to its owner.
inline constexpr unsigned WM_COMM_DATA = 0x630; // wParam count, data the received chunk
inline constexpr unsigned WM_COMM_FAILED = 0x636;

// From a worker to the window that shows its output (the debug monitors): data the text,
// 8-bit bytes in the phone's code page, to be added to the log.
inline constexpr unsigned WM_OUTPUT_TEXT = 0x640;
// From the RS232 link thread to its output window: show yourself.
inline constexpr unsigned WM_OUTPUT_SHOW = 0x641;

// An object a message names (a transfer to run, a read's destination, a wave buffer), which
// its sender keeps alive while the receiver uses it. It keeps the type it was posted with: a
// receiver asking for another type gets std::bad_cast, never a reinterpreted pointer.
class MessagePointer {
public:
    MessagePointer() = default;
    template <typename T>
    explicit MessagePointer(T* object) : m_object(object), m_type(&typeid(T)) {}

    // The object, or nullptr when the message names none; std::bad_cast when it names an
    // object of another type.
    template <typename T> T* As() const {
        if (!m_object)
            return nullptr;
        if (*m_type != typeid(T))
            throw std::bad_cast();
        return static_cast<T*>(m_object);
    }
    bool operator==(const MessagePointer& other) const { return m_object == other.m_object; }

private:
    void* m_object = nullptr;
    const std::type_info* m_type = nullptr;
};

// One posted message. Received bytes travel in data, which the message owns, so whoever
// ends up with the message frees them by construction. Objects named by object stay owned
// by the sender, who waits while the receiver uses them. wParam and lParam carry numbers
// only.
struct ThreadMessage {
    unsigned message = 0;
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
    MessagePointer object;
    std::size_t size = 0; // the destination's count of a read-mode request
    std::vector<std::uint8_t> data;
    // Set by a reader that bounds what it has in flight (ReceiveBound.h): freeing the
    // message gives the piece back to the reader's bound.
    std::shared_ptr<void> receipt;
};

// Anything that takes posted messages: a worker thread's queue, the GUI-thread bridge, or a
// test's collector.
class IMessageTarget {
public:
    virtual ~IMessageTarget() = default;
    // Safe from any thread.
    virtual void PostMessage(ThreadMessage message) = 0;
};

// The connect result carried by WM_TCP_CONNECT: the error in the high 16 bits.
inline constexpr std::intptr_t FD_CONNECT = 0x10;
inline constexpr std::intptr_t MakeSelectReply(int event, int error) {
    return static_cast<std::intptr_t>((static_cast<unsigned>(error) << 16) |
                                      static_cast<unsigned>(event));
}
inline constexpr int SelectError(std::intptr_t result) {
    return static_cast<int>((static_cast<std::uintptr_t>(result) >> 16) & 0xFFFF);
}
