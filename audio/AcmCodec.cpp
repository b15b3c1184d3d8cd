/*
 * Converts audio block by block through libavcodec, behind an interface of open, size, convert and
 * close. Open turns the codec type into a wave format, looks up the matching libavcodec coder by
 * format tag and keeps the opened coder in a Stream. The size methods and Convert all calculate
 * from that stream's samplesPerBlock and blockAlign, so a buffer sized by DestinationSize fits
 * what Convert writes. Codec type 0 uses no stream: a flag, tested first, makes these methods
 * treat the data as plain bytes. Open must succeed before Convert is called.
 */
#include "audio/AcmCodec.h"

#include "audio/AvLogTrace.h"
#include "platform/AvCodecLibrary.h"
#include "platform/Trace.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// The formats libavcodec has a converter for, and the PCM samples of one block.
struct Driver {
    std::uint16_t formatTag;
    AVCodecID codec;
    // A value of 1 also marks the sample-by-sample codecs, which Convert groups into runs and Open
    // exempts from the frame size check.
    int samplesPerBlock;
};

// The counts follow from the block layouts. A 256-byte mono Microsoft ADPCM block has 7 header
// bytes that carry two samples, then 249 bytes of two samples each: 2 + 498 = 500. A GSM block of
// 65 bytes holds two frames of 160 samples.
constexpr Driver kDrivers[] = {
    {kWaveFormatAlaw, AV_CODEC_ID_PCM_ALAW, 1},      {kWaveFormatMulaw, AV_CODEC_ID_PCM_MULAW, 1},
    {kWaveFormatMsAdpcm, AV_CODEC_ID_ADPCM_MS, 500}, {kWaveFormatGsm610, AV_CODEC_ID_GSM_MS, 320},
    {kWaveFormatMsG7231, AV_CODEC_ID_G723_1, 240},
};

// Returns null for a format tag without a converter, which Open reports as a failed operation.
const Driver* FindDriver(std::uint16_t formatTag) {
    for (const Driver& driver : kDrivers)
        if (driver.formatTag == formatTag)
            return &driver;
    return nullptr;
}

// G.711 has one-sample blocks; it is converted in runs of this many blocks.
constexpr int kG711Run = 1024;

// A G.723.1 frame fills only part of its 24-byte block when it is a 5.3 kbit/s, SID or
// not-transmitted frame (the type is in the low bits of its first byte); the decoder is
// given the frame alone.
int G7231FrameBytes(std::uint8_t first) {
    // Indexed by the two low bits: a first byte of 5 gives 5 & 3 = 1, so 20 of the 24 bytes are
    // passed on.
    constexpr int kBytes[4] = {24, 20, 4, 1};
    return kBytes[first & 3];
}

} // namespace

// Owns the libavcodec objects of one open conversion. The library's functions are called through
// av, so the library must stay loaded for as long as a stream exists.
struct CAcmCodec::Stream {
    const AvCodecLibrary* av = nullptr;
    AVCodecContext* context = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    bool encode = false;
    AVCodecID codec = AV_CODEC_ID_NONE;
    int samplesPerBlock = 1;
    int blockAlign = 1;

    explicit Stream(const AvCodecLibrary* library) : av(library) {}
    ~Stream() {
        // These functions accept a pointer that is still null, so a stream that Open abandons
        // halfway is released correctly as well.
        av->avcodec_free_context(&context);
        av->av_frame_free(&frame);
        av->av_packet_free(&packet);
    }
};

// Defined here and not in the header, because the unique_ptr to Stream needs the complete type,
// which only this file has.
CAcmCodec::CAcmCodec() = default;

CAcmCodec::~CAcmCodec() {
    Close();
}

