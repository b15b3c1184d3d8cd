// "Convert debug ...": a saved debug file decoded line by line into a new text file.
#pragma once

#include "Profile.h"
#include "Prompt.h"

// Asks for the source and destination (remembered under "ConvertDebug"), then writes
// every source line through DecodeDebugText. True when the destination was written.
bool ConvertDebugFile(IPrompt& prompt, IProfile& profile);
