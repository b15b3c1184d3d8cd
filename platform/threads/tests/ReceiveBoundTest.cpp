#include "platform/threads/ReceiveBound.h"

#include "platform/threads/MessageThread.h"

#include <gtest/gtest.h>
#include <optional>
#include <poll.h>

namespace {

bool RoomSignalled(const CReceiveBound& bound) {
    pollfd wait{bound.RoomFd(), POLLIN, 0};
    return poll(&wait, 1, 0) == 1;
}

ThreadMessage Stamped(CReceiveBound& bound, std::size_t pieces = 1) {
    ThreadMessage message;
    bound.Stamp(message, pieces);
    return message;
}

} // namespace

TEST(ReceiveBound, PiecesCountUntilTheirMessagesAreFreedWhereverThatHappens) {
    CReceiveBound bound(2);
    ThreadMessage first = Stamped(bound);
    std::optional<ThreadMessage> second = Stamped(bound);
    EXPECT_FALSE(bound.HasRoom());
    EXPECT_FALSE(RoomSignalled(bound));
    // A copy of a message shares its receipt; moving it hands the receipt on.
    ThreadMessage copy = first;
    ThreadMessage moved = std::move(first);
    copy = {};
    EXPECT_FALSE(bound.HasRoom());
    moved = {};
    EXPECT_TRUE(bound.HasRoom());
    EXPECT_TRUE(RoomSignalled(bound)) << "a reader waiting for room must wake";
    bound.ConsumeRoom();
    second.reset();
    EXPECT_EQ(bound.Outstanding(), 0u);
    EXPECT_FALSE(RoomSignalled(bound)) << "only the step from full wakes a reader";
}

// A batch counts all its pieces; freeing one that takes the count from beyond the limit to
// below it wakes the reader, as the step from exactly full does.
TEST(ReceiveBound, ABatchCountsAllItsPieces) {
    CReceiveBound bound(4);
    std::optional<ThreadMessage> three = Stamped(bound, 3);
    EXPECT_TRUE(bound.HasRoom());
    std::optional<ThreadMessage> two = Stamped(bound, 2);
    EXPECT_EQ(bound.Outstanding(), 5u);
    EXPECT_FALSE(bound.HasRoom());
    three.reset();
    EXPECT_EQ(bound.Outstanding(), 2u);
    EXPECT_TRUE(RoomSignalled(bound)) << "a reader waiting for room must wake";
    bound.ConsumeRoom();
    two.reset();
    EXPECT_FALSE(RoomSignalled(bound));
}

namespace {

// Handles one message, then holds the thread until the test lets it go.
class SlowWindow : public IThreadWindow {
public:
    SlowWindow(CEvent& entered, CEvent& release, int& handled)
        : m_entered(entered), m_release(release), m_handled(handled) {}
    void OnMessage(ThreadMessage&) override {
        ++m_handled;
        m_entered.Set();
        m_release.Wait(5000);
    }

private:
    CEvent& m_entered;
    CEvent& m_release;
    int& m_handled;
};

} // namespace

// The quit overtakes what is queued: the thread ends after the message it is handling, and
// the queued messages are freed with their payloads.
TEST(MessageThread, TheQuitOvertakesQueuedMessages) {
    CEvent exitEvent, entered, release;
    int handled = 0;
    CReceiveBound bound(100);
    CMessageThread thread(
        [&](IMessageTarget&) { return std::make_unique<SlowWindow>(entered, release, handled); },
        exitEvent);
    ASSERT_TRUE(thread.Start());
    for (int i = 0; i < 50; ++i) {
        ThreadMessage message;
        message.message = 0x700;
        message.data.assign(1000, 0);
        bound.Stamp(message);
        thread.PostMessage(std::move(message));
    }
    ASSERT_TRUE(entered.Wait(5000));
    thread.PostThreadMessage(WM_THREAD_QUIT);
    release.Set();
    thread.Stop([](CEvent& exited) { EXPECT_TRUE(exited.Wait(5000)); });
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(bound.Outstanding(), 0u);
}
