// The output of `vortool-cli debug`: the monitor's text (WM_OUTPUT_TEXT) is queued and
// written by a thread of its own, so that a reader that does not read (a pager, a stalled
// pipe) holds up neither the monitor nor its stop. Text is written a moment after it comes,
// with what followed it meanwhile (kDebugWriteGather). The queue is bounded; what finds no
// room is counted. Writing ends at the first error: a reader gone (EPIPE), or any other (a full
// disk). A WM_COMM_FAILED from the RS232 output session ends the run as well. With --json the
// text goes out as JSON Lines (DebugJsonLines), converted to UTF-8 from the code page.
#pragma once

#include "cli/DebugJsonLines.h"
#include "debug/LineStamper.h"
#include "platform/threads/ThreadMessages.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

// Text queued for the output at most; a reader that takes nothing costs no more.
inline constexpr std::size_t kDebugOutputQueueLimit = 8u << 20;
// How long text that comes to an idle writer waits for more before it is written, so that a
// flood is written a few dozen times a second; this much is written without waiting.
inline constexpr std::chrono::milliseconds kDebugWriteGather{20};
inline constexpr std::size_t kDebugWriteChunk = 256u << 10;

class CDebugWriter : public IMessageTarget {
public:
    enum class End { None, PipeClosed, WriteError, LineGone };

    // fd stays the caller's. With a code page the text is for a terminal: converted to UTF-8
    // and its control characters shown visibly (line ends kept); without one, written as it
    // came. timestamps begins each line with its time of arrival. With json, every line is
    // an object (its time a field of it) and codePage the phone's code page.
    CDebugWriter(int fd, bool timestamps, std::string codePage,
                 std::optional<DebugJsonLines> json = std::nullopt);
    // Finishes, without waiting, if Finish was not called.
    ~CDebugWriter() override;
    CDebugWriter(const CDebugWriter&) = delete;
    CDebugWriter& operator=(const CDebugWriter&) = delete;

    void PostMessage(ThreadMessage message) override;
    // True once writing has ended or the line is gone (see Ending).
    bool Ended() const { return Ending() != End::None; }
    End Ending() const;
    int Error() const; // the errno of a write error
    // Writes what is queued, waiting up to timeoutMs; true when the writer is done. A writer
    // still blocked then is left to the end of the program.
    bool Finish(int timeoutMs);
    std::size_t Dropped() const;
    std::size_t Unwritten() const;

private:
    struct State;
    static void Write(const std::shared_ptr<State>& state);
    void Queue(std::string_view text);

    std::shared_ptr<State> m_state;
    std::thread m_thread;
    CLineStamper m_stamper; // on the posting thread
    bool m_timestamps;
    std::string m_codePage;
    std::optional<DebugJsonLines> m_json; // on the posting thread
};
