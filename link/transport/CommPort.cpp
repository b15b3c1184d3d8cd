/*
 * Runs a serial line with two threads that share one descriptor and hand their results to a
 * message target. Received chunks travel from the read thread to the owner as messages; outgoing
 * bytes go from Write through a locked queue to the write thread, woken by an event. Open sets up
 * everything the threads use before starting them, and Close takes it down in the reverse order
 * after joining them. Close must therefore be called from neither of the two threads, and the
 * window must outlive the open port.
 */
#include "link/transport/CommPort.h"

#include "platform/Trace.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <system_error>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kStopWaitMs = 3000;

speed_t BaudConstant(int baud) {
    switch (baud) {
    case 1200:
        return B1200;
    case 2400:
        return B2400;
    case 4800:
        return B4800;
    case 9600:
        return B9600;
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 57600:
        return B57600;
    case 115200:
        return B115200;
    default:
        // B0 stands for a rate that is not in the table; Configure refuses it, so the open fails
        // instead of running at another speed.
        return B0;
    }
}

void TraceInvalidHandle(int error) {
    if (error == EBADF)
        TraceLine("ERROR_INVALID_HANDLE: Likely that the Service Provider has closed the port.\n");
}

} // namespace

CCommPort::~CCommPort() {
    Close();
}

bool CCommPort::Open(IMessageTarget* window, int baud, const std::string& name, unsigned message,
                     int handle) {
    if (IsOpen())
        Close();
    // Remembered because it decides ownership: a descriptor opened here is closed here, an adopted
    // one is left to its owner on failure and in Close alike.
    m_openedByName = handle == -1;
    m_port =
        m_openedByName ? open(name.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC) : handle;
    struct stat status {};
    if (m_port < 0 || fstat(m_port, &status) != 0 || !S_ISCHR(status.st_mode)) {
        TraceLine("Unable to open the serial device %s\n", name.c_str());
        if (m_port >= 0 && m_openedByName)
            close(m_port);
        m_port = -1;
        return false;
    }
    // The threads wait in poll() and must never block in a read or write.
    fcntl(m_port, F_SETFL, fcntl(m_port, F_GETFL) | O_NONBLOCK);
    if (m_openedByName && ioctl(m_port, TIOCEXCL) != 0)
        TraceLine("Unable to open %s exclusively\n", name.c_str());

    m_window = window;
    m_message = message;
    // The write request is auto-reset, since only the writer takes it. Shutdown is manual-reset
    // because a single Set has to wake both threads and stay visible to later checks.
    m_writeRequest = std::make_unique<CEvent>(false);
    m_shutdown = std::make_unique<CEvent>(true);
    // These outlive an open. If an earlier Close gave up its timed wait before joining, the event
    // was set afterwards and nobody took it, so it would make the next Close believe the thread
    // had ended.
    m_readDone.Reset();
    m_writeDone.Reset();
    if (m_writeRequest->Fd() < 0 || m_shutdown->Fd() < 0) {
        TraceLine("CreateEvent() failed in CCommPort::prepare()\n");
        Close();
        return false;
    }
    // The line is configured before the threads exist, so nothing is read or written with the old
    // settings.
    if (!Configure(baud)) {
        Close();
        return false;
    }
    // If only the second thread fails to start, Close stops the first and skips the one that is
    // not joinable.
    try {
        m_readThread = std::thread(&CCommPort::ReadThread, this);
        m_writeThread = std::thread(&CCommPort::WriteThread, this);
    } catch (const std::system_error&) {
        TraceLine("CreateThread() failed in CCommPort::Open()\n");
        Close();
        return false;
    }
    return true;
}

bool CCommPort::Configure(int baud) {
    if (tcflush(m_port, TCIOFLUSH) != 0) {
        TraceLine("Purge Comm fail\n");
        return false;
    }
    if (!isatty(m_port)) {
        TraceLine("Get Comm Properties fail\n");
        return false;
    }
    termios line{};
    if (tcgetattr(m_port, &line) != 0) {
        TraceLine("Get Comm State fail\n");
        return false;
    }
    // cfmakeraw forces eight data bits, so the port's own size is saved here and put back
    // afterwards.
    const tcflag_t byteSize = line.c_cflag & CSIZE;
    // Binary: no line editing, echo, signals, translation or output processing.
    cfmakeraw(&line);
    line.c_cflag = (line.c_cflag & ~CSIZE) | byteSize;
    line.c_cflag &= ~(PARENB | CSTOPB | CRTSCTS);
    // CLOCAL ignores the modem control lines, so a cable without carrier detect does not count as
    // a hang-up; CREAD enables the receiver.
    line.c_cflag |= CREAD | CLOCAL;
    line.c_iflag &= ~(INPCK | IXON | IXOFF | IXANY);
    line.c_iflag |= IGNBRK;
    // Reads return what has arrived; the read thread waits in poll().
    line.c_cc[VMIN] = 0;
    line.c_cc[VTIME] = 0;
    const speed_t speed = BaudConstant(baud);
    if (speed == B0 || cfsetispeed(&line, speed) != 0 || cfsetospeed(&line, speed) != 0 ||
        tcsetattr(m_port, TCSANOW, &line) != 0) {
        TraceLine("Set Comm State fail\n");
        return false;
    }
    // Pseudo-terminals and some adapters have no modem lines; that does not fail the open.
    int lines = TIOCM_DTR | TIOCM_RTS;
    if (ioctl(m_port, TIOCMBIC, &lines) != 0)
        TraceLine("Unable to clear DTR and RTS\n");
    return true;
}

