// The library's dynamic symbol table holds the codec functions and nothing else.
#include "testsupport/RunProgram.h"
#include "vx_voice/vx_voice.h"

#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>

TEST(VxVoiceExports, ExactlyTheCodecFunctions) {
    ProgramResult nm =
        RunProgram("/bin/sh", {"-c", std::string("nm -D --defined-only ") + VX_VOICE_LIBRARY});
    ASSERT_EQ(nm.status, 0) << nm.err;
    std::set<std::string> exported;
    std::istringstream lines(nm.out);
    std::string address, kind, name;
    while (lines >> address >> kind >> name)
        exported.insert(name);
    const std::set<std::string> expected = {
        "linear2alaw",         "linear2ulaw",         "alaw2linear",         "ulaw2linear",
        "g72x_init_state",     "g721_encoder",        "g721_decoder",        "g721_encode_buffer",
        "g721_decode_buffer",  "g729cp_init_encoder", "g729cp_init_decoder", "g729cp_encode_frame",
        "g729cp_decode_frame", "g723f_init_codec",    "g723f_encode_frame",  "g723f_decode_frame",
        "ilbc_init_codec",     "ilbc_encode_frame",   "ilbc_decode_frame",   "ilbc_decode_frames"};
    EXPECT_EQ(exported, expected);
}

TEST(VxVoiceExports, GsmFunctionsAreLibgsmsOwn) {
    // Linking this test against vx_voice alone reaches them; a frame of silence codes to 33
    // bytes and back.
    gsm encoder = gsm_create();
    gsm decoder = gsm_create();
    ASSERT_TRUE(encoder && decoder);
    gsm_signal pcm[160] = {};
    gsm_byte frame[33] = {};
    gsm_encode(encoder, pcm, frame);
    EXPECT_EQ(frame[0] >> 4, 0xD); // the GSM 6.10 frame's signature nibble
    EXPECT_EQ(gsm_decode(decoder, frame, pcm), 0);
    gsm_destroy(encoder);
    gsm_destroy(decoder);
}
