// The two settings converters of the Convert Files dialog, also run by vortool-cli. Each
// asks for its source and destination through the prompt, remembers both under its own
// profile section and returns true when it wrote the destination.
#pragma once

#include "platform/Profile.h"
#include "platform/Prompt.h"

// "Settings binary file to .txt": the 512-byte record of a settings data file
// ("options.dat") to a settings text file. Section "BIN2TXT".
bool ConvertSettingsBinaryToText(IPrompt& prompt, IProfile& profile);

// "Settings text file to .dat": a settings text file to a 512-byte settings data file.
// Section "TXT2BIN".
bool ConvertSettingsTextToBinary(IPrompt& prompt, IProfile& profile);