// Called on the read or write thread, so the owner learns of the failure through its message
// target and not by a direct call.
void CCommPort::PostFailed() {
    ThreadMessage failed;
    failed.message = WM_COMM_FAILED;
    m_window->PostMessage(std::move(failed));
}

void CCommPort::ReadThread() {
    TraceLine("CommPort read thread starting\n");
    for (;;) {
        // With the owner behind, the port is not read until a chunk comes back.
        const bool room = m_received.HasRoom();
        // poll ignores a negative descriptor and reports no events for it, so exactly one of the
        // port and the room event is watched. Watching a readable port without room would make the
        // loop spin.
        pollfd waits[3] = {{m_shutdown->Fd(), POLLIN, 0},
                           {room ? m_port : -1, POLLIN, 0},
                           {room ? -1 : m_received.RoomFd(), POLLIN, 0}};
        if (poll(waits, 3, kInfinite) < 0) {
            if (errno == EINTR)
                continue;
            TraceLine("WaitForMultipleObjects() failed in CommPort read thread\n");
            PostFailed();
            break;
        }
        // Shutdown is looked at first, so a line that keeps delivering data cannot hold up Close.
        if (waits[0].revents)
            break;
        if (waits[2].revents)
            m_received.ConsumeRoom();
        if (!waits[1].revents)
            continue;
        // A new buffer each time, because the previous one was moved into its message.
        std::vector<std::uint8_t> chunk(kCommChunk);
        const ssize_t n = read(m_port, chunk.data(), kCommChunk - 1);
        if (n > 0) {
            // The buffer keeps its room for a terminating NUL.
            chunk.resize(static_cast<std::size_t>(n));
            ThreadMessage data;
            data.message = m_message;
            data.wParam = static_cast<std::uintptr_t>(n);
            data.data = std::move(chunk);
            // Has to come before PostMessage, which takes the message over.
            m_received.Stamp(data);
            m_window->PostMessage(std::move(data));
            continue;
        }
        // errno is saved at once because the trace calls below may change it.
        const int error = n < 0 ? errno : 0;
        if (n < 0 && (error == EAGAIN || error == EINTR))
            continue;
        // With VMIN and VTIME at 0, a read of 0 bytes may only mean that nothing is there. It
        // counts as a lost line only when poll also reported a hang-up or an error.
        if (n == 0 && !(waits[1].revents & (POLLHUP | POLLERR | POLLNVAL)))
            continue;
        // The line is gone (a hang-up, or a device that went away).
        TraceInvalidHandle(error);
        TraceLine("Unexpected ReadFile error in CommPort read thread.\n");
        PostFailed();
        break;
    }
    TraceLine("CommPort read thread shutting down\n");
    // Set as the last step on each way out of the loop; Close waits for it before joining.
    m_readDone.Set();
}

void CCommPort::WriteThread() {
    TraceLine("CommPort write thread starting\n");
    for (;;) {
        pollfd waits[2] = {{m_shutdown->Fd(), POLLIN, 0}, {m_writeRequest->Fd(), POLLIN, 0}};
        if (poll(waits, 2, kInfinite) < 0) {
            if (errno == EINTR)
                continue;
            TraceLine("WaitForMultipleObjects() failed in CommPort write thread\n");
            PostFailed();
            break;
        }
        if (waits[0].revents)
            break;
        // A false from Consume means there is no signal to act on, and the loop goes back to
        // waiting.
        if (waits[1].revents && m_writeRequest->Consume() && !WriteOneRecord()) {
            // A write cut short by shutdown also returns false, but that is a requested end and
            // must not be posted as a failure. Waiting on the manual-reset event leaves it set.
            if (!m_shutdown->Wait(0))
                PostFailed();
            break;
        }
    }
    TraceLine("CommPort write thread shutting down\n");
    m_writeDone.Set();
}

