// Decoding on several threads gives exactly the samples, the state and the result of one
// decoder going through the frames, whatever the codec's memory, and redoes only what the
// early decoders got wrong.
#include "vx_voice/ParallelDecoding.h"

#include <atomic>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Toy codecs of one byte a frame and two samples a frame. Their state is a 32-bit value;
// Step gives the next one, and a frame's samples depend on the state before it.
enum class Memory {
    kLastFourFrames, // the last four frames: forgotten after four frames
    kEverything,     // a hash of every frame so far: never forgotten
    kUntilZeroFrame, // a hash since the last zero frame, which resets it
};

struct ToyCodec {
    struct State {
        std::uint32_t value = 0;
    };
    Memory memory;
    int frameBytes = 1;
    int frameSamples = 2;
    mutable std::atomic<long long> calls{0};

    std::uint32_t Step(std::uint32_t value, unsigned char frame) const {
        switch (memory) {
        case Memory::kLastFourFrames:
            return value << 8 | frame;
        case Memory::kEverything:
            return value * 2654435761U + frame + 1;
        case Memory::kUntilZeroFrame:
            return frame == 0 ? 0 : value * 2654435761U + frame;
        }
        return value;
    }
    void Reset(State& state) const { state.value = 0x5A5A5A5A; }
    int Decode(State& state, const unsigned char* frame, short* pcm) const {
        ++calls;
        pcm[0] = static_cast<short>(state.value);
        pcm[1] = static_cast<short>(state.value >> 16 ^ *frame);
        state.value = Step(state.value, *frame);
        return *frame % 3 == 0 ? 0 : 2; // some frames "fail"
    }
    bool Same(const State& a, const State& b) const { return a.value == b.value; }
};

std::vector<unsigned char> Frames(int count, Memory memory) {
    std::vector<unsigned char> frames(static_cast<std::size_t>(count));
    std::uint32_t seed = 12345;
    for (auto& frame : frames) {
        seed = seed * 1103515245U + 12345U;
        frame = static_cast<unsigned char>(seed >> 16 | 1);
    }
    if (memory == Memory::kUntilZeroFrame)
        for (std::size_t f = 97; f < frames.size(); f += 211)
            frames[f] = 0;
    return frames;
}

struct Outcome {
    std::vector<short> pcm;
    std::uint32_t state;
    long long result;
};

Outcome OneDecoder(const ToyCodec& codec, const std::vector<unsigned char>& frames) {
    Outcome out{std::vector<short>(2 * frames.size()), 7, 0};
    ToyCodec::State state{out.state};
    for (std::size_t f = 0; f < frames.size(); ++f)
        out.result += codec.Decode(state, &frames[f], &out.pcm[2 * f]);
    out.state = state.value;
    return out;
}

struct Case {
    const char* name;
    Memory memory;
    int count;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name << " " << c.count;
}

class ParallelDecoding : public ::testing::TestWithParam<Case> {};

TEST_P(ParallelDecoding, SameAsOneDecoderForEveryPlan) {
    const Case& c = GetParam();
    const ToyCodec codec{c.memory};
    const std::vector<unsigned char> frames = Frames(c.count, c.memory);
    const Outcome expected = OneDecoder(codec, frames);
    for (const int threads : {1, 2, 3, 8})
        for (const int warmUp : {0, 2, 6})
            for (const int every : {1, 5, 16}) {
                SCOPED_TRACE(testing::Message() << threads << " threads, warm-up " << warmUp
                                                << ", checkpoint every " << every);
                const vx_voice::ParallelPlan plan{threads, warmUp, every, 40};
                std::vector<short> pcm(2 * frames.size(), -1);
                ToyCodec::State state{7};
                const long long result = vx_voice::DecodeInParallel(codec, state, frames.data(),
                                                                    pcm.data(), c.count, plan);
                EXPECT_EQ(pcm, expected.pcm);
                EXPECT_EQ(state.value, expected.state);
                EXPECT_EQ(result, expected.result);
            }
}

INSTANTIATE_TEST_SUITE_P(
    Codecs, ParallelDecoding,
    ::testing::Values(Case{"forgetful", Memory::kLastFourFrames, 0},
                      Case{"forgetful", Memory::kLastFourFrames, 1},
                      Case{"forgetful", Memory::kLastFourFrames, 79},
                      Case{"forgetful", Memory::kLastFourFrames, 1001},
                      Case{"never forgets", Memory::kEverything, 120},
                      Case{"never forgets", Memory::kEverything, 1001},
                      Case{"reset by zero frames", Memory::kUntilZeroFrame, 1001},
                      Case{"reset by zero frames", Memory::kUntilZeroFrame, 4099}));

// The work done: warm-ups, and the frames decoded again up to the checkpoint where the
// early decoder meets the true state.
TEST(ParallelDecodingWork, RedoesOnlyUpToTheFirstMatchingCheckpoint) {
    constexpr int kCount = 1000, kChunks = 4;
    struct WorkCase {
        Memory memory;
        int warmUp;
        long long redone; // frames decoded a second time, over the 3 chunks decoded early
    };
    const WorkCase cases[] = {
        {Memory::kLastFourFrames, 4, 0},     // forgotten within the warm-up
        {Memory::kLastFourFrames, 2, 3 * 5}, // met at the second checkpoint (5 frames on)
        {Memory::kEverything, 0, 3 * 250},   // never met: whole chunks again
    };
    for (const WorkCase& w : cases) {
        const ToyCodec codec{w.memory};
        const std::vector<unsigned char> frames = Frames(kCount, w.memory);
        std::vector<short> pcm(2 * kCount);
        ToyCodec::State state{7};
        vx_voice::DecodeInParallel(codec, state, frames.data(), pcm.data(), kCount,
                                   {kChunks, w.warmUp, 5, 100});
        EXPECT_EQ(codec.calls.load(), kCount + (kChunks - 1) * w.warmUp + w.redone)
            << "warm-up " << w.warmUp;
        EXPECT_EQ(pcm, OneDecoder(ToyCodec{w.memory}, frames).pcm);
    }
}

} // namespace