bool CAcmCodec::Open(int codecType, bool encode) {
    if (codecType == 0) {
        m_passThrough = true;
        return true;
    }
    m_passThrough = false;
    // For 8000 Hz mono this gives 8000 * 1 * 2 = 16000 bytes per second and 2 bytes per sample
    // block.
    m_pcmFormat = {kWaveFormatPcm,
                   static_cast<std::uint16_t>(m_channels),
                   static_cast<std::uint32_t>(m_sampleRate),
                   static_cast<std::uint32_t>(m_sampleRate * m_channels * 2),
                   static_cast<std::uint16_t>(m_channels * 2),
                   16,
                   {}};
    m_codecFormat = std::make_unique<WaveFormat>();
    if (!CodecWaveFormat(codecType, *m_codecFormat)) {
        TraceLine("format not supported!\n");
        Close();
        return false;
    }

    RouteAvLogToTrace();
    const AvCodecLibrary* av = AvCodec();
    if (!av)
        TraceLine("%s\n", AvCodecLoadError().c_str());
    const Driver* driver = FindDriver(m_codecFormat->formatTag);
    // A missing driver and a missing library both yield a null codec, so neither pointer is
    // dereferenced and one failure path serves all cases.
    const AVCodec* codec = !driver || !av ? nullptr
                           : encode       ? av->avcodec_find_encoder(driver->codec)
                                          : av->avcodec_find_decoder(driver->codec);
    if (!codec) {
        TraceLine("The requested operation cannot be performed. \n");
        Close();
        return false;
    }
    // Held locally until the coder is open; each early return below destroys it and what it has
    // allocated.
    auto stream = std::make_unique<Stream>(av);
    stream->encode = encode;
    stream->codec = driver->codec;
    stream->samplesPerBlock = driver->samplesPerBlock;
    stream->blockAlign = m_codecFormat->blockAlign;
    stream->context = av->avcodec_alloc_context3(codec);
    stream->frame = av->av_frame_alloc();
    stream->packet = av->av_packet_alloc();
    if (!stream->context || !stream->frame || !stream->packet) {
        TraceLine("The system is unable to allocate resources. \n");
        Close();
        return false;
    }
    AVCodecContext* context = stream->context;
    // The coder reads these settings in avcodec_open2, so they must be in place before that call.
    context->sample_rate = m_sampleRate;
    av->av_channel_layout_default(&context->ch_layout, m_channels);
    context->sample_fmt = AV_SAMPLE_FMT_S16;
    context->block_align = m_codecFormat->blockAlign;
    context->bit_rate = 8 * static_cast<std::int64_t>(m_codecFormat->avgBytesPerSec);
    // Without this, the line above would leave 8 * 800 = 6400, which is not a rate of G.723.1.
    if (driver->codec == AV_CODEC_ID_G723_1) // 800 bytes per second are 6.3 kbit/s, padded
        context->bit_rate = 6300;
    AVDictionary* options = nullptr;
    if (encode && driver->codec == AV_CODEC_ID_ADPCM_MS) // the encoder ignores block_align
        av->av_dict_set_int(&options, "block_size", m_codecFormat->blockAlign, 0);
    const int opened = av->avcodec_open2(context, codec, &options);
    // avcodec_open2 leaves the options it did not use in the dictionary, so it is freed whether or
    // not the open succeeded.
    av->av_dict_free(&options);
    // An encoder must make the blocks the format promises.
    const bool blocksFit =
        !encode || driver->samplesPerBlock == 1 || context->frame_size == driver->samplesPerBlock;
    // If an encoder's frame size differed from the table, the block arithmetic in DestinationSize
    // and Convert would no longer match its output.
    if (opened < 0 || !blocksFit) {
        TraceLine(opened == AVERROR(ENOMEM) ? "The system is unable to allocate resources. \n"
                                            : "The requested operation cannot be performed. \n");
        Close();
        return false;
    }
    m_stream = std::move(stream);
    return true;
}

int CAcmCodec::DestinationSize(int sourceBytes) const {
    if (m_passThrough)
        return sourceBytes;
    if (!m_stream || sourceBytes < 0)
        return -1;
    // Dividing before multiplying drops a partial block. Encoding 1000 PCM bytes as GSM gives 1000
    // / 640 = 1 block, so 65 bytes; decoding 130 bytes gives 2 blocks, so 1280.
    const int blockPcmBytes = 2 * m_stream->samplesPerBlock;
    return m_stream->encode ? sourceBytes / blockPcmBytes * m_stream->blockAlign
                            : sourceBytes / m_stream->blockAlign * blockPcmBytes;
}

int CAcmCodec::SourceBlockBytes() const {
    if (m_passThrough)
        return 1;
    if (!m_stream)
        return 0;
    return m_stream->encode ? 2 * m_stream->samplesPerBlock : m_stream->blockAlign;
}

