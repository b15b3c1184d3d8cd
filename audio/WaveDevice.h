// An open wave device: a thread of its own takes the queued buffers in order, records or
// plays each one through the stream, and posts the owner a notice when it is done. The
// owner's code never runs on that thread; it learns of finished buffers only from its queue.
#pragma once

#include "audio/WaveDriver.h"
#include "audio/WaveHeader.h"
#include "platform/threads/ThreadMessages.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

class CWaveDevice {
public:
    // Null when the driver cannot open the device. A player plays from the start; a
    // recorder waits for Start.
    static std::unique_ptr<CWaveDevice> Open(IWaveDriver& driver, int device,
                                             const WaveFormat& format, IMessageTarget& owner);
    // Ends the device's thread; buffers still queued are not touched again.
    ~CWaveDevice();
    CWaveDevice(const CWaveDevice&) = delete;
    CWaveDevice& operator=(const CWaveDevice&) = delete;

    bool PrepareHeader(WaveHeader& header);
    // Fails while the buffer is queued.
    bool UnprepareHeader(WaveHeader& header);
    // Queues a prepared buffer that is not queued yet.
    bool AddBuffer(WaveHeader& header);
    // Recorder: begins to fill the queued buffers.
    bool Start();
    // Gives back every queued buffer unfinished, without notices; a recorder also stops.
    void Reset();

private:
    CWaveDevice(WaveDirection direction, std::unique_ptr<IWaveStream> stream,
                const WaveFormat& format, IMessageTarget& owner);
    void Run();
    // Records or plays the buffer; false when Reset or the close cut it off.
    bool Transfer(WaveHeader& header, std::unique_lock<std::mutex>& lock);
    bool Interrupted() const { return m_abort || m_closing; }

    const WaveDirection m_direction;
    const std::unique_ptr<IWaveStream> m_stream;
    const std::uint32_t m_bytesPerSec;
    const std::size_t m_pieceBytes; // what a sound card moves between looks at Reset
    IMessageTarget& m_owner;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<WaveHeader*> m_queue;
    bool m_running = false;
    bool m_streamStarted = false;
    bool m_abort = false;
    bool m_closing = false;
    bool m_busy = false; // the thread is inside a buffer
    bool m_failureTraced = false;
    std::chrono::steady_clock::time_point m_due; // when a file's current buffer is done
    std::thread m_thread;
};
