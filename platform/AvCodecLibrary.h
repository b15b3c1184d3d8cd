// libavcodec and libavutil, opened the first time a caller needs them. Most runs of the tool
// code no audio, and the two libraries bring about a hundred others with them: linked to
// the programs, their loading was most of the start-up time of every program run.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>
#include <libavutil/log.h>
}

#include <string>

// The functions the tool calls, by library.
#define VORTOOL_AVCODEC_FUNCTIONS(X)                                                               \
    X(avcodec_find_encoder)                                                                        \
    X(avcodec_find_decoder)                                                                        \
    X(avcodec_alloc_context3)                                                                      \
    X(avcodec_open2)                                                                               \
    X(avcodec_free_context)                                                                        \
    X(avcodec_send_frame)                                                                          \
    X(avcodec_receive_packet)                                                                      \
    X(avcodec_send_packet)                                                                         \
    X(avcodec_receive_frame)                                                                       \
    X(av_packet_alloc)                                                                             \
    X(av_packet_free)                                                                              \
    X(av_packet_unref)                                                                             \
    X(av_new_packet)
#define VORTOOL_AVUTIL_FUNCTIONS(X)                                                                \
    X(av_frame_alloc)                                                                              \
    X(av_frame_free)                                                                               \
    X(av_frame_unref)                                                                              \
    X(av_frame_get_buffer)                                                                         \
    X(av_channel_layout_default)                                                                   \
    X(av_channel_layout_copy)                                                                      \
    X(av_dict_set_int)                                                                             \
    X(av_dict_free)                                                                                \
    X(av_log)                                                                                      \
    X(av_log_get_level)                                                                            \
    X(av_log_set_callback)                                                                         \
    X(av_log_format_line2)

// One pointer per function, under the function's own name: av->avcodec_open2(...).
struct AvCodecLibrary {
#define VORTOOL_AV_POINTER(name) decltype(&::name) name = nullptr;
    VORTOOL_AVCODEC_FUNCTIONS(VORTOOL_AV_POINTER)
    VORTOOL_AVUTIL_FUNCTIONS(VORTOOL_AV_POINTER)
#undef VORTOOL_AV_POINTER
};

// The two libraries of the versions the tool was built with, opened on the first call (from
// any thread); null when either of them or one of its functions is missing, which the
// callers treat as a missing codec.
const AvCodecLibrary* AvCodec();
// Why AvCodec() is null; empty when it is not.
const std::string& AvCodecLoadError();
