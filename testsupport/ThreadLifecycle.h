// Makes, starts and destroys a message thread at once, many times over: the destructor then
// runs while the thread is still making its window from the owner's members, which is where
// a thread class that leaves the stopping to its base reads freed memory (AddressSanitizer
// reports it).
#pragma once

#include "platform/threads/Event.h"

#include <gtest/gtest.h>

template <typename MakeThread> void StartAndDestroyAtOnce(MakeThread makeThread) {
    for (int round = 0; round < 50; ++round) {
        CEvent exitEvent;
        auto thread = makeThread(exitEvent);
        ASSERT_TRUE(thread->Start());
        thread.reset();
    }
}
