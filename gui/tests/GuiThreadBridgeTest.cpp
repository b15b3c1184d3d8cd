/*
 * Checks what a window gets from a CGuiThreadBridge when other threads post to it. Worker threads
 * post numbered messages, the test thread then runs the Qt event loop, and the window records each
 * message with the thread it arrived on. The recording takes no lock, which works only while
 * delivery stays on the test's own thread.
 */
#include "gui/GuiThreadBridge.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

struct RecordingWindow : IThreadWindow {
    std::vector<ThreadMessage> received;
    std::vector<std::thread::id> threads;
    void OnMessage(ThreadMessage& message) override {
        threads.push_back(std::this_thread::get_id());
        received.push_back(std::move(message));
    }
};

// The payload follows from n, so the receiver can rebuild it and compare. Its length runs from 0
// to 6, which covers empty payloads: n = 499 gives two bytes of 243.
ThreadMessage Numbered(std::uintptr_t sender, std::intptr_t n) {
    ThreadMessage message;
    message.message = WM_THREAD_QUIT + 1;
    message.wParam = sender;
    message.lParam = n;
    message.data.assign(static_cast<std::size_t>(n % 7), static_cast<std::uint8_t>(n));
    return message;
}

// Gives up after 5 seconds, so a lost message fails the caller's check instead of hanging the run.
void ProcessUntil(const std::function<bool()>& done) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace

TEST(GuiThreadBridgeTest, DeliversOnTheGuiThreadInPostOrderWithThePayloads) {
    RecordingWindow window;
    CGuiThreadBridge bridge(window);
    constexpr int kSenders = 4;
    constexpr int kEach = 500;
    std::vector<std::thread> senders;
    for (int s = 0; s < kSenders; ++s)
        senders.emplace_back([&bridge, s] {
            for (int n = 0; n < kEach; ++n)
                bridge.PostMessage(Numbered(static_cast<std::uintptr_t>(s), n));
        });
    // All senders finish before any event is processed, so posting must not wait for the GUI
    // thread.
    for (std::thread& sender : senders)
        sender.join();
    ProcessUntil([&] { return window.received.size() == kSenders * kEach; });

    ASSERT_EQ(window.received.size(), std::size_t{kSenders * kEach});
    // Senders interleave freely, so order is checked per sender: next[s] is the n due from sender
    // s.
    std::vector<std::intptr_t> next(kSenders, 0);
    for (std::size_t i = 0; i < window.received.size(); ++i) {
        const ThreadMessage& message = window.received[i];
        EXPECT_EQ(window.threads[i], std::this_thread::get_id());
        const ThreadMessage expected = Numbered(message.wParam, next[message.wParam]++);
        ASSERT_EQ(message.lParam, expected.lParam) << "sender " << message.wParam;
        ASSERT_EQ(message.data, expected.data);
    }
}

TEST(GuiThreadBridgeTest, MessagesStillQueuedWhenTheBridgeGoesAreDropped) {
    RecordingWindow window;
    {
        // The bridge goes out of scope after the sender has ended but before events are processed,
        // while the window lives on to show a late delivery.
        CGuiThreadBridge bridge(window);
        std::thread([&bridge] {
            for (int n = 0; n < 100; ++n)
                bridge.PostMessage(Numbered(0, n));
        }).join();
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.received.empty());
}
