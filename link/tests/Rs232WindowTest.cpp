#include "link/Rs232Thread.h"

#include "platform/Trace.h"
#include "testsupport/MessageCollector.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::uint8_t> Bytes(std::size_t n, std::uint8_t value) {
    return std::vector<std::uint8_t>(n, value);
}

std::vector<std::uint8_t> Join(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

ThreadMessage Data(const std::vector<std::uint8_t>& bytes) {
    ThreadMessage message;
    message.message = WM_COMM_DATA;
    message.wParam = bytes.size();
    message.data = bytes;
    return message;
}

} // namespace

// A run is eight equal bytes in a row of 0x55, 0xFF or 0x00; another value such as 0x5A does not
// count, and a different byte in between starts the count again.
TEST(AckRuns, EightEqualAcknowledgementBytesMakeOneRun) {
    struct Case {
        const char* name;
        std::vector<std::vector<std::uint8_t>> chunks;
        int runs;
    };
    const Case cases[] = {
        {"7x55 then 00", {Join(Bytes(7, 0x55), Bytes(1, 0x00))}, 0},
        {"8x55", {Bytes(8, 0x55)}, 1},
        {"16x55", {Bytes(16, 0x55)}, 2},
        {"8x55 over two chunks", {Bytes(5, 0x55), Bytes(3, 0x55)}, 1},
        {"8xFF", {Bytes(8, 0xFF)}, 1},
        {"8x00", {Bytes(8, 0x00)}, 1},
        {"4x55, FF, 4x55", {Join(Join(Bytes(4, 0x55), Bytes(1, 0xFF)), Bytes(4, 0x55))}, 0},
        {"8x5A", {Bytes(8, 0x5A)}, 0},
    };
    for (const Case& c : cases) {
        // Each case gets a new counter because a partial run survives between Feed calls: 5 bytes
        // and then 3 give one run.
        CAckRuns runs;
        int total = 0;
        for (const auto& chunk : c.chunks)
            total += runs.Feed(chunk.data(), chunk.size());
        EXPECT_EQ(total, c.runs) << c.name;
    }
}

TEST(Rs232Wnd, AcknowledgementRunSignalsTheReply) {
    CEvent reply;
    CRs232Wnd window(reply);
    ThreadMessage seven = Data(Join(Bytes(7, 0x55), Bytes(1, 0x00)));
    window.OnMessage(seven);
    EXPECT_FALSE(reply.Wait(0));
    // The 0x00 left from the first chunk must not spoil this run.
    ThreadMessage eight = Data(Bytes(8, 0x55));
    window.OnMessage(eight);
    EXPECT_TRUE(reply.Wait(0));
}

TEST(Rs232Wnd, ReadModeSignalsEachEightBytesAndStoresNoMoreThanAsked) {
    CEvent reply;
    CRs232Wnd window(reply);
    std::vector<std::uint8_t> destination(24, 0xEE);
    ThreadMessage readMode;
    readMode.message = WM_RS232_READ_MODE;
    readMode.wParam = 1;
    readMode.object = MessagePointer(destination.data());
    readMode.size = 16;
    window.OnMessage(readMode);

    std::vector<std::uint8_t> sent(20);
    for (std::size_t i = 0; i < sent.size(); ++i)
        sent[i] = static_cast<std::uint8_t>(i + 1);
    // 12 bytes signal once and leave 4 pending; the next 4 signal again.
    ThreadMessage twelve = Data({sent.begin(), sent.begin() + 12});
    window.OnMessage(twelve);
    EXPECT_TRUE(reply.Wait(0));
    EXPECT_FALSE(reply.Wait(0));
    ThreadMessage four = Data({sent.begin() + 12, sent.begin() + 16});
    window.OnMessage(four);
    EXPECT_TRUE(reply.Wait(0));

    TraceCapture trace;
    ThreadMessage beyond = Data({sent.begin() + 16, sent.end()});
    window.OnMessage(beyond);
    EXPECT_EQ(std::vector<std::uint8_t>(destination.begin(), destination.begin() + 16),
              std::vector<std::uint8_t>(sent.begin(), sent.begin() + 16));
    EXPECT_EQ(std::vector<std::uint8_t>(destination.begin() + 16, destination.end()),
              Bytes(8, 0xEE));
    EXPECT_NE(trace.Text().find("4 bytes beyond the 16 requested dropped"), std::string::npos);
}

// Once shown, the window passes the port's bytes on as text: acknowledgement runs and
// NULs are no longer link replies, nothing is signalled, and the pieces follow each other.
TEST(Rs232Wnd, DisplayModeShowsTheBytesAsTextForGood) {
    CEvent reply;
    MessageCollector output;
    CRs232Wnd window(reply, &output);
    ThreadMessage show;
    show.message = WM_RS232_SHOW_OUTPUT;
    window.OnMessage(show);
    auto shown = output.Next();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->message, WM_OUTPUT_SHOW);

    // The length is given because the string would otherwise end at the first NUL, after 3 of its
    // 12 characters.
    const std::string twoPieces("a\r\n\0b\r\n\0tail", 12);
    const struct {
        std::vector<std::uint8_t> chunk;
        std::string text; // "" : nothing posted
    } cases[] = {
        {Bytes(8, 0x55), std::string(8, '\x55')},
        {{twoPieces.begin(), twoPieces.end()}, "a\r\nb\r\ntail"},
        {Bytes(3, 0x00), ""},
    };
    for (const auto& c : cases) {
        ThreadMessage data = Data(c.chunk);
        window.OnMessage(data);
    }
    ThreadMessage z = Data({'z'});
    window.OnMessage(z);
    for (const auto& c : cases) {
        if (c.text.empty())
            continue;
        auto text = output.Next();
        ASSERT_TRUE(text);
        EXPECT_EQ(text->message, WM_OUTPUT_TEXT);
        EXPECT_EQ(std::string(text->data.begin(), text->data.end()), c.text);
    }
    // The NULs alone posted nothing: the next text is the last chunk's.
    auto last = output.Next();
    ASSERT_TRUE(last);
    EXPECT_EQ(std::string(last->data.begin(), last->data.end()), "z");
    // Eight 0x55 were fed above, which would have signalled before the window was shown.
    EXPECT_FALSE(reply.Wait(0));
}
