// "Batch IVR ...": the phone's 24 spoken prompts, raw PCM files of the build tree, encoded
// with G.723.1 and written as C headers into the build tree.
#pragma once

#include "audio/AudioFileConvert.h"

#include <span>
#include <string>
#include <string_view>

class IPrompt;

// The prompt names in the order of the batch.
std::span<const std::string_view> IvrPromptNames();

// The options every later conversion of the Convert Files dialog keeps after a batch:
// G.723.1 at the high rate, without VAD, through the codec library.
void UseIvrCodec(AudioCodecOptions& options);

// Switches options to the IVR codec, then encodes buildFolder + "data/ivr/pt_m/" + name +
// ".pcm" into buildFolder + "encode.tmp" and writes it as buildFolder + "inc/ivr/pt/" + name
// + ".h" for every prompt name. A missing prompt file gets no header; all of them are named
// in one message at the end. Stops at a header that cannot be written, since the others go
// to the same folder. True when every header was written. buildFolder is a prefix that ends
// with the path separator.
bool BatchIvr(const std::string& buildFolder, AudioCodecOptions& options, IPrompt& prompt);
