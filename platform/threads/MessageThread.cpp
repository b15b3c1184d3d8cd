#include "platform/threads/MessageThread.h"

#include "platform/Trace.h"

#include <pthread.h>
#include <sched.h>
#include <system_error>

CMessageThread::CMessageThread(WindowFactory createWindow, CEvent& exitEvent)
    : m_createWindow(std::move(createWindow)), m_exitEvent(exitEvent) {}

CMessageThread::~CMessageThread() {
    Stop();
}

bool CMessageThread::Start(Placement placement) {
    try {
        m_thread = std::thread(&CMessageThread::Run, this,
                               placement == Placement::BesideCaller ? sched_getcpu() : -1);
    } catch (const std::system_error&) {
        TraceLine("CreateThread() failed for a link thread\n");
        return false;
    }
    return true;
}

void CMessageThread::PostMessage(ThreadMessage message) {
    {
        std::lock_guard lock(m_mutex);
        // The thread waits only on an empty queue: a message behind others needs no wake.
        const bool wake = m_queue.empty() || message.message == WM_THREAD_QUIT;
        if (message.message == WM_THREAD_QUIT)
            m_quitPosted = true;
        else
            m_queue.push_back(std::move(message));
        if (!wake)
            return;
    }
    m_posted.notify_one();
}

void CMessageThread::PostThreadMessage(unsigned message, std::uintptr_t wParam,
                                       std::intptr_t lParam, std::size_t size) {
    ThreadMessage posted;
    posted.message = message;
    posted.wParam = wParam;
    posted.lParam = lParam;
    posted.size = size;
    PostMessage(std::move(posted));
}

void CMessageThread::Stop(const ExitWait& waitForExit) {
    if (!m_thread.joinable())
        return;
    PostThreadMessage(WM_THREAD_QUIT);
    if (waitForExit)
        waitForExit(m_exitEvent);
    else
        m_exitEvent.Wait(kInfinite);
    m_thread.join();
}

void CMessageThread::Run(int cpu) {
    // Before the window starts threads of its own, which inherit the placement. Only a hint:
    // where it cannot be given, the thread runs anywhere.
    if (cpu >= 0) {
        cpu_set_t beside;
        CPU_ZERO(&beside);
        CPU_SET(cpu, &beside);
        pthread_setaffinity_np(pthread_self(), sizeof beside, &beside);
    }
    std::unique_ptr<IThreadWindow> window = m_createWindow(*this);
    for (;;) {
        ThreadMessage message;
        {
            std::unique_lock lock(m_mutex);
            m_posted.wait(lock, [this] { return m_quitPosted || !m_queue.empty(); });
            if (m_quitPosted)
                break;
            message = std::move(m_queue.front());
            m_queue.pop_front();
        }
        window->OnMessage(message);
    }
    window.reset();
    {
        std::lock_guard lock(m_mutex);
        m_queue.clear();
        m_quitPosted = false;
    }
    m_exitEvent.Set();
}
