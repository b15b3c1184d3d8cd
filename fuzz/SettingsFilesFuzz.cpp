// Settings files: the input as a settings text file made into a data file, and as a data
// file ("options.dat") made into a text file, through the two converters.
#include "fuzz/FuzzFiles.h"
#include "platform/Profile.h"
#include "platform/Prompt.h"
#include "settings/SettingsConverters.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string source = FuzzFile("settings.in", data, size);
    MemoryProfile profile;
    ScriptedPrompt prompt;
    prompt.QueueFile(source);
    prompt.QueueFile(FuzzPath("options.dat"));
    ConvertSettingsTextToBinary(prompt, profile);
    prompt.QueueFile(source);
    prompt.QueueFile(FuzzPath("settings.txt"));
    ConvertSettingsBinaryToText(prompt, profile);
    return 0;
}
