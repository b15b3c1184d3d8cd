// "Convert debug ...": a saved debug file decoded line by line into a new text file.
#pragma once

#include "platform/Profile.h"
#include "platform/Prompt.h"

// Asks for the source and destination (remembered under "ConvertDebug"), then writes
// every source line through DecodeDebugText. True when the destination was written.
bool ConvertDebugFile(IPrompt& prompt, IProfile& profile);
