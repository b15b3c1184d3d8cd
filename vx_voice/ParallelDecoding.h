// Decoding a long run of frames of a stateful codec on several threads, with exactly the
// output of one decoder going through the frames in order.
//
// The run is cut into chunks. The first is decoded from the true state; each other chunk by
// a decoder of its own that starts fresh a few frames (the warm-up) before the chunk, whose
// state by then has usually forgotten where it started. Along its chunk each such decoder
// keeps a copy of its state every few frames (the checkpoints). Afterwards, chunk by chunk,
// the true state at the chunk's start is compared with the checkpoints: from the first
// checkpoint where the two states are the same, the rest of the chunk was decoded exactly as
// one decoder would have; the frames before it are decoded again from the true state. A
// codec whose state never forgets thus costs one sequential pass more, and stays exact.
#pragma once

#include <algorithm>
#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

namespace vx_voice {

struct ParallelPlan {
    int threads = 1; // the chunks decoded at once
    int warmUp = 48; // frames decoded before a chunk, to forget the fresh state
    int checkpointEvery = 16;
    int minChunk = 256; // shorter chunks would spend too much on their warm-up
};

// The threads a run of frames is spread over: the processors, up to 8.
inline int DecodingThreads() {
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1U, 8U));
}

// Codec: State (a value), frameBytes and frameSamples, Reset(State&) to the fresh state,
// Decode(State&, const unsigned char* frame, short* pcm) -> samples written (>= 0),
// Same(const State&, const State&) (same state, so the same output from now on).
// Decodes count frames of in into pcm, state going from before the first to after the last
// frame; returns the sum of the frames' results.
template <typename Codec>
long long DecodeInParallel(const Codec& codec, typename Codec::State& state,
                           const unsigned char* in, short* pcm, int count,
                           const ParallelPlan& plan) {
    using State = typename Codec::State;
    const auto frameIn = [&](int f) { return in + static_cast<std::size_t>(f) * codec.frameBytes; };
    const auto frameOut = [&](int f) {
        return pcm + static_cast<std::size_t>(f) * codec.frameSamples;
    };
    const int chunks = std::clamp(std::min(plan.threads, count / std::max(plan.minChunk, 1)), 1,
                                  count > 0 ? count : 1);
    if (chunks == 1) { // a short run: one decoder, as frame after frame
        long long total = 0;
        for (int f = 0; f < count; ++f)
            total += codec.Decode(state, frameIn(f), frameOut(f));
        return total;
    }
    std::vector<int> results(static_cast<std::size_t>(count));
    const auto decode = [&](State& s, int from, int to) {
        for (int f = from; f < to; ++f)
            results[static_cast<std::size_t>(f)] = codec.Decode(s, frameIn(f), frameOut(f));
    };
    const int warmUp = std::max(plan.warmUp, 0);
    const int every = std::max(plan.checkpointEvery, 1);
    struct Chunk {
        int begin = 0, end = 0;
        State state{};
        std::vector<State> checkpoints; // at begin, begin + every, ...
        std::vector<short> scratch;     // the samples of the warm-up, not kept
    };
    // Equal work for every thread: the first chunk, which needs no warm-up, is that much
    // longer (each of the others keeps a frame at least).
    std::vector<Chunk> pieces(static_cast<std::size_t>(chunks));
    const long long work = count + static_cast<long long>(chunks - 1) * warmUp;
    const int first = static_cast<int>(
        std::clamp<long long>(work / chunks, count / chunks, count - (chunks - 1)));
    const auto edge = [&](int k) { // the start of chunk k; count for k == chunks
        return k == 0 ? 0
                      : first + static_cast<int>(static_cast<long long>(count - first) * (k - 1) /
                                                 (chunks - 1));
    };
    // Everything a worker needs is allocated here, so that a worker cannot fail.
    for (int k = 0; k < chunks; ++k) {
        pieces[k].begin = edge(k);
        pieces[k].end = edge(k + 1);
        pieces[k].checkpoints.reserve(
            static_cast<std::size_t>((pieces[k].end - pieces[k].begin + every - 1) / every));
        pieces[k].scratch.resize(static_cast<std::size_t>(codec.frameSamples));
    }
    const auto decodeAhead = [&](Chunk& piece) {
        codec.Reset(piece.state);
        for (int f = std::max(piece.begin - warmUp, 0); f < piece.begin; ++f)
            codec.Decode(piece.state, frameIn(f), piece.scratch.data());
        for (int f = piece.begin; f < piece.end; f += every) {
            piece.checkpoints.push_back(piece.state);
            decode(piece.state, f, std::min(f + every, piece.end));
        }
    };

    std::vector<std::thread> workers;
    workers.reserve(static_cast<std::size_t>(chunks - 1));
    for (int k = 1; k < chunks; ++k) {
        try {
            workers.emplace_back(decodeAhead, std::ref(pieces[k]));
        } catch (const std::system_error&) {
            decodeAhead(pieces[k]); // no thread to spare: the same work on this one
        }
    }
    decode(state, pieces[0].begin, pieces[0].end);
    for (auto& worker : workers)
        worker.join();

    for (int k = 1; k < chunks; ++k) {
        Chunk& piece = pieces[k];
        std::size_t checkpoint = 0;
        int f = piece.begin;
        while (checkpoint < piece.checkpoints.size() &&
               !codec.Same(state, piece.checkpoints[checkpoint])) {
            const int to = std::min(f + every, piece.end);
            decode(state, f, to);
            f = to;
            ++checkpoint;
        }
        if (checkpoint < piece.checkpoints.size())
            state = piece.state; // the early decoder met the true state
    }
    long long total = 0;
    for (const int r : results)
        total += r;
    return total;
}

} // namespace vx_voice