// One queued byte per wake-up; the request is signalled again while more are queued.
bool CCommPort::WriteOneRecord() {
    std::uint8_t byte = 0;
    {
        // The lock covers only the queue, not the write, so callers can go on queueing while the
        // line is busy.
        std::lock_guard lock(m_queueLock);
        if (m_writeQueue.empty())
            return true;
        byte = m_writeQueue.front();
        m_writeQueue.pop_front();
    }
    const bool written = WriteByte(byte);
    std::lock_guard lock(m_queueLock);
    // Counted down only after the write attempt, so WaitWritten does not take an empty queue for
    // finished while the last byte is still in hand.
    --m_unwritten;
    m_written.notify_all();
    // Several Sets before a wake-up count as one. With three bytes queued in a burst the writer
    // may wake once, send the first and signal itself for the second, then again for the third.
    if (written && !m_writeQueue.empty())
        m_writeRequest->Set();
    return written;
}

bool CCommPort::WriteByte(std::uint8_t byte) {
    for (;;) {
        // A single byte is either taken or not, so there is no partial write to resume.
        const ssize_t n = write(m_port, &byte, 1);
        if (n == 1)
            return true;
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN) {
            TraceInvalidHandle(errno);
            TraceLine("Error to writing to CommFile in CommPort write thread.\n");
            return false;
        }
        // The line takes no more for now: wait until it does, or until shutdown.
        pollfd waits[2] = {{m_shutdown->Fd(), POLLIN, 0}, {m_port, POLLOUT, 0}};
        if (poll(waits, 2, kInfinite) < 0) {
            if (errno == EINTR)
                continue;
            TraceLine("Write WAIT_FAILED in CommPort write thread.\n");
            return false;
        }
        // Shutdown wins over a line that has become writable, so the byte in hand is given up.
        if (waits[0].revents)
            return false;
        if (waits[1].revents & (POLLERR | POLLHUP | POLLNVAL)) {
            TraceLine("Error writing to CommFile while waiting in CommPort write thread.\n");
            return false;
        }
    }
}

bool CCommPort::WaitWritten(int timeoutMs) {
    // The wait releases the lock, which the writer needs to count down. If nothing is outstanding
    // it returns at once, even with a timeout of 0.
    std::unique_lock lock(m_queueLock);
    return m_written.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [this] { return m_unwritten == 0; });
}

bool CCommPort::Write(std::uint8_t byte) {
    if (!IsOpen() || !m_writeRequest)
        return false;
    {
        std::lock_guard lock(m_queueLock);
        m_writeQueue.push_back(byte);
        ++m_unwritten;
    }
    // Signalled after the byte is in the queue; the other way round, the writer could wake, find
    // nothing and sleep on with the byte left behind.
    m_writeRequest->Set();
    return true;
}

void CCommPort::Close() {
    if (!IsOpen())
        return;
    // Each thread leaves its wait at once on shutdown, the writer also in the middle of a
    // write the line cannot take; should one not, it is still waited for, since it uses
    // this object to its end. Received bytes nobody will read are dropped; bytes already
    // written stay with the driver, so the end byte of a transfer still reaches the phone.
    auto stop = [this](std::thread& thread, CEvent& done, const char* late) {
        if (!thread.joinable())
            return;
        // The result only decides whether a line is traced; the join that follows has no time
        // limit.
        if (!done.Wait(kStopWaitMs))
            TraceLine("%s", late);
        thread.join();
    };
    if (m_shutdown)
        m_shutdown->Set();
    // Discards input only. TCIOFLUSH would also throw away bytes the driver has yet to send.
    tcflush(m_port, TCIFLUSH);
    stop(m_readThread, m_readDone, "Force to close CommPort read thread\n");
    stop(m_writeThread, m_writeDone, "Force to close CommPort write thread\n");
    // The events can go only now, since both threads poll their descriptors until they end.
    m_writeRequest.reset();
    m_shutdown.reset();
    {
        std::lock_guard lock(m_queueLock);
        m_writeQueue.clear();
        // With the queue dropped, nothing is outstanding, and the notify releases a WaitWritten
        // that would otherwise sit out its timeout.
        m_unwritten = 0;
        m_written.notify_all();
    }
    if (m_openedByName) {
        // Exclusive mode belongs to the terminal and not to this descriptor, so it is lifted
        // before closing.
        ioctl(m_port, TIOCNXCL);
        close(m_port);
    }
    m_port = -1;
}
