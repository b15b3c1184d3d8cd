// A worker thread with its own ordered message queue and one "window": the object that
// handles the thread's messages. The window is created on the thread when it starts and
// destroyed there by WM_THREAD_QUIT, which ends the thread; then the exit event is set.
// The quit overtakes what is queued: a peer that floods the thread's transport cannot keep
// its owner waiting for the thread's end. Messages still queued then are dropped with their
// payloads.
#pragma once

#include "platform/threads/Event.h"
#include "platform/threads/ThreadMessages.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class IThreadWindow {
public:
    virtual ~IThreadWindow() = default; // the window's destroy handling
    virtual void OnMessage(ThreadMessage& message) = 0;
};

class CMessageThread : public IMessageTarget {
public:
    // Runs on the new thread; the queue it gets is the thread's own.
    using WindowFactory = std::function<std::unique_ptr<IThreadWindow>(IMessageTarget& queue)>;

    CMessageThread(WindowFactory createWindow, CEvent& exitEvent);
    // Stops the thread if it still runs. A derived class whose window reads its members
    // calls Stop() from its own destructor: by the time this one runs, they are gone.
    ~CMessageThread() override;
    CMessageThread(const CMessageThread&) = delete;
    CMessageThread& operator=(const CMessageThread&) = delete;

    // Where the thread runs. BesideCaller keeps it (and the threads it starts) on the CPU the
    // caller runs on now, for a thread that mostly hands work back and forth with the caller:
    // a hand-over then never waits for an idle CPU to wake up.
    enum class Placement { Anywhere, BesideCaller };
    bool Start(Placement placement = Placement::Anywhere);
    void PostMessage(ThreadMessage message) override;
    void PostThreadMessage(unsigned message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0,
                           std::size_t size = 0);
    // Ends the thread: posts WM_THREAD_QUIT, waits without a time limit for the exit event,
    // through waitForExit when given (a wait that lets a window repaint meanwhile), and joins
    // the thread. Does nothing when the thread is not running.
    using ExitWait = std::function<void(CEvent& exitEvent)>;
    void Stop(const ExitWait& waitForExit = {});

private:
    void Run(int cpu); // cpu: where to stay, or -1

    WindowFactory m_createWindow;
    CEvent& m_exitEvent;
    std::mutex m_mutex;
    std::condition_variable m_posted;
    std::deque<ThreadMessage> m_queue;
    bool m_quitPosted = false;
    std::thread m_thread;
};
