// The link threads made, started and destroyed at once (see testsupport/ThreadLifecycle.h).
#include "link/Rj45Thread.h"
#include "link/Rs232Thread.h"
#include "testsupport/ThreadLifecycle.h"

#include <arpa/inet.h>
#include <atomic>

TEST(LinkThreads, StartedAndDestroyedAtOnceStopCleanly) {
    CEvent replyEvent;
    CEvent readyEvent;
    std::atomic<int> connectError = 0;
    // Nothing listens on the discard port of this loopback address: the connect fails,
    // which the thread reports and the test does not wait for.
    StartAndDestroyAtOnce([&](CEvent& exitEvent) {
        return std::make_unique<CRj45Thread>(replyEvent, exitEvent, connectError,
                                             ntohl(inet_addr("127.0.0.9")), 9);
    });
    StartAndDestroyAtOnce([&](CEvent& exitEvent) {
        return std::make_unique<CRs232Thread>(readyEvent, replyEvent, exitEvent);
    });
}
