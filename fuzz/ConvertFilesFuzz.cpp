// The inputs of the Convert Files dialog's converters: DSP data files, binaries made into
// headers and DSP data, digit maps, and firmware images whose logo is changed. The first byte
// picks the converter; the rest is its source file.
#include "convert/AdspConverters.h"
#include "convert/HeaderConverters.h"
#include "convert/LogoModifier.h"
#include "fuzz/FuzzFiles.h"
#include "fuzz/FuzzInput.h"
#include "platform/Prompt.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const std::uint8_t choice = input.Byte();
    const std::string source = FuzzFile("source", input.Rest(), input.RestSize());
    const std::string destination = FuzzPath("destination");
    ScriptedPrompt prompt;
    switch (choice % 6) {
    case 0:
        AdspDataToHeader(destination, source, prompt);
        break;
    case 1:
        AdspDataToBinary(destination, source, prompt);
        break;
    case 2:
        BinaryToAdsp(destination, source, prompt);
        break;
    case 3:
        BinaryToHeader(destination, source, prompt);
        break;
    case 4:
        DigitMapToHeader(destination, source, prompt);
        DigitMapHeaderText(input.RestText());
        break;
    default:
        // The logo is the choice's length of the source's first bytes.
        ModifyLogo(source, input.RestText().substr(0, choice >> 4), prompt);
        break;
    }
    return 0;
}
