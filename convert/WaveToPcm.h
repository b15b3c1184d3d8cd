// "Wave file to .pcm converter ...": the samples of a RIFF WAVE file's data chunk, unchanged
// and without header, as a raw PCM file. The format chunk must be there but is not examined.
#pragma once

#include <string>

class IPrompt;

// Shows "Can not open source file" for a file that is no wave file with a format chunk and
// a non-empty data chunk, "Not enough memory" when the samples do not fit, and returns true
// when it wrote the destination. A data chunk cut short by the file's end gives the samples
// the file holds.
bool WaveToPcm(const std::string& destination, const std::string& source, IPrompt& prompt);
