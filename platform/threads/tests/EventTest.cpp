/*
 * Checks the signalling rules of CEvent: an auto-reset event gives its signal to one wait, a
 * manual-reset event keeps it until Reset. Wait(0) probes the state without blocking, and the
 * tests with threads give each wait a time limit, so a lost signal fails an expectation instead of
 * hanging the run.
 */
#include "platform/threads/Event.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

TEST(Event, AutoResetKeepsOneSetForOneWait) {
    CEvent event;
    EXPECT_FALSE(event.Wait(0));
    event.Set();
    event.Set(); // two Sets before a wait are one
    EXPECT_TRUE(event.Wait(0));
    EXPECT_FALSE(event.Wait(0));
}

TEST(Event, ManualResetStaysSetUntilReset) {
    CEvent event(true);
    event.Set();
    EXPECT_TRUE(event.Wait(0));
    EXPECT_TRUE(event.Wait(0));
    event.Reset();
    EXPECT_FALSE(event.Wait(0));
}

TEST(Event, WaitReturnsWhenAnotherThreadSets) {
    CEvent event;
    std::thread setter([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        event.Set();
    });
    EXPECT_TRUE(event.Wait(5000));
    setter.join();
}

TEST(Event, OneSetReleasesOneOfTwoWaiters) {
    CEvent event;
    std::atomic<int> released = 0;
    auto waiter = [&] {
        // The waiter that gets no signal has to time out, or its join below would not return.
        if (event.Wait(300))
            ++released;
    };
    std::thread first(waiter), second(waiter);
    // Gives both threads time to block, so that the one Set meets two waiters.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    event.Set();
    first.join();
    second.join();
    EXPECT_EQ(released, 1);
}

TEST(Event, InitiallySignalled) {
    CEvent event(false, true);
    EXPECT_TRUE(event.Wait(0));
    EXPECT_FALSE(event.Wait(0));
}