int CAcmCodec::Convert(const void* source, void* destination, int sourceBytes) {
    if (m_passThrough) {
        if (sourceBytes > 0)
            std::memcpy(destination, source, static_cast<std::size_t>(sourceBytes));
        return std::max(sourceBytes, 0);
    }
    m_sourceLength = sourceBytes;
    m_destinationLength = DestinationSize(sourceBytes);
    if (m_destinationLength < 0) {
        TraceLine("acmStreamSize() failed\n");
        return -1;
    }
    auto* out = static_cast<std::uint8_t*>(destination);
    // Clears the whole promised size, so any part the coder leaves unfilled holds zeros instead of
    // old memory.
    std::memset(out, 0, static_cast<std::size_t>(m_destinationLength));
    const auto* in = static_cast<const std::uint8_t*>(source);
    Stream& s = *m_stream;
    const AvCodecLibrary* av = s.av;
    int written = 0;
    // Takes what the coder has ready; false on a coder error.
    auto collect = [&]() {
        // One input may yield several outputs or none, so the loop runs until EAGAIN, which means
        // that the coder wants more input.
        for (;;) {
            const int got = s.encode ? av->avcodec_receive_packet(s.context, s.packet)
                                     : av->avcodec_receive_frame(s.context, s.frame);
            if (got == AVERROR(EAGAIN))
                return true;
            if (got < 0)
                return false;
            // With one channel, planar and interleaved 16-bit samples have the same layout, so
            // data[0] holds them all. Other sample formats would be misread and are refused.
            if (!s.encode && s.frame->format != AV_SAMPLE_FMT_S16 &&
                s.frame->format != AV_SAMPLE_FMT_S16P)
                return false;
            const std::uint8_t* data = s.encode ? s.packet->data : s.frame->data[0];
            const int size = s.encode ? s.packet->size : 2 * s.frame->nb_samples;
            // Keeps the copy inside the destination: with 1280 bytes promised and 1000 written,
            // only 280 bytes of a 640-byte frame are taken.
            const int kept = std::min(size, m_destinationLength - written);
            std::memcpy(out + written, data, static_cast<std::size_t>(kept));
            written += kept;
            s.encode ? av->av_packet_unref(s.packet) : av->av_frame_unref(s.frame);
        }
    };
    auto failed = [] {
        TraceLine("acmStreamConvert() failed\n");
        return -1;
    };
    const int blockSourceBytes = s.encode ? 2 * s.samplesPerBlock : s.blockAlign;
    const int blocks = sourceBytes / blockSourceBytes;
    // Feeding G.711 one sample at a time would cost a coder call per sample. 2500 blocks go as
    // runs of 1024, 1024 and 452.
    const int run = s.samplesPerBlock == 1 ? kG711Run : 1;
    for (int block = 0; block < blocks; block += run) {
        const int count = std::min(run, blocks - block);
        const std::uint8_t* data = in + static_cast<std::size_t>(block) * blockSourceBytes;
        int sent = 0;
        if (s.encode) {
            // The frame is emptied and given a new buffer each time, because the encoder may still
            // hold a reference to the last one. Sample count, format and channel layout must be
            // set before av_frame_get_buffer, which sizes the buffer from them.
            av->av_frame_unref(s.frame);
            s.frame->nb_samples = count * s.samplesPerBlock;
            s.frame->format = AV_SAMPLE_FMT_S16;
            s.frame->sample_rate = m_sampleRate;
            if (av->av_channel_layout_copy(&s.frame->ch_layout, &s.context->ch_layout) < 0 ||
                av->av_frame_get_buffer(s.frame, 0) < 0)
                return failed();
            std::memcpy(s.frame->data[0], data, static_cast<std::size_t>(count) * blockSourceBytes);
            sent = av->avcodec_send_frame(s.context, s.frame);
        } else {
            int size = count * blockSourceBytes;
            if (s.codec == AV_CODEC_ID_G723_1)
                size = G7231FrameBytes(data[0]);
            // Allocates the padding that libavcodec decoders may read beyond the data, which the
            // caller's source buffer does not promise.
            if (av->av_new_packet(s.packet, size) < 0)
                return failed();
            std::memcpy(s.packet->data, data, static_cast<std::size_t>(size));
            sent = av->avcodec_send_packet(s.context, s.packet);
            // The decoder keeps its own reference if it needs the data, so the packet can be
            // released and reused at once.
            av->av_packet_unref(s.packet);
        }
        // Draining after every send keeps the coder ready for the next block, so a refused send
        // counts as a real error.
        if (sent < 0 || !collect())
            return failed();
    }
    // Replaces the calculated size with the bytes really produced, which may be fewer.
    m_destinationLength = written;
    return written;
}

// Can be called in any state and more than once, as the failure paths of Open and the destructor
// do; resetting an empty pointer has no effect.
void CAcmCodec::Close() {
    m_stream.reset();
    m_codecFormat.reset();
}
