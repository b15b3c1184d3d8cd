// Where a message thread runs: beside its caller, or wherever the system puts it.
#include "platform/threads/MessageThread.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>

#include <thread>

namespace {

// Counts the CPUs in the calling thread's own affinity mask, so it has to run on the thread being
// examined.
int AllowedCpus() {
    cpu_set_t allowed;
    pthread_getaffinity_np(pthread_self(), sizeof allowed, &allowed);
    return CPU_COUNT(&allowed);
}

class NoWindow : public IThreadWindow {
public:
    void OnMessage(ThreadMessage&) override {}
};

} // namespace

TEST(MessageThread, ABesideCallerThreadAndTheThreadsItStartsStayOnOneCpu) {
    const int everywhere = AllowedCpus();
    // With one CPU both placements give a count of 1, and the test could not tell them apart.
    if (everywhere < 2)
        GTEST_SKIP() << "one CPU: every thread runs beside every other";
    for (const auto placement :
         {CMessageThread::Placement::BesideCaller, CMessageThread::Placement::Anywhere}) {
        int own = 0, started = 0;
        CEvent exitEvent;
        CMessageThread thread(
            [&](IMessageTarget&) {
                own = AllowedCpus();
                // A new thread inherits the affinity mask of the thread that creates it. The join
                // makes sure started is written before the factory returns.
                std::thread([&] { started = AllowedCpus(); }).join();
                return std::make_unique<NoWindow>();
            },
            exitEvent);
        ASSERT_TRUE(thread.Start(placement));
        // The counts are read after the thread has been stopped.
        thread.Stop();
        const int expected = placement == CMessageThread::Placement::BesideCaller ? 1 : everywhere;
        EXPECT_EQ(own, expected);
        EXPECT_EQ(started, expected);
    }
}
