// A message names an object with the type it was posted with, and only with that type.
#include "platform/threads/ThreadMessages.h"

#include <gtest/gtest.h>

namespace {
struct Transfer {};
} // namespace

TEST(MessagePointer, GivesTheObjectBackOnlyAsItsOwnType) {
    Transfer transfer;
    std::uint8_t destination[8] = {};
    const ThreadMessage transferRequest{.message = 0x502, .object = MessagePointer(&transfer)};
    const ThreadMessage readRequest{.message = 0x502, .object = MessagePointer(destination)};

    EXPECT_EQ(transferRequest.object.As<Transfer>(), &transfer);
    EXPECT_EQ(readRequest.object.As<std::uint8_t>(), destination);
    // Two threads share the request number 0x502: one posted to the wrong thread is refused.
    EXPECT_THROW(transferRequest.object.As<std::uint8_t>(), std::bad_cast);
    EXPECT_THROW(readRequest.object.As<Transfer>(), std::bad_cast);
    EXPECT_EQ(ThreadMessage{}.object.As<Transfer>(), nullptr);
}
