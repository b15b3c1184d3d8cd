// The sound card on a machine without one: the devices fail with their trace and the sound
// libraries print nothing to the console.
#include "audio/WaveIn.h"
#include "audio/WaveOut.h"
#include "platform/Profile.h"
#include "platform/Trace.h"
#include "testsupport/RunProgram.h"

#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <unistd.h>

namespace {

// Serves as the owner that Prepare asks for. Messages are dropped because the test only looks at
// return values, the trace and stderr.
class MessageSink : public IMessageTarget {
public:
    void PostMessage(ThreadMessage) override {}
};

// Sends stderr to a file while it lives.
class StderrCapture {
public:
    // Swaps the descriptor itself rather than a stream object, so text that a C library writes
    // straight to stderr is caught as well. The flush comes first so that text already buffered
    // goes to the real stderr and not into the file.
    explicit StderrCapture(const std::string& path) : m_path(path) {
        std::fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, STDERR_FILENO);
        close(fd);
    }
    ~StderrCapture() { Restore(); }
    // Puts the real stderr back before reading, so the file is complete. This ends the capture:
    // whatever is printed after the first call goes to the console and is missing from later
    // results.
    std::string Text() {
        Restore();
        std::ifstream in(m_path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    void Restore() {
        // Both Text and the destructor come here; -1 marks stderr as already restored and makes
        // the second call do nothing.
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
        m_saved = -1;
    }
    std::string m_path;
    int m_saved = -1;
};

} // namespace

TEST(SoundCard, WithoutDevicesPreparingFailsQuietly) {
    ScratchDir dir;
    StderrCapture console(dir / "stderr");
    TraceCapture trace;
    if (CreateSoundCardDriver(WaveDirection::In)->DeviceCount() > 0 ||
        CreateSoundCardDriver(WaveDirection::Out)->DeviceCount() > 0) {
        console.Text();
        GTEST_SKIP() << "this machine has a sound device";
    }
    MessageSink owner;
    // An empty profile value means the sound card.
    const MemoryProfile profile;
    CWaveIn recorder(CreateWaveDriver(WaveDirection::In, profile));
    CWaveOut player(CreateWaveDriver(WaveDirection::Out, profile));
    EXPECT_FALSE(recorder.Prepare(&owner, 240, 0, 8000, 1, 16));
    EXPECT_FALSE(recorder.Start());
    EXPECT_FALSE(player.Prepare(&owner, 240, 0, 8000, 1, 16));
    EXPECT_FALSE(player.Start());
    // Has to follow the last device call, since Text ends the capture. The two failure lines are
    // expected in the trace alone, which is why stderr must be empty while the trace is not.
    EXPECT_EQ(console.Text(), "");
    const std::string text = trace.Text();
    EXPECT_NE(text.find("WaveIn: No device available\n"), std::string::npos) << text;
    EXPECT_NE(text.find("WaveOut: No device available\n"), std::string::npos) << text;
}
